#include "ScheduleReport.h"

#include "ScheduleChart.h"

#include <QAbstractItemModel>
#include <QPagedPaintDevice>
#include <QPainter>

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

bool printSchedule(QPagedPaintDevice& device, const QString& title, const QStringList& summary,
                   const ScheduleChart& chart, const QAbstractItemModel& table)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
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
    const QRectF picture(0, top, page.width(), 300);
    chart.paint(p, picture);
    top = picture.bottom() + 16;

    // The table, with its header on every page.
    const int columns = table.columnCount();
    const int rows = table.rowCount();
    const QFont body = pixelFont(10);
    const QFont bold = pixelFont(10, true);
    const qreal rowHeight = QFontMetricsF(body).height() + 5;
    const qreal footerSpace = 20;
    std::vector<qreal> widths(std::size_t(columns), page.width() / std::max(1, columns));
    if (columns == 7) {
        const qreal share[] = {0.09, 0.13, 0.16, 0.16, 0.16, 0.13, 0.17};
        for (int c = 0; c < columns; ++c)
            widths[std::size_t(c)] = page.width() * share[c];
    }
    const auto drawRow = [&](qreal y, const auto& text, const auto& alignment, bool heading) {
        qreal x = 0;
        if (heading)
            p.fillRect(QRectF(0, y, page.width(), rowHeight), QColor(0xd7, 0xe3, 0xf4));
        for (int c = 0; c < columns; ++c) {
            const qreal w = widths[std::size_t(c)];
            p.drawText(QRectF(x + 3, y, w - 6, rowHeight), alignment(c), text(c));
            x += w;
        }
    };
    const auto header = [&](qreal y) {
        p.setFont(bold);
        drawRow(
            y, [&](int c) { return table.headerData(c, Qt::Horizontal).toString(); },
            [&](int c) { return int(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter); },
            true);
    };
    const auto nextPage = [&] {
        footer();
        device.newPage();
        ++pageNumber;
        top = 0;
    };
    if (top + 3 * rowHeight > page.bottom() - footerSpace)
        nextPage();
    header(top);
    top += rowHeight;
    for (int r = 0; r < rows; ++r) {
        if (top + rowHeight > page.bottom() - footerSpace) {
            nextPage();
            header(top);
            top += rowHeight;
        }
        const bool subtotal = table.index(r, 0).data(Qt::FontRole).value<QFont>().bold();
        p.setFont(subtotal ? bold : body);
        if (subtotal)
            p.fillRect(QRectF(0, top, page.width(), rowHeight), QColor(0xf0, 0xf0, 0xf0));
        drawRow(
            top, [&](int c) { return table.index(r, c).data().toString(); },
            [&](int c) { return table.index(r, c).data(Qt::TextAlignmentRole).toInt(); }, false);
        top += rowHeight;
    }
    footer();
    return p.end();
}
