#include "ScheduleReport.h"

#include "ReportPrinter.h"
#include "ScheduleChart.h"

#include <QAbstractItemModel>

bool printSchedule(QPagedPaintDevice& device, const QString& title, const QStringList& summary,
                   const ScheduleChart& chart, const QAbstractItemModel& table)
{
    ReportTable report{&table, {}, 1};
    if (table.columnCount() == 7)
        report.shares = {0.09, 0.13, 0.16, 0.16, 0.16, 0.13, 0.17};
    return printReport(device, title, summary, [&](QPainter& p, const QRectF& area) { chart.paint(p, area); },
                       report);
}
