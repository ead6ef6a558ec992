#include "ScheduleModel.h"

#include "BidiIsolate.h"
#include "BoldCell.h"
#include "LocalDecimal.h"
#include "MoneyText.h"
#include "MonthText.h"
#include "Schedule.h"
#include "ScheduleDates.h"
#include "ScheduleDocument.h"

#include <QDate>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <array>

using namespace std::chrono;

ScheduleModel::ScheduleModel(const ScheduleDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document)
{
    yearly_ = document_.yearly();
    showColumns();
    lines_ = lines();
    connect(&document_, &ScheduleDocument::changed, this, &ScheduleModel::refresh);
}

bool ScheduleModel::showsHeld() const
{
    return document_.withExtras().appliedMonthly && !document_.yearly();
}

bool ScheduleModel::showsInsurance() const
{
    return document_.program().has_value(); // as the job's CSV: also a program without a monthly premium
}

bool ScheduleModel::showsRate() const
{
    return document_.adjustable() && !document_.yearly();
}

void ScheduleModel::showColumns()
{
    heldShown_ = showsHeld();
    insuranceShown_ = showsInsurance();
    rateShown_ = showsRate();
}

QString ScheduleModel::rateText(Rate rate) const
{
    return localText(rate, document_.regional()) + QStringLiteral(" %");
}

// Rows that stay keep their place, so the view keeps its selection and scroll
// position while the figures change under them.
void ScheduleModel::refresh()
{
    if (document_.yearly() != yearly_ || showsHeld() != heldShown_ || showsInsurance() != insuranceShown_
        || showsRate() != rateShown_) { // another view, or a column comes or goes
        beginResetModel();
        yearly_ = document_.yearly();
        showColumns();
        lines_ = lines();
        endResetModel();
        return;
    }
    std::vector<Line> next = lines();
    const int before = int(lines_.size());
    const int after = int(next.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        lines_.resize(std::size_t(after));
        endRemoveRows();
    }
    const int kept = std::min(before, after);
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        lines_ = std::move(next);
        endInsertRows();
    } else {
        lines_ = std::move(next);
    }
    if (kept > 0)
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
}

std::vector<ScheduleModel::Line> ScheduleModel::lines() const
{
    std::vector<Line> lines;
    const Schedule& schedule = document_.withExtras();
    const year_month_day first = document_.firstDay();
    const std::vector<Rate> rates = rateShown_ ? document_.rates() : std::vector<Rate>();
    std::size_t next = 0;
    for (const ScheduleYear& y : scheduleYears(schedule, first)) {
        if (!yearly_) {
            for (; next < schedule.rows.size() && schedule.rows[next].month <= y.lastMonth; ++next) {
                const ScheduleRow& r = schedule.rows[next];
                const year_month_day date = paymentDate(schedule.frequency, first, r.month);
                // A payment's number as the row shown there has it: most stay in place from one change to the next.
                const std::size_t at = lines.size();
                const bool same = at < lines_.size() && lines_[at].month != 0 && lines_[at].first == r.month;
                lines.push_back({same ? lines_[at].number : QString::number(r.month), r.month, r.month, int(date.year()), int(unsigned(date.month())), r.payment,
                                 r.principal, r.interest, r.extra, r.balance, false, r.held,
                                 document_.premiumWith(r.month), std::nullopt});
                if (std::size_t(r.month) <= rates.size())
                    lines.back().rate = rates[std::size_t(r.month) - 1];
            }
        }
        const QString number = yearly_ ? y.firstMonth == y.lastMonth
                                             ? QString::number(y.firstMonth)
                                             : QStringLiteral("%1\u2013%2").arg(y.firstMonth).arg(y.lastMonth)
                                       : QString();
        // Rows are numbered from 1 in order: the year's last is at lastMonth - 1.
        const Cents heldAtEnd = schedule.rows[std::size_t(y.lastMonth - 1)].held;
        Cents premiums{};
        for (int m = y.firstMonth; m <= y.lastMonth; ++m)
            premiums += document_.premiumWith(m);
        lines.push_back({number, y.firstMonth, y.lastMonth, y.year, 0, y.payment, y.principal, y.interest, y.extra,
                         y.balance, !yearly_, heldAtEnd, premiums, std::nullopt});
    }
    return lines;
}

bool ScheduleModel::isSubtotal(int row) const
{
    return row >= 0 && std::size_t(row) < lines_.size() && lines_[std::size_t(row)].subtotal;
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount + (heldShown_ ? 1 : 0) + (insuranceShown_ ? 1 : 0) + (rateShown_ ? 1 : 0);
}

QString ScheduleModel::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, document_.regional()));
}

