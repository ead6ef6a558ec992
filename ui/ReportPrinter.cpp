#include "ReportPrinter.h"

#include "ExportFile.h"
#include "PaperSize.h"
#include "QuorvelVersion.h"
#include "SaveFolder.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace {
// The page is laid out in units of this many across, whatever the resolution.
constexpr qreal kPageUnits = 700;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
} // namespace

bool printReport(QPagedPaintDevice& device, const QString& title, const QStringList& summary,
                 const std::function<void(QPainter&, const QRectF&)>& picture, const ReportTable& report)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QAbstractItemModel& table = *report.model;
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal scale = paper.width() / kPageUnits;
    p.scale(scale, scale);
    const QRectF page(0, 0, kPageUnits, paper.height() / scale);
    int pageNumber = 1;

    const auto footer = [&] {
        p.setFont(pixelFont(9));
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(page.left(), page.bottom() - 14, page.width(), 14), Qt::AlignRight | Qt::AlignBottom,
                   QObject::tr("Page %1").arg(pageNumber));
        p.setPen(Qt::black);
    };

    qreal top = page.top();
    p.setFont(pixelFont(18, true));
    const QRectF titleRect = p.boundingRect(page, Qt::AlignLeft | Qt::TextWordWrap, title);
    p.drawText(titleRect, Qt::AlignLeft | Qt::TextWordWrap, title);
    top = titleRect.bottom() + 10;
    p.setFont(pixelFont(11));
    for (const QString& line : summary) {
        if (line.isEmpty())
            continue;
        const QRectF r = p.boundingRect(QRectF(0, top, page.width(), page.height()), Qt::AlignLeft | Qt::TextWordWrap,
                                        line);
        p.drawText(r, Qt::AlignLeft | Qt::TextWordWrap, line);
        top = r.bottom() + 5;
    }
    top += 6;
    if (picture) { // a report may have no picture
        const QRectF pictureArea(0, top, page.width(), 300);
        picture(p, pictureArea);
        top = pictureArea.bottom() + 16;
    }

    // The table, with its header on every page; the vertical header, when
    // asked for, as a first column (c = -1).
    const int columns = table.columnCount();
    const int rows = table.rowCount();
    const QFont body = pixelFont(10);
    const QFont bold = pixelFont(10, true);
    const qreal rowHeight = QFontMetricsF(body).height() + 5;
    const qreal footerSpace = 20;
    const qreal headerWidth = page.width() * report.rowHeaderShare;
    const qreal rest = page.width() - headerWidth;
    std::vector<qreal> widths(std::size_t(columns), rest / std::max(1, columns));
    if (report.shares.size() == std::size_t(columns))
        for (int c = 0; c < columns; ++c)
            widths[std::size_t(c)] = rest * report.shares[std::size_t(c)];
    // A text wider than its column wraps onto more lines and its row grows:
    // a cell is never cut off, at either side.
    const auto wrapped = [](int alignment) {
        QTextOption option{Qt::Alignment(alignment)};
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    };
    const auto widthOf = [&](int c) { return c < 0 ? headerWidth : widths[std::size_t(c)]; };
    const int leftAligned = Qt::AlignLeft | Qt::AlignVCenter;
    const auto heightOf = [&](const auto& text, const auto& alignment, bool heading, const auto& boldCell) {
        qreal height = rowHeight;
        for (int c = headerWidth > 0 ? -1 : 0; c < columns; ++c) {
            p.setFont(heading || boldCell(c) ? bold : body);
            const QRectF need = p.boundingRect(QRectF(0, 0, widthOf(c) - 6, page.height()), text(c),
                                               wrapped(c < 0 ? leftAligned : alignment(c)));
            height = std::max(height, need.height() + 5);
        }
        return height;
    };
    const auto drawRow = [&](qreal y, qreal height, const auto& text, const auto& alignment, bool heading,
                             const auto& boldCell) {
        qreal x = 0;
        if (heading)
            p.fillRect(QRectF(0, y, page.width(), height), QColor(0xd7, 0xe3, 0xf4));
        for (int c = headerWidth > 0 ? -1 : 0; c < columns; ++c) {
            const qreal w = widthOf(c);
            p.setFont(heading || boldCell(c) ? bold : body);
            p.drawText(QRectF(x + 3, y, w - 6, height), text(c), wrapped(c < 0 ? leftAligned : alignment(c)));
            x += w;
        }
    };
    const auto headerText = [&](int c) { return c < 0 ? QString() : table.headerData(c, Qt::Horizontal).toString(); };
    const auto headerAlignment = [&](int c) {
        return int(c == report.leftAlignedColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto allBold = [](int) { return true; };
    const qreal headerHeight = heightOf(headerText, headerAlignment, true, allBold);
    const auto header = [&](qreal y) { drawRow(y, headerHeight, headerText, headerAlignment, true, allBold); };
    const auto nextPage = [&] {
        footer();
        device.newPage();
        ++pageNumber;
        top = 0;
    };
    if (top + headerHeight + 2 * rowHeight > page.bottom() - footerSpace)
        nextPage();
    header(top);
    top += headerHeight;
    for (int r = 0; r < rows; ++r) {
        // A row bold all across (a subtotal) is shaded; a single bold cell is only bold.
        const auto boldCell = [&](int c) {
            return c >= 0 && table.index(r, c).data(Qt::FontRole).value<QFont>().bold();
        };
        bool subtotal = columns > 0;
        for (int c = 0; c < columns; ++c)
            subtotal = subtotal && boldCell(c);
        const auto text = [&](int c) {
            return c < 0 ? table.headerData(r, Qt::Vertical).toString() : table.index(r, c).data().toString();
        };
        const auto alignment = [&](int c) { return table.index(r, c).data(Qt::TextAlignmentRole).toInt(); };
        const auto bolded = [&](int c) { return subtotal || boldCell(c); };
        const qreal height = heightOf(text, alignment, false, bolded);
        if (top + height > page.bottom() - footerSpace) {
            nextPage();
            header(top);
            top += headerHeight;
        }
        if (subtotal)
            p.fillRect(QRectF(0, top, page.width(), height), QColor(0xf0, 0xf0, 0xf0));
        drawRow(top, height, text, alignment, false, bolded);
        top += height;
    }
    footer();
    return p.end();
}

QPageSize localePaperSize()
{
    return QPageSize(systemPaperSize());
}

void preparePdf(QPdfWriter& pdf, const QString& title)
{
    pdf.setResolution(300);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Quorvel " QUORVEL_VERSION));
    pdf.setPageSize(localePaperSize());
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool writePdfReport(const QString& path, const QString& title, QString* error,
                    const std::function<bool(QPdfWriter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        preparePdf(pdf, title);
        if (!draw(pdf)) {
            if (error)
                *error = QObject::tr("the report could not be drawn");
            return false;
        }
    }
    return writeExportFile(path, bytes, error);
}

QString askSavePath(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                    const QString& suffix)
{
    QFileDialog dialog(parent, title, QDir(saveFolder()).filePath(name), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
