#include "ScheduleChart.h"

#include "ChartStyle.h"
#include "MoneyText.h"
#include "MonthText.h"
#include "ScheduleDocument.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace std::chrono;

const QColor ScheduleChart::kWithExtras(0x1d, 0x5f, 0xae);
const QColor ScheduleChart::kWithoutExtras(0x90, 0x90, 0x90);
const QColor ScheduleChart::kPrincipal(0x2e, 0x8b, 0x2e);
const QColor ScheduleChart::kInterest(0xe0, 0x8a, 0x1e);

namespace {
using chart_style::kBottomLabels;
using chart_style::kLegendHeight;
using chart_style::kRight;
constexpr qreal kAxisGap = 6;
constexpr qreal kPaneGap = 14;
} // namespace

ScheduleChart::ScheduleChart(const ScheduleDocument& document, QWidget* parent)
    : ReportChart("chart", tr("Balance and payments chart"), parent), document_(document)
{
    connect(&document_, &ScheduleDocument::changed, this, &ScheduleChart::refresh);
    refresh();
}

void ScheduleChart::refresh()
{
    const Schedule& without = document_.withoutExtras();
    const Schedule& with = document_.withExtras();
    top_ = Money();
    yearTop_ = Money();
    months_ = int(std::max(without.rows.size(), with.rows.size()));
    for (const Schedule* s : {&without, &with})
        for (const ScheduleRow& r : s->rows)
            top_ = std::max({top_, r.balance, r.balance + r.principal});
    years_ = scheduleYears(with, document_.firstDay());
    for (const ScheduleYear& y : years_)
        yearTop_ = std::max(yearTop_, std::max(Money(), y.principal) + std::max(Money(), y.interest));
    keepLeastSize();
    showFigures();
}

// The layout is told only when the least size changes: most keystrokes leave it as it was.
void ScheduleChart::keepLeastSize()
{
    const QSize least = leastSize();
    if (least == leastSize_)
        return;
    leastSize_ = least;
    updateGeometry();
}

void ScheduleChart::changeEvent(QEvent* event)
{
    ReportChart::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        keepLeastSize();
}

bool ScheduleChart::showsExtras() const
{
    const Schedule& without = document_.withoutExtras();
    const Schedule& with = document_.withExtras();
    return with.rows.size() != without.rows.size() || with.totals.extra != Money();
}

QStringList ScheduleChart::legendTexts() const
{
    QStringList texts{showsExtras() ? tr("Balance with extras") : tr("Balance")};
    if (showsExtras())
        texts << tr("without extras");
    return texts << tr("Principal") << tr("Interest paid each year");
}

QString ScheduleChart::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, document_.regional()));
}

QRectF ScheduleChart::balancePlot(const QRectF& area) const
{
    const QFontMetricsF fm(chart_style::font());
    // Room for the wider of the two panes' top labels.
    const qreal left = std::max(fm.horizontalAdvance(money(top_)), fm.horizontalAdvance(money(yearTop_))) + kAxisGap + 4;
    const qreal height = area.height() - kLegendHeight - kBottomLabels - kPaneGap;
    return QRectF(area.left() + left, area.top() + kLegendHeight, area.width() - left - kRight, height * 0.6);
}

qreal ScheduleChart::yearLabelWidth() const
{
    return QFontMetricsF(chart_style::font()).horizontalAdvance(QStringLiteral("2000")) + 8;
}

