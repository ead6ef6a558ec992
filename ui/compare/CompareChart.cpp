#include "CompareChart.h"

#include "ChartStyle.h"
#include "CompareDocument.h"
#include "CompareModel.h"
#include "MoneyText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
using chart_style::kBottomLabels;
using chart_style::kLegendHeight;
using chart_style::kRight;
} // namespace

CompareChart::CompareChart(const CompareDocument& document, QWidget* parent) : CompareChart(parent)
{
    connect(&document, &CompareDocument::changed, this, [this, &document] {
        if (!document.hasFigures())
            return clear();
        setComparison(document.names(), document.comparison(), document.input().yearsKept * 12, document.regional());
    });
}

CompareChart::CompareChart(QWidget* parent) : ReportChart("chartCompare", tr("Cost over time chart"), parent) {}

QColor CompareChart::offerColor(int offer)
{
    static const QColor colors[] = {{0x1d, 0x5f, 0xae}, {0xd0, 0x5a, 0x10}, {0x2e, 0x8b, 0x2e}, {0x8a, 0x2b, 0x9e}};
    return colors[std::size_t(offer) % std::size(colors)];
}

void CompareChart::setComparison(const QStringList& names, const OfferComparison& comparison, int horizonMonths,
                                 const RegionalSettings& regional)
{
    names_ = names;
    regional_ = regional;
    costs_.clear();
    for (const OfferFigures& f : comparison.offers)
        costs_.push_back(f.costThrough);
    cheapest_ = comparison.cheapest;
    months_ = comparison.longestMonths;
    horizon_ = std::min(horizonMonths, months_);
    top_ = Money();
    for (const auto& c : costs_)
        if (!c.empty())
            top_ = std::max(top_, *std::max_element(c.begin(), c.end()));
    findLeadChanges();
    showFigures();
}

void CompareChart::findLeadChanges()
{
    leadChanges_.clear();
    int leader = -1;
    for (int m = 0; m < months_; ++m) {
        // The lowest cost so far this month among the offers still running; a tie keeps the leader.
        int lowest = -1;
        for (int o = 0; o < int(costs_.size()); ++o) {
            const auto& c = costs_[std::size_t(o)];
            if (std::size_t(m) >= c.size())
                continue;
            if (lowest < 0 || c[std::size_t(m)] < costs_[std::size_t(lowest)][std::size_t(m)]
                || (o == leader && c[std::size_t(m)] == costs_[std::size_t(lowest)][std::size_t(m)]))
                lowest = o;
        }
        if (lowest >= 0 && leader >= 0 && lowest != leader)
            leadChanges_.push_back({m, leader, lowest});
        if (lowest >= 0)
            leader = lowest;
    }
}

void CompareChart::clear()
{
    names_.clear();
    costs_.clear();
    leadChanges_.clear();
    months_ = horizon_ = 0;
    top_ = Money();
    showFigures();
}

QString CompareChart::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, regional_));
}

QRectF CompareChart::plot(const QRectF& area) const
{
    QFont f = chart_style::font();
    const QFontMetricsF fm(f);
    // The amounts and, turned on its side, the axis title at the left; the
    // years and their title below.
    const qreal left = fm.height() + 4 + fm.horizontalAdvance(money(top_ > Money() ? top_ : Money(100000000))) + 10;
    return QRectF(area.left() + left, area.top() + kLegendHeight + 6, area.width() - left - kRight,
                  area.height() - kLegendHeight - 6 - kBottomLabels - 4 - fm.height());
}

QString CompareChart::costAxisTitle()
{
    return tr("Cost so far");
}

QString CompareChart::yearsAxisTitle()
{
    return tr("Years from the first payment");
}

