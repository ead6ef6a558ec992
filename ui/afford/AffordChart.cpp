#include "AffordChart.h"

#include "AffordDocument.h"
#include "BidiIsolate.h"
#include "ChartStyle.h"
#include "LocalDecimal.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
using chart_style::kBottomLabels;
using chart_style::kLegendHeight;
using chart_style::kRight;

constexpr std::int64_t kHalfPoint = 5'000; // the rates are labelled every half point, or a multiple of it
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
    const std::optional<Plot> plot = plotIn(area, fm);
    if (!plot)
        return endWithNothing(p, area, tr("No prices to draw."));
    const QRectF r = plot->rect;
    const auto dollars = [this](qint64 d) { return withoutIsolates(document_.wholeDollars(d)); };
    const auto x = [&](Rate rate) { return plot->x(rate); };
    const auto y = [&](double price) { return plot->y(price); };

    // The price axis: round steps with light grid lines.
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    for (qint64 v = 0; v <= plot->axisTop; v += plot->step)
        p.drawLine(QPointF(r.left(), y(double(v))), QPointF(r.right(), y(double(v))));
    p.setPen(Qt::black);
    for (const AxisLabel& label : axisLabels(area))
        p.drawText(label.box, label.flags, label.text);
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

qreal AffordChart::Plot::x(Rate rate) const
{
    return rect.left()
           + rect.width() * double((rate - firstRate).units())
                 / double(std::max<std::int64_t>(1, (lastRate - firstRate).units()));
}

qreal AffordChart::Plot::y(double price) const
{
    return rect.bottom() - rect.height() * price / double(axisTop);
}

QString AffordChart::rateLabel(Rate rate) const
{
    // As the rate field shows it, its zeros after the second decimal left off: 6.50 %, 4.125 %.
    QString text = localText(rate, document_.regional());
    while (text.endsWith(u'0') && text.size() - text.indexOf(QString::fromStdString(document_.regional().decimalSeparator)) > 3)
        text.chop(1);
    return text + QStringLiteral(" %");
}

qreal AffordChart::widestRate(const QFontMetricsF& fm) const
{
    // Room for two integer digits and as many decimals as the labels have
    // (those every half point from the first rate).
    const QString decimal = QString::fromStdString(document_.regional().decimalSeparator);
    const std::vector<RatePoint>& points = document_.byRate();
    qsizetype decimals = 2;
    for (const RatePoint& point : points) {
        if ((point.rate - points.front().rate).units() % kHalfPoint != 0)
            continue;
        const QString label = rateLabel(point.rate);
        decimals = std::max(decimals, label.size() - 2 - label.indexOf(decimal) - decimal.size());
    }
    return fm.horizontalAdvance(QStringLiteral("99.") + QString(decimals, u'9') + QStringLiteral(" %"));
}

std::optional<AffordChart::Plot> AffordChart::plotIn(const QRectF& area, const QFontMetricsF& fm) const
{
    const std::vector<RatePoint>& points = document_.byRate();
    std::int64_t top = 0;
    for (const RatePoint& point : points)
        top = std::max(top, point.price.value_or(0));
    if (points.size() < 2 || top <= 0)
        return std::nullopt;
    Plot plot;
    plot.step = chart_style::niceStep(top, 4);
    plot.axisTop = (top + plot.step - 1) / plot.step * plot.step;
    const qreal left = fm.horizontalAdvance(withoutIsolates(document_.wholeDollars(plot.axisTop))) + 10;
    // The last rate's label is centred on the right edge of the plot: room for its half.
    const qreal right = std::max<qreal>(kRight, widestRate(fm) / 2 + 2);
    plot.rect = QRectF(area.left() + left, area.top() + kLegendHeight + 6, area.width() - left - right,
                       area.height() - kLegendHeight - 6 - kBottomLabels - 4);
    plot.firstRate = points.front().rate;
    plot.lastRate = points.back().rate;
    return plot;
}

std::vector<AffordChart::AxisLabel> AffordChart::axisLabels(const QRectF& area) const
{
    const QFontMetricsF fm(chart_style::font());
    std::vector<AxisLabel> labels;
    const std::optional<Plot> plot = plotIn(area, fm);
    if (!plot)
        return labels;
    const QRectF& r = plot->rect;
    // Prices up the left; the 0 sits just above the axis, clear of the first
    // rate's label below it however wide the currency makes it.
    for (qint64 v = 0; v <= plot->axisTop; v += plot->step) {
        const QString text = withoutIsolates(document_.wholeDollars(v));
        const QRectF box = v == 0 ? QRectF(area.left(), r.bottom() - fm.height(), r.left() - area.left() - 6, fm.height())
                                  : QRectF(area.left(), plot->y(double(v)) - 8, r.left() - area.left() - 6, 16);
        labels.push_back({box, int(Qt::AlignRight | (v == 0 ? Qt::AlignBottom : Qt::AlignVCenter)), text});
    }
    // The rates across, every half point, or every whole one ... where a narrow
    // chart has no room for each.
    const qreal halfPoint = r.width() * double(kHalfPoint)
                            / double(std::max<std::int64_t>(1, (plot->lastRate - plot->firstRate).units()));
    const qreal needed = widestRate(fm) + 8;
    const std::int64_t every = kHalfPoint * std::max<std::int64_t>(1, std::int64_t(std::ceil(needed / halfPoint)));
    const qreal half = std::max<qreal>(40, needed / 2);
    for (const RatePoint& point : document_.byRate()) {
        if ((point.rate - plot->firstRate).units() % every != 0)
            continue;
        labels.push_back({QRectF(plot->x(point.rate) - half, r.bottom() + 3, 2 * half, kBottomLabels),
                          int(Qt::AlignHCenter | Qt::AlignTop), rateLabel(point.rate)});
    }
    return labels;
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