std::vector<std::pair<int, qreal>> ScheduleChart::yearLabels(const QRectF& area) const
{
    std::vector<std::pair<int, qreal>> labels;
    if (months_ == 0 || years_.empty())
        return labels;
    const QRectF plot = balancePlot(area);
    const auto x = [&](qreal month) { return plot.left() + month / months_ * plot.width(); };
    const auto span = [&](const ScheduleYear& y) { return x(y.lastMonth) - x(y.firstMonth - 1); };
    qreal fullYear = 0;
    for (const ScheduleYear& y : years_)
        fullYear = std::max(fullYear, span(y));
    // One label every 1, 2, 5, 10 ... years, the fewest years that leave room
    // for each: a regular rhythm, not a gap where a short first year crowds the next.
    const qreal labelWidth = yearLabelWidth();
    int step = 1;
    for (const int s : {1, 2, 5, 10, 20, 50}) {
        step = s;
        if (s * fullYear >= labelWidth)
            break;
    }
    bool lastShort = false;
    for (const ScheduleYear& y : years_) {
        if (step > 1 && y.year % step != 0)
            continue;
        const qreal cx = (x(y.firstMonth - 1) + x(y.lastMonth)) / 2;
        if (cx + labelWidth / 2 > area.right())
            continue;
        const bool isShort = span(y) < fullYear * 0.75; // a part of a year, at the start or the end
        if (!labels.empty() && cx - labelWidth / 2 < labels.back().second + labelWidth / 2) {
            if (!lastShort || isShort)
                continue; // no room
            labels.pop_back(); // a short year gives way to the whole one after it
        }
        labels.emplace_back(y.year, cx);
        lastShort = isShort;
    }
    return labels;
}

