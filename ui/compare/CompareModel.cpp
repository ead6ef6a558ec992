#include "CompareModel.h"

#include "MoneyText.h"
#include "Schedule.h"

#include <QDate>
#include <QFont>
#include <QLocale>

using namespace std::chrono;

QString sentenceMonth(year_month month)
{
    // English month names in English sentences, whatever the locale.
    return QLocale::c().toString(QDate(int(month.year()), int(unsigned(month.month())), 1), QStringLiteral("MMMM yyyy"));
}

CompareModel::CompareModel(QObject* parent) : QAbstractTableModel(parent) {}

void CompareModel::setComparison(const QStringList& names, const OfferComparisonInput& input,
                                 const OfferComparison& comparison, Cents escrow, year_month first,
                                 const RegionalSettings& regional)
{
    // The same offers with new figures (a keystroke in a field): the view keeps
    // its place and selection.
    const bool sameShape = !names_.isEmpty() && names.size() == names_.size();
    if (!sameShape)
        beginResetModel();
    names_ = names;
    input_ = input;
    comparison_ = comparison;
    escrow_ = escrow;
    first_ = first;
    regional_ = regional;
    if (!sameShape) {
        endResetModel();
        return;
    }
    emit dataChanged(index(0, 0), index(RowCount - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit headerDataChanged(Qt::Vertical, 0, RowCount - 1);
}

void CompareModel::clear()
{
    beginResetModel();
    names_.clear();
    input_ = {};
    comparison_ = {};
    endResetModel();
}

int CompareModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || names_.isEmpty() ? 0 : RowCount;
}

int CompareModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QString CompareModel::money(Cents amount, bool plain) const
{
    if (!plain)
        return QString::fromStdString(curCents(amount, regional_));
    return fixed(amount, 2);
}

QString CompareModel::fixed(std::int64_t value, int decimals) const
{
    return QString::fromStdString(fixedText(value, decimals)).replace(u'.', QString::fromStdString(regional_.decimalSeparator));
}

QString CompareModel::text(int row, int offer, bool plain) const
{
    const LoanOffer& o = input_.offers[std::size_t(offer)];
    const OfferFigures& f = comparison_.offers[std::size_t(offer)];
    const QString percent = plain ? QString() : QStringLiteral(" %");
    switch (row) {
    case Loan: return money(o.loan, plain);
    case Rate: return fixed(o.rate, 4) + percent;
    case Term: return plain ? QString::number(o.years) : tr("%1 years (%2 payments)").arg(o.years).arg(f.months);
    case Points: return fixed(o.points, 3) + percent;
    case PointsCost: return money(f.pointsCost, plain);
    case Fees: return money(o.fees, plain);
    case UpfrontCost: return money(f.upfrontCost, plain);
    case AmountFinanced: return money(f.amountFinanced, plain);
    case Payment: return money(f.payment, plain);
    case Premium: return money(f.premium, plain);
    case Premiums:
        if (plain || f.premiums == 0)
            return QString::number(f.premiums);
        return tr("%1 (the last with payment %2)").arg(f.premiums).arg(f.lastPremiumMonth);
    case MonthlyTotal: return money(f.payment + (f.premiums > 0 ? f.premium : 0) + escrow_, plain);
    case Apr: return fixed(f.apr, 3) + percent;
    case FinanceCharge: return money(f.financeCharge, plain);
    case TotalOfPayments: return money(f.totalOfPayments, plain);
    case TotalInterest: return money(f.totalInterest, plain);
    case TotalInterestPercentage: return fixed(f.totalInterestPercentage, 3) + percent;
    case CostAtHorizon:
        return money(f.costAtHorizon, plain) + (!plain && offer == comparison_.cheapest ? tr(" (lowest)") : QString());
    case PrincipalAtHorizon: return money(f.principalAtHorizon, plain);
    case BreakEven:
        if (f.isBase)
            return plain ? QString() : tr("base: lowest upfront cost");
        if (!f.breakEven)
            return tr("never");
        if (plain)
            return QString::number(*f.breakEven);
        return (*f.breakEven == 1 ? tr("1 month (%1)") : tr("%1 months (%2)").arg(*f.breakEven))
            .arg(sentenceMonth(first_ + months(*f.breakEven - 1)));
    default: return {};
    }
}

QVariant CompareModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column(), false);
    case Qt::AccessibleTextRole:
        return withoutIsolates(text(index.row(), index.column(), false));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if ((index.row() == CostAtHorizon && index.column() == comparison_.cheapest) || index.row() == Apr) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < names_.size() ? names_[section] : QVariant();
    const int kept = input_.yearsKept;
    switch (section) {
    case Loan: return tr("Loan amount");
    case Rate: return tr("Interest rate");
    case Term: return tr("Term");
    case Points: return tr("Discount points");
    case PointsCost: return tr("Cost of the points");
    case Fees: return tr("Lender fees");
    case UpfrontCost: return tr("Upfront cost");
    case AmountFinanced: return tr("Amount financed");
    case Payment: return tr("Monthly payment");
    case Premium: return tr("Mortgage insurance a month");
    case Premiums: return tr("Insurance premiums paid");
    case MonthlyTotal: return tr("First month with taxes and insurance");
    case Apr: return tr("APR");
    case FinanceCharge: return tr("Finance charge");
    case TotalOfPayments: return tr("Total of payments");
    case TotalInterest: return tr("Total interest");
    case TotalInterestPercentage: return tr("Total interest percentage");
    case CostAtHorizon: return kept == 1 ? tr("Cost in 1 year") : tr("Cost in %1 years").arg(kept);
    case PrincipalAtHorizon: return kept == 1 ? tr("Principal paid in 1 year") : tr("Principal paid in %1 years").arg(kept);
    case BreakEven: return tr("Break-even");
    default: return {};
    }
}

QString CompareModel::tabText() const
{
    QStringList header{tr("Figure")};
    header << names_;
    QString out = header.join(u'\t') + u'\n';
    for (int r = 0; r < rowCount(); ++r) {
        QStringList line{headerData(r, Qt::Vertical).toString()};
        for (int c = 0; c < columnCount(); ++c)
            line << text(r, c, true);
        out += line.join(u'\t') + u'\n';
    }
    return out;
}
