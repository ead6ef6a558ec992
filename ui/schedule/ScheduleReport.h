#pragma once

#include <QStringList>

class QAbstractItemModel;
class QPagedPaintDevice;
class ScheduleChart;

// The printed schedule: title, summary lines and the picture on the first
// page, then the table across as many pages as it needs, its header repeated
// on each. Returns false when the device cannot be painted on.
bool printSchedule(QPagedPaintDevice& device, const QString& title, const QStringList& summary,
                   const ScheduleChart& chart, const QAbstractItemModel& table);