void ScheduleChart::paint(QPainter& p, const QRectF& area) const
{
    beginPicture(p, area);
    const QFontMetricsF fm(p.font());
    if (months_ == 0 || top_ <= Money())
        return endWithNothing(p, area, tr("No schedule to draw"));

    const QRectF plot = balancePlot(area);
    const qreal barsTop = plot.bottom() + kPaneGap;
    const QRectF bars(plot.left(), barsTop, plot.width(), area.bottom() - kBottomLabels - barsTop);
    const auto x = [&](qreal month) { return plot.left() + month / months_ * plot.width(); };
    const auto y = [&](Cents balance) {
        return plot.bottom() - qreal(balance.units()) / qreal(top_.units()) * plot.height();
    };

    // Grid and money labels of both panes.
    p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    for (int i = 0; i <= 4; ++i) {
        const qreal gy = plot.bottom() - plot.height() * i / 4;
        p.drawLine(QPointF(plot.left(), gy), QPointF(plot.right(), gy));
    }
    p.setPen(Qt::black);
    const qreal labelRight = plot.left() - kAxisGap;
    const auto leftLabel = [&](qreal atY, const QString& text) {
        p.drawText(QRectF(area.left(), atY - fm.height() / 2, labelRight - area.left(), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    };
    leftLabel(plot.top(), money(top_));
    leftLabel(plot.bottom(), money(Money()));
    if (yearTop_ > Money())
        leftLabel(bars.top() + fm.height() / 2, money(yearTop_));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawLine(bars.bottomLeft(), bars.bottomRight());

    // Each calendar year's payments: principal below, interest on top.
    if (yearTop_ > Money()) {
        for (const ScheduleYear& year : years_) {
            const qreal left = x(year.firstMonth - 1) + 0.5;
            const qreal width = std::max<qreal>(1, x(year.lastMonth) - x(year.firstMonth - 1) - 1);
            const qreal hp = bars.height() * qreal(std::max(Money(), year.principal).units()) / qreal(yearTop_.units());
            const qreal hi = bars.height() * qreal(std::max(Money(), year.interest).units()) / qreal(yearTop_.units());
            p.fillRect(QRectF(left, bars.bottom() - hp, width, hp), kPrincipal);
            p.fillRect(QRectF(left, bars.bottom() - hp - hi, width, hi), kInterest);
        }
        const qreal labelWidth = yearLabelWidth();
        for (const auto& [year, cx] : yearLabels(area))
            p.drawText(QRectF(cx - labelWidth / 2, bars.bottom() + 2, labelWidth, kBottomLabels - 2),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(year));
    }

    // The balances: month 0 holds the loan. Payments closer than a pixel to
    // the last one drawn are passed over (a weekly schedule has several a
    // pixel): stroking them costs much and shows nothing.
    const auto line = [&](const Schedule& s) {
        QPainterPath path;
        if (s.rows.empty())
            return path;
        qreal drawnX = x(0);
        path.moveTo(drawnX, y(s.rows.front().balance + s.rows.front().principal));
        for (const ScheduleRow& r : s.rows) {
            const qreal rx = x(r.month);
            if (rx - drawnX < 1 && &r != &s.rows.back())
                continue;
            path.lineTo(rx, y(r.balance));
            drawnX = rx;
        }
        return path;
    };
    const bool extras = showsExtras();
    p.setBrush(Qt::NoBrush);
    if (extras) {
        p.setPen(QPen(kWithoutExtras, 2, Qt::DashLine));
        p.drawPath(line(document_.withoutExtras()));
    }
    p.setPen(QPen(kWithExtras, 2));
    p.drawPath(line(document_.withExtras()));

    // Legend.
    qreal lx = plot.left();
    const qreal ly = area.top() + kLegendHeight / 2;
    const auto legend = [&](const QColor& color, bool bar, Qt::PenStyle style, const QString& text) {
        if (bar) {
            p.fillRect(QRectF(lx, ly - 5, 10, 10), color);
        } else {
            p.setPen(QPen(color, 2, style));
            p.drawLine(QPointF(lx, ly), QPointF(lx + 18, ly));
        }
        lx += bar ? 14 : 22;
        p.setPen(Qt::black);
        const qreal w = fm.horizontalAdvance(text);
        p.drawText(QRectF(lx, ly - fm.height() / 2, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += w + 14;
    };
    const QStringList texts = legendTexts();
    legend(kWithExtras, false, Qt::SolidLine, texts[0]);
    if (extras)
        legend(kWithoutExtras, false, Qt::DashLine, texts[1]);
    legend(kPrincipal, true, Qt::SolidLine, texts[texts.size() - 2]);
    legend(kInterest, true, Qt::SolidLine, texts.back());
    p.restore();
}

QSize ScheduleChart::leastSize() const
{
    // The whole legend at the left edge of the plot, as paint() lays it out.
    const QFontMetricsF fm(chart_style::font());
    const QRectF plot = balancePlot(QRectF(0, 0, 1000, 1000));
    qreal legend = plot.left() + kRight;
    const QStringList texts = legendTexts();
    for (qsizetype i = 0; i < texts.size(); ++i)
        legend += (i + 2 < texts.size() ? 22 : 14) + fm.horizontalAdvance(texts[i]) + 14;
    return {std::max(320, int(std::ceil(legend))), 120};
}

QString ScheduleChart::description() const
{
    const std::optional<ScheduleRow> last = document_.lastRow();
    if (!last)
        return tr("No schedule to draw.");
    const auto payoff = [&](const ScheduleRow& lastRow) {
        const QString count = lastRow.month == 1 ? tr("1 payment") : tr("%1 payments").arg(lastRow.month);
        return tr("%1, to %2").arg(count, document_.when(lastRow.month));
    };
    const ScheduleRow& first = document_.withExtras().rows.front();
    QString text = tr("The remaining balance falls from %1 to %2 over %3.")
                       .arg(document_.money(first.balance + first.principal), document_.money(Money()), payoff(*last));
    if (showsExtras()) {
        const std::optional<ScheduleRow> lastWithout = document_.lastRowWithoutExtras();
        text += u' '
                + (lastWithout ? tr("Without the extra payments it takes %1 (dashed line).").arg(payoff(*lastWithout))
                               : tr("Without the extra payments there is no schedule."));
    }
    if (!years_.empty()) {
        const auto most = std::max_element(years_.begin(), years_.end(), [](const ScheduleYear& a, const ScheduleYear& b) {
            return a.interest < b.interest;
        });
        text += u' '
                + tr("Bars: each calendar year's payments split into principal and interest; the most interest, "
                     "%1, is paid in %2.")
                      .arg(document_.money(most->interest))
                      .arg(most->year);
    }
    return text;
}
