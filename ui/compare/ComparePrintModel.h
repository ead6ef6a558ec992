#pragma once

#include "OfferComparison.h"

#include <QAbstractTableModel>

class CompareDocument;
class CompareModel;

// The printed comparison's table: each offer's inputs (loan, rate, term,
// points, fees, loan program, mortgage insurance: a conventional loan's rate
// or the program's annual premium) above its figures, so that a printout
// taken to a lender says which offer each column is. The figures are the
// window's table (CompareModel), row for row. Made for one printout: it
// does not follow later changes.
class ComparePrintModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The inputs' rows: the offers' fields down to the fees, the program, the insurance.
    enum InputRow { LoanRow, RateRow, YearsRow, PointsRow, FeesRow, ProgramRow, InsuranceRow, kInputRows };

    ComparePrintModel(const CompareDocument& document, const CompareModel& figures, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString input(int row, int offer) const;
    // A program's annual premium (FHA's MIP, USDA's fee), of the loan or its average balance a year; 0: none.
    Percent programPremiumRate(const LoanOffer& offer) const;

    const CompareDocument& document_;
    const CompareModel& figures_;
};
