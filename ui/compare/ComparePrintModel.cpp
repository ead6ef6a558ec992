#include "ComparePrintModel.h"

#include "BidiIsolate.h"
#include "CompareDocument.h"
#include "CompareModel.h"
#include "LoanProgram.h"
#include "LocalDecimal.h"
#include "MoneyText.h"
#include "SavedValuesNote.h"

#include <QFont>

ComparePrintModel::ComparePrintModel(const CompareDocument& document, const CompareModel& figures, QObject* parent)
    : QAbstractTableModel(parent), document_(document), figures_(figures)
{
}

int ComparePrintModel::rowCount(const QModelIndex& parent) const
{
    const int figures = figures_.rowCount();
    return parent.isValid() || figures == 0 ? 0 : kInputRows + figures;
}

int ComparePrintModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : figures_.columnCount();
}

Percent ComparePrintModel::programPremiumRate(const LoanOffer& offer) const
{
    // The program's table by the offer's base loan, the home value and the term.
    ProgramLoan loan;
    loan.program = offer.program.value_or(LoanProgram::Conventional);
    loan.baseLoan = offer.loan;
    loan.value = document_.input().homeValue;
    loan.rate = offer.rate;
    loan.months = offer.years * 12;
    return programCosts(loan).annualRate;
}

QString ComparePrintModel::input(int row, int offer) const
{
    const std::vector<LoanOffer>& offers = document_.input().offers;
    if (offer < 0 || std::size_t(offer) >= offers.size())
        return {};
    const LoanOffer& o = offers[std::size_t(offer)];
    const RegionalSettings& regional = document_.regional();
    const auto money = [&](Cents c) { return QString::fromStdString(curCents(c, regional)); };
    const QString percent = QStringLiteral("\u00a0%");
    switch (row) {
    case LoanRow: return money(o.loan);
    case RateRow: return localText(o.rate, regional) + percent;
    case YearsRow: return o.years == 1 ? tr("1 year") : tr("%1 years").arg(o.years);
    case PointsRow: return localText(o.points, regional) + percent;
    case FeesRow: return money(o.fees);
    case ProgramRow: return QString::fromLatin1(programTitle(o.program.value_or(LoanProgram::Conventional)));
    case InsuranceRow: {
        const Percent rate = o.program ? programPremiumRate(o) : o.mortgageInsurance;
        return rate == Percent() ? tr("none") : localText(rate, regional) + percent;
    }
    default: return {};
    }
}

QVariant ComparePrintModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (index.row() >= kInputRows)
        return figures_.data(figures_.index(index.row() - kInputRows, index.column()), role);
    switch (role) {
    case Qt::DisplayRole: return input(index.row(), index.column());
    case Qt::AccessibleTextRole: return withoutIsolates(input(index.row(), index.column()));
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ComparePrintModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return figures_.headerData(section, orientation, role);
    if (section >= kInputRows)
        return figures_.headerData(section - kInputRows, orientation, role);
    if (section < 0 || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // The fields' own captions, as the window labels them.
    switch (section) {
    case ProgramRow: return tr("Loan program");
    case InsuranceRow: return plainCaption(CompareDocument::caption(CompareDocument::InsuranceInput));
    default: return plainCaption(CompareDocument::caption(CompareDocument::Input(section)));
    }
}