void CompareChart::paint(QPainter& p, const QRectF& area) const
{
    beginPicture(p, area);
    const QFontMetricsF fm(p.font());
    if (costs_.empty() || months_ <= 0 || top_ <= Money())
        return endWithNothing(p, area, tr("No figures to draw."));
    const QRectF r = plot(area);
    const auto x = [&](double month) { return r.left() + r.width() * month / months_; };
    const auto y = [&](double cents) { return r.bottom() - r.height() * cents / double(top_.units()); };

    // The money axis: round steps with light grid lines.
    const qint64 step = chart_style::niceStep(top_.units(), 4);
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    const qreal titleRoom = fm.height() + 4;
    for (qint64 v = 0; v <= top_.units(); v += step) {
        p.drawLine(QPointF(r.left(), y(double(v))), QPointF(r.right(), y(double(v))));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left() + titleRoom, y(double(v)) - 8, r.left() - area.left() - titleRoom - 6, 16),
                   Qt::AlignRight | Qt::AlignVCenter, money(Money(v)));
        p.setPen(QColor(0xdd, 0xdd, 0xdd));
    }
    // The years across.
    p.setPen(Qt::black);
    const int years = (months_ + 11) / 12;
    const int yearStep = years <= 10 ? 1 : years <= 20 ? 2 : years <= 50 ? 5 : 10;
    for (int year = 0; year * 12 <= months_; year += yearStep)
        p.drawText(QRectF(x(year * 12) - 30, r.bottom() + 3, 60, kBottomLabels), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(year));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    // The axis titles: the years under their numbers, the cost up the left side.
    p.drawText(QRectF(r.left(), r.bottom() + 3 + kBottomLabels, r.width(), fm.height() + 2),
               Qt::AlignHCenter | Qt::AlignTop, yearsAxisTitle());
    p.save();
    p.translate(area.left(), r.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-r.height() / 2, 0, r.height(), fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop,
               costAxisTitle());
    p.restore();

    // The horizon, dashed, with its label.
    if (horizon_ > 0) {
        QPen dashed(QColor(0x55, 0x55, 0x55), 1.2, Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(QPointF(x(horizon_), r.top()), QPointF(x(horizon_), r.bottom()));
        p.setPen(Qt::black);
        const QString label = horizon_ % 12 == 0 && horizon_ / 12 == 1 ? tr("1 year") : tr("%1 years").arg(horizon_ / 12.0, 0, 'g', 3);
        // At the top right of the line; where the chart ends too soon for it,
        // at the bottom left, below the costs, which are high by then.
        const qreal width = fm.horizontalAdvance(label) + 2;
        if (x(horizon_) + 4 + width <= area.right())
            p.drawText(QRectF(x(horizon_) + 4, r.top(), width, 16), Qt::AlignLeft | Qt::AlignTop, label);
        else
            p.drawText(QRectF(x(horizon_) - 4 - width, r.bottom() - 18, width, 16), Qt::AlignRight | Qt::AlignBottom,
                       label);
    }

    // One line per offer.
    for (std::size_t o = 0; o < costs_.size(); ++o) {
        const auto& c = costs_[o];
        QPainterPath path;
        for (std::size_t m = 0; m < c.size(); ++m) {
            const QPointF point(x(double(m)), y(double(c[m].units())));
            m == 0 ? path.moveTo(point) : path.lineTo(point);
        }
        p.setPen(QPen(offerColor(int(o)), int(o) == cheapest_ ? 2.6 : 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (horizon_ > 0 && std::size_t(horizon_) < c.size()) {
            p.setBrush(offerColor(int(o)));
            p.drawEllipse(QPointF(x(horizon_), y(double(c[std::size_t(horizon_)].units()))), 3, 3);
        }
    }

    // Where the lead changes hands: a ring in the colour of the offer that
    // takes it, on its line, with a tick down to the axis.
    for (const LeadChange& change : leadChanges_) {
        const QPointF at(x(change.month), y(double(costs_[std::size_t(change.to)][std::size_t(change.month)].units())));
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DotLine));
        p.drawLine(at, QPointF(at.x(), r.bottom()));
        p.setPen(QPen(offerColor(change.to), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(at, 5, 5);
    }
    p.setBrush(Qt::NoBrush);

    // The legend above the plot, on one line: names too long for it share
    // its width equally, each shortened with an ellipsis (the table's header has them whole).
    constexpr qreal kSwatch = 18, kGap = 16;
    qreal whole = 0;
    for (const QString& name : names_)
        whole += kSwatch + fm.horizontalAdvance(name) + kGap;
    const qreal room = area.right() - r.left();
    const qreal share = names_.isEmpty() ? room : room / names_.size();
    qreal lx = r.left();
    for (int o = 0; o < names_.size(); ++o) {
        p.fillRect(QRectF(lx, area.top() + 6, 14, 10), offerColor(o));
        p.setPen(Qt::black);
        const QString name =
            whole <= room ? names_[o] : fm.elidedText(names_[o], Qt::ElideRight, std::max(share - kSwatch - kGap, 0.0));
        p.drawText(QRectF(lx + kSwatch, area.top() + 2, fm.horizontalAdvance(name) + 4, 18),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
        lx += whole <= room ? kSwatch + fm.horizontalAdvance(name) + kGap : share;
    }
    p.restore();
}

QString CompareChart::description() const
{
    if (costs_.empty() || months_ <= 0)
        return tr("No figures to draw.");
    QStringList parts;
    for (int o = 0; o < names_.size(); ++o) {
        const auto& c = costs_[std::size_t(o)];
        if (c.empty())
            continue;
        const std::size_t h = std::min(std::size_t(horizon_), c.size() - 1);
        parts << tr("%1 starts at %2, has cost %3 by month %4 and %5 in all")
                     .arg(names_[o], isolated(money(c.front())), isolated(money(c[h])))
                     .arg(horizon_)
                     .arg(isolated(money(c.back())));
    }
    QStringList changes;
    for (const LeadChange& change : leadChanges_)
        changes << tr("in month %1 %2 costs less so far than %3").arg(change.month).arg(names_.value(change.to),
                                                                                      names_.value(change.from));
    return tr("What each offer has cost through each month, over %1 months, the upfront cost, interest and mortgage "
              "insurance, not the principal; a dashed line marks month %2. ")
               .arg(months_)
               .arg(horizon_)
           + parts.join(QStringLiteral("; ")) + u'.'
           + (changes.isEmpty() ? QString()
                                : tr(" Rings mark where the lead changes hands: %1.").arg(changes.join(QStringLiteral("; "))));
}
