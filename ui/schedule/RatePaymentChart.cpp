#include "RatePaymentChart.h"

#include "LocalDecimal.h"
#include "ScheduleDocument.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include <algorithm>

namespace {

QString rateText(Rate rate, const RegionalSettings& regional)
{
    return withLocalDecimal(QString::fromStdString(shortRateText(rate)), regional) + QStringLiteral(" %");
}

} // namespace

const QColor RatePaymentChart::kRate(0xB0, 0x3A, 0x2E);
const QColor RatePaymentChart::kPayment(0x1F, 0x5F, 0xA8);

RatePaymentChart::RatePaymentChart(const ScheduleDocument& document, QWidget* parent)
    : ReportChart("chartRatePayment", tr("Rate and payment"), parent), document_(document)
{
    connect(&document, &ScheduleDocument::changed, this, &RatePaymentChart::showFigures);
}

QString RatePaymentChart::description() const
{
    const Schedule& s = document_.withExtras();
    if (!document_.adjustable() || s.status != ScheduleStatus::Ok || s.rows.empty())
        return tr("No adjustable rate to show.");
    const std::vector<Rate> rates = document_.rates();
    const auto [low, high] = std::minmax_element(rates.begin(), rates.end());
    const auto scheduledEnd = s.rows.size() > 1 ? s.rows.end() - 1 : s.rows.end();
    const auto [least, most] = std::minmax_element(
        s.rows.begin(), scheduledEnd, [](const ScheduleRow& a, const ScheduleRow& b) { return a.payment < b.payment; });
    return tr("The rate runs from %1 to %2 and the payment from %3 to %4 over %5 payments.")
        .arg(rateText(*low, document_.regional()), rateText(*high, document_.regional()),
             document_.money(least->payment), document_.money(most->payment))
        .arg(s.rows.size());
}

void RatePaymentChart::paint(QPainter& p, const QRectF& area) const
{
    beginPicture(p, area);
    const Schedule& s = document_.withExtras();
    if (!document_.adjustable() || s.status != ScheduleStatus::Ok || s.rows.empty()) {
        endWithNothing(p, area, tr("No adjustable rate to show"));
        return;
    }
    const std::vector<Rate> rates = document_.rates();
    const std::size_t count = s.rows.size() > 1 ? s.rows.size() - 1 : s.rows.size(); // the last clears the rest
    double rateTop = 0, paymentTop = 0;
    for (std::size_t i = 0; i < count; ++i) {
        rateTop = std::max(rateTop, rates[i].toDouble());
        paymentTop = std::max(paymentTop, s.rows[i].payment.toDouble());
    }
    // A whole point above the highest rate, the payment's scale 15 % above its highest.
    const Rate rateScale(static_cast<Rate::Raw>((rateTop > 0 ? std::floor(rateTop) + 1 : 1) * 10'000));
    rateTop = rateScale.toDouble();
    paymentTop = paymentTop > 0 ? paymentTop * 1.15 : 1;

    const QFontMetricsF metrics(p.font());
    const double margin = metrics.height() * 0.6;
    const QString rateLabel = rateText(rateScale, document_.regional());
    const double left = metrics.horizontalAdvance(rateLabel) + margin;
    const double right = metrics.horizontalAdvance(document_.money(Money(static_cast<Money::Raw>(paymentTop * 100))))
                         + margin;
    const QRectF plot(area.left() + left, area.top() + metrics.height() * 1.6, area.width() - left - right,
                      area.height() - metrics.height() * 3.2);
    p.setPen(QPen(Qt::lightGray, 0));
    p.drawRect(plot);

    const auto x = [&](std::size_t month) { return plot.left() + plot.width() * double(month) / double(count); };
    const auto step = [&](auto valueOf, double top, const QColor& color) {
        QPainterPath path;
        for (std::size_t i = 0; i < count; ++i) {
            const double y = plot.bottom() - plot.height() * valueOf(i) / top;
            if (i == 0)
                path.moveTo(x(0), y);
            else
                path.lineTo(x(i), y);
            path.lineTo(x(i + 1), y);
        }
        p.setPen(QPen(color, metrics.height() / 7));
        p.drawPath(path);
    };
    step([&](std::size_t i) { return rates[i].toDouble(); }, rateTop, kRate);
    step([&](std::size_t i) { return s.rows[i].payment.toDouble(); }, paymentTop, kPayment);

    // Scales at the top of each side, and the legend above the plot.
    p.setPen(kRate);
    p.drawText(QRectF(area.left(), plot.top() - metrics.height() / 2, left - margin / 2, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, rateLabel);
    p.setPen(kPayment);
    p.drawText(QRectF(plot.right() + margin / 2, plot.top() - metrics.height() / 2, right, metrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, document_.money(Money(static_cast<Money::Raw>(paymentTop * 100))));
    p.setPen(kRate);
    p.drawText(QRectF(plot.left(), area.top(), plot.width() / 2, metrics.height() * 1.4), Qt::AlignLeft,
               tr("Rate"));
    p.setPen(kPayment);
    p.drawText(QRectF(plot.left() + plot.width() / 2, area.top(), plot.width() / 2, metrics.height() * 1.4),
               Qt::AlignRight, tr("Payment"));
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), metrics.height() * 1.4), Qt::AlignCenter,
               tr("Payments 1 to %1").arg(s.rows.size()));
    p.restore();
}
