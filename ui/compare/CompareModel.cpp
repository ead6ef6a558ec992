#include "CompareModel.h"

#include "BoldCell.h"
#include "CompareDocument.h"
#include "CompareSentences.h"
#include "EnglishDates.h"
#include "LocalDecimal.h"
#include "Money.h"
#include "MoneyText.h"

#include <QFont>

using namespace std::chrono;

CompareModel::CompareModel(const CompareDocument& document, QObject* parent) : QAbstractTableModel(parent)
{
    connect(&document, &CompareDocument::changed, this, [this, &document] {
        if (!document.hasFigures())
            return clear();
        setComparison(document.names(), document.input(), document.comparison(), document.monthlyEscrow(),
                      document.firstMonth(), document.regional());
    });
}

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
    return localText(amount, regional_);
}

QString CompareModel::text(int row, int offer, bool plain) const
{
    const OfferFigures& f = comparison_.offers[std::size_t(offer)];
    const QString percent = plain ? QString() : QStringLiteral(" %");
    const auto month = [this](int m) { return englishLongMonth(first_ + months(m - 1)); };
    switch (row) {
    case MonthlyPayment: return money(paymentWithInsurance(f), plain);
    case Apr: return localText(f.apr, regional_) + percent;
    case CostAtHorizon:
        return money(f.costAtHorizon, plain) + (!plain && offer == comparison_.cheapest ? tr(" (lowest)") : QString());
    case PaidAtHorizon: return money(f.paidAtHorizon, plain);
    case BreakEven:
        if (f.isBase)
            return plain ? QString() : tr("base: lowest upfront cost");
        if (plain)
            return f.breakEven ? QString::number(*f.breakEven) : tr("never");
        // No extra upfront cost to pay back: say so, as the sentence does.
        if (comparison_.base >= 0 && f.upfrontCost == comparison_.offers[std::size_t(comparison_.base)].upfrontCost) {
            if (!f.breakEven)
                return tr("same upfront cost; never at or below");
            if (*f.breakEven == 1)
                return tr("same upfront cost");
            return tr("same upfront cost; at or below from month %1 (%2)").arg(*f.breakEven).arg(month(*f.breakEven));
        }
        if (!f.breakEven)
            return tr("never");
        return (*f.breakEven == 1 ? tr("1 month (%1)") : tr("%1 months (%2)").arg(*f.breakEven))
            .arg(month(*f.breakEven));
    case AmountFinanced: return money(f.amountFinanced, plain);
    case FinanceCharge: return money(f.financeCharge, plain);
    case TotalOfPayments: return money(f.totalOfPayments, plain);
    case TotalInterestPercentage: return localText(f.totalInterestPercentage, regional_) + percent;
    case Payment: return money(f.payment, plain);
    case Premium:
        if (plain)
            return money(f.premium, plain);
        return f.premiums == 0 ? tr("none") : tr("%1 a month").arg(money(f.premium, plain));
    case Premiums:
        if (plain)
            return QString::number(f.premiums);
        if (f.premiums == 0)
            return tr("none");
        return f.premiums == 1 ? tr("1 premium, in %1").arg(month(f.lastPremiumMonth))
                               : tr("%1 premiums, the last in %2").arg(f.premiums).arg(month(f.lastPremiumMonth));
    case MonthlyTotal: return money(paymentWithInsurance(f) + escrow_, plain);
    case UpfrontCost: return money(f.upfrontCost, plain);
    case PointsCost: return money(f.pointsCost, plain);
    case TotalInterest: return money(f.totalInterest, plain);
    case PrincipalAtHorizon: return money(f.principalAtHorizon, plain);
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
        return boldWhen((index.row() == CostAtHorizon && index.column() == comparison_.cheapest) || index.row() == Apr);
    default:
        return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::FontRole && orientation == Qt::Vertical && section < kDecisionRows)
        return boldWhen(true);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < names_.size() ? names_[section] : QVariant();
    const int kept = input_.yearsKept;
    const QString years = kept == 1 ? tr("1 year") : tr("%1 years").arg(kept);
    switch (section) {
    case MonthlyPayment: return tr("Monthly payment with mortgage insurance");
    case Apr: return tr("APR");
    case CostAtHorizon: return tr("Cost in %1").arg(years);
    case PaidAtHorizon: return tr("Paid in %1").arg(years);
    case BreakEven: return tr("Break-even");
    case AmountFinanced: return tr("Amount financed");
    case FinanceCharge: return tr("Finance charge");
    case TotalOfPayments: return tr("Total of payments");
    case TotalInterestPercentage: return tr("Total interest percentage");
    case Payment: return tr("Principal and interest");
    case Premium: return tr("Mortgage insurance");
    case Premiums: return tr("Mortgage insurance premiums");
    case MonthlyTotal: return tr("First month with taxes and insurance");
    case UpfrontCost: return tr("Upfront cost (points and fees)");
    case PointsCost: return tr("Cost of the points");
    case TotalInterest: return tr("Total interest");
    case PrincipalAtHorizon: return tr("Principal paid in %1").arg(years);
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
