#pragma once

#include <QPageSize>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QRectF;
class QWidget;

// A printed report of a window: title, summary lines and a picture on the
// first page, then a table across as many pages as it needs, its header
// repeated on each.
struct ReportTable {
    const QAbstractItemModel* model = nullptr;
    std::vector<double> shares;   // each column's share of the width; empty: equal
    int leftAlignedColumn = -1;   // the header cell drawn at the left
    double rowHeaderShare = 0;    // > 0: the vertical header's texts as a first column
};

// Returns false when the device cannot be painted on.
bool printReport(QPagedPaintDevice& device, const QString& title, const QStringList& summary,
                 const std::function<void(QPainter&, const QRectF&)>& picture, const ReportTable& table);

// The paper of printed and saved reports: the system's (systemPaperSize).
QPageSize localePaperSize();
// A PDF writer's page (the paper above), margins, resolution and title.
void preparePdf(QPdfWriter& pdf, const QString& title);

// Draws a report into a PDF (the page above) in memory and writes it to `path`
// whole or not at all; false with the reason in `error` when drawing or
// writing fails.
bool writePdfReport(const QString& path, const QString& title, QString* error,
                    const std::function<bool(QPdfWriter&)>& draw);

// Asks where to save a file of one kind; a name typed without its suffix gets
// it. Empty when the user cancels.
QString askSavePath(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                    const QString& suffix);
