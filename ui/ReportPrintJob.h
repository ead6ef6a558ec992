#pragma once

#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// What the Print button hands to the printing part (quorvel-print.so): the
// window that asks, the document's name (the file a print to a file is
// offered as), the paper, the texts of its messages and how to draw the report.
struct ReportPrintJob {
    QWidget* parent = nullptr;
    QString docName;      // "schedule": schedule.pdf
    QPageSize pageSize;
    QString title;        // of the messages: the window's title
    QString printFailed;  // "Unable to print the schedule."
    std::function<bool(QPagedPaintDevice&)> draw;
};

// The entry of the printing part: the print dialog, then the report printed
// where it says, and a message when that fails.
extern "C" using PrintReportEntry = void(const ReportPrintJob&);
