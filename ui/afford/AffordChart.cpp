#include "AffordChart.h"

#include "AffordDocument.h"
#include "BidiIsolate.h"
#include "ChartStyle.h"
#include "LocalDecimal.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
using chart_style::kBottomLabels;
using chart_style::kLegendHeight;
using chart_style::kRight;

const QColor kLine(0x1d, 0x5f, 0xae);
const QColor kMark(0xd0, 0x5a, 0x10);
} // namespace

AffordChart::AffordChart(const AffordDocument& document, QWidget* parent)
    : ReportChart("chartAfford", tr("Highest price against the interest rate"), parent), document_(document)
{
    connect(&document_, &AffordDocument::changed, this, &AffordChart::showFigures);
}

void AffordChart::paint(QPainter& p, const QRectF& area) const
{
    beginPicture(p, area);
    const QFontMetricsF fm(p.font());
    const std::vector<RatePoint>& points = document_.byRate();
    std::int64_t top = 0;
    for (const RatePoint& point : points)
        top = std::max(top, point.price.value_or(0));
    if (points.size() < 2 || top <= 0)
        return endWithNothing(p, area, tr("No prices to draw."));
    const qint64 step = chart_style::niceStep(top, 4);
    const qint64 axisTop = (top + step - 1) / step * step;
    const auto dollars = [this](qint64 d) { return withoutIsolates(document_.wholeDollars(d)); };
    const qreal left = fm.horizontalAdvance(dollars(axisTop)) + 10;
    // The last rate's label is centred on the right edge of the plot: room for its half.
    const qreal right = std::max<qreal>(kRight, fm.horizontalAdvance(QStringLiteral("99.99 %")) / 2 + 2);
    const QRectF r(area.left() + left, area.top() + kLegendHeight + 6, area.width() - left - right,
                   area.height() - kLegendHeight - 6 - kBottomLabels - 4);
    const Rate firstRate = points.front().rate, lastRate = points.back().rate;
    const auto x = [&](Rate rate) {
        return r.left()
               + r.width() * double((rate - firstRate).units())
                     / double(std::max<std::int64_t>(1, (lastRate - firstRate).units()));
    };
    const auto y = [&](double price) { return r.bottom() - r.height() * price / double(axisTop); };

    // The price axis: round steps with light grid lines.
    for (qint64 v = 0; v <= axisTop; v += step) {
        p.setPen(QColor(0xdd, 0xdd, 0xdd));
        p.drawLine(QPointF(r.left(), y(double(v))), QPointF(r.right(), y(double(v))));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y(double(v)) - 8, r.left() - area.left() - 6, 16),
                   Qt::AlignRight | Qt::AlignVCenter, dollars(v));
    }
    // The rates across, every half point.
    for (const RatePoint& point : points) {
        if ((point.rate - firstRate).units() % 5'000 != 0)
            continue;
        const QString label = withLocalDecimal(QString::number(point.rate.toDouble(), 'f', 2), document_.regional())
                              + QStringLiteral(" %");
        p.drawText(QRectF(x(point.rate) - 40, r.bottom() + 3, 80, kBottomLabels), Qt::AlignHCenter | Qt::AlignTop,
                   label);
    }
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());

    // The highest price at each rate; a gap where no price fits.
    QPainterPath path;
    bool drawing = false;
    for (const RatePoint& point : points) {
        if (!point.price) {
            drawing = false;
            continue;
        }
        const QPointF at(x(point.rate), y(double(*point.price)));
        drawing ? path.lineTo(at) : path.moveTo(at);
        drawing = true;
    }
    p.setPen(QPen(kLine, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    // The rate typed, dashed, with its price.
    const Rate rate = document_.qualifyingRate(); // an adjustable rate's price is found at its qualifying rate
    p.setPen(QPen(kMark, 1.2, Qt::DashLine));
    p.drawLine(QPointF(x(rate), r.top()), QPointF(x(rate), r.bottom()));
    if (document_.hasAnswer()) {
        const QPointF at(x(rate), y(double(document_.answer().answer.price)));
        p.setPen(kMark);
        p.setBrush(kMark);
        p.drawEllipse(at, 3.5, 3.5);
        const QString label = dollars(document_.answer().answer.price);
        const qreal w = fm.horizontalAdvance(label) + 6;
        const bool right = at.x() + w + 6 < r.right();
        p.setPen(Qt::black);
        p.drawText(QRectF(right ? at.x() + 6 : at.x() - w - 6, at.y() - 18, w, 16),
                   right ? Qt::AlignLeft : Qt::AlignRight, label);
    }

    // The legend above the plot.
    qreal lx = r.left();
    const auto legend = [&](const QColor& color, Qt::PenStyle style, const QString& text) {
        p.setPen(QPen(color, 2, style));
        p.drawLine(QPointF(lx, area.top() + 11), QPointF(lx + 18, area.top() + 11));
        p.setPen(Qt::black);
        p.drawText(QRectF(lx + 22, area.top() + 2, fm.horizontalAdvance(text) + 4, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += 22 + fm.horizontalAdvance(text) + 18;
    };
    legend(kLine, Qt::SolidLine, tr("Highest price at each rate"));
    legend(kMark, Qt::DashLine, tr("Your rate"));
    p.restore();
}

QString AffordChart::description() const
{
    const std::vector<RatePoint>& points = document_.byRate();
    const auto at = [&](const RatePoint& point) {
        return point.price ? tr("%1 at %2").arg(document_.wholeDollars(*point.price), document_.rate(point.rate))
                           : tr("nothing at %1").arg(document_.rate(point.rate));
    };
    if (points.size() < 2 || std::none_of(points.begin(), points.end(), [](const RatePoint& p) { return p.price; }))
        return tr("No prices to draw.");
    return tr("The highest price from %1 to %2; at your rate of %3: %4.")
        .arg(at(points.front()), at(points.back()), document_.rate(document_.qualifyingRate()),
             document_.hasAnswer() ? document_.wholeDollars(document_.answer().answer.price) : tr("no price fits"));
}