QString ScheduleModel::plain(Cents amount) const
{
    return localText(amount, document_.regional());
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= lines_.size())
        return {};
    const Line& line = lines_[std::size_t(index.row())];
    const auto amount = [&](int column) -> Cents {
        if (column == insuranceColumn())
            return line.premium;
        switch (column) {
        case Payment: return line.payment;
        case Principal: return line.principal;
        case Interest: return line.interest;
        case Extra: return line.extra;
        case Held: return line.held;
        default: return line.balance;
        }
    };
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Number)
            return line.number;
        if (index.column() == rateColumn())
            return line.rate ? rateText(*line.rate) : QString();
        if (index.column() == Date) {
            if (line.month)
                return document_.dateText(line.first);
            return line.subtotal ? tr("Total %1").arg(line.year) : QString::number(line.year);
        }
        return money(amount(index.column()));
    case Qt::AccessibleTextRole:
        if (line.subtotal && index.column() == Date)
            return tr("Subtotal for %1").arg(line.year);
        return withoutIsolates(data(index, Qt::DisplayRole).toString());
    case Qt::TextAlignmentRole:
        return index.column() == Date ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        return boldWhen(line.subtotal);
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row is known by its payment number (or its year), not by its place among the subtotals.
    if (orientation == Qt::Vertical && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        if (section < 0 || std::size_t(section) >= lines_.size())
            return {};
        const Line& line = lines_[std::size_t(section)];
        return line.number.isEmpty() ? data(index(section, Date), role) : QVariant(line.number);
    }
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == insuranceColumn())
        return tr("MI");
    if (section == rateColumn())
        return tr("Rate");
    switch (section) {
    case Number: return yearly_ ? tr("Payments") : tr("No.");
    case Date: return yearly_ ? tr("Year") : tr("Date");
    case Payment: return tr("Payment");
    case Principal: return tr("Principal");
    case Interest: return tr("Interest");
    case Extra: return tr("Extra");
    case Balance: return tr("Balance");
    case Held: return heldShown_ ? tr("Held") : QVariant();
    default: return {};
    }
}

QStringList ScheduleModel::widthTexts(int column) const
{
    if (lines_.empty())
        return {};
    switch (column) {
    case Number: // the numbers grow down the table: the last is the longest
        for (auto l = lines_.rbegin(); l != lines_.rend(); ++l)
            if (!l->number.isEmpty())
                return {l->number};
        return {};
    case Date: {
        const int lastYear = lines_.back().year;
        if (yearly_)
            return {QString::number(lastYear)};
        QStringList texts{tr("Total %1").arg(lastYear)};
        // Each month's payments in the latest year that has that month: every
        // month name, every length of day there is.
        std::array<int, 13> latest{};
        for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
            if (!l->month)
                continue;
            int& year = latest[std::size_t(l->month)];
            if (year == 0)
                year = l->year;
            if (l->year == year)
                texts << document_.dateText(l->first);
        }
        return texts;
    }
    default: {
        if (column == rateColumn()) {
            const auto highest = std::max_element(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
                return a.rate.value_or(Rate()) < b.rate.value_or(Rate());
            });
            return {rateText(highest->rate.value_or(Rate()))};
        }
        Cents Line::*amount = column == insuranceColumn() ? &Line::premium
                              : column == Payment     ? &Line::payment
                              : column == Principal ? &Line::principal
                              : column == Interest  ? &Line::interest
                              : column == Extra     ? &Line::extra
                                                    : &Line::balance;
        const auto [low, high] = std::minmax_element(lines_.begin(), lines_.end(), [amount](const Line& a, const Line& b) {
            return a.*amount < b.*amount;
        });
        return {money((*low).*amount), money((*high).*amount)};
    }
    }
}

QString ScheduleModel::tabText(QList<int> rows) const
{
    if (rows.isEmpty())
        for (int r = 0; r < rowCount(); ++r)
            rows << r;
    std::sort(rows.begin(), rows.end());
    QStringList header;
    if (yearly_)
        header << tr("First payment") << tr("Last payment");
    for (int c = yearly_ ? Date : Number; c < columnCount(); ++c)
        header << headerData(c, Qt::Horizontal).toString();
    QString text = header.join(u'\t') + u'\n';
    for (const int r : rows) {
        if (r < 0 || std::size_t(r) >= lines_.size() || lines_[std::size_t(r)].subtotal)
            continue;
        const Line& l = lines_[std::size_t(r)];
        const QString date = l.month ? QString::fromStdString(paymentDateText(document_.frequency(), document_.firstDay(), l.first))
                                     : (l.subtotal ? tr("Total %1").arg(l.year) : QString::number(l.year));
        const QStringList number = yearly_ ? QStringList{QString::number(l.first), QString::number(l.last)}
                                           : QStringList{l.number};
        QStringList fields = number + QStringList{date, plain(l.payment), plain(l.principal), plain(l.interest),
                                                  plain(l.extra), plain(l.balance)};
        if (heldShown_)
            fields << plain(l.held);
        if (insuranceShown_)
            fields << plain(l.premium);
        if (rateShown_)
            fields << (l.rate ? localText(*l.rate, document_.regional()) : QString());
        text += fields.join(u'\t') + u'\n';
    }
    return text;
}

