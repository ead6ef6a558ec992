#pragma once

#include "BidiIsolate.h"
#include "OfferComparison.h"
#include "RegionalSettings.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <chrono>

class CompareDocument;

// The offers' figures as a table: one column per offer, one row per figure,
// money in the user's currency format, to the cent. The rows come in the
// order a buyer decides by: what is paid each month, the APR, the cost and
// the money paid over the years kept, the break-even; then the disclosure's
// own figures; then the rest. The inputs above the table are not repeated.
class CompareModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Row {
        // What a buyer decides by.
        MonthlyPayment, Apr, CostAtHorizon, PaidAtHorizon, BreakEven,
        // The disclosure's figures.
        AmountFinanced, FinanceCharge, TotalOfPayments, TotalInterestPercentage,
        // The rest.
        Payment, Premium, Premiums, MonthlyTotal, UpfrontCost, PointsCost, TotalInterest, PrincipalAtHorizon,
        RowCount
    };
    static constexpr int kDecisionRows = BreakEven + 1;

    // Shows the document's figures, and again whenever it changes.
    explicit CompareModel(const CompareDocument& document, QObject* parent = nullptr);

    // `comparison` must be ok(); `escrow` is the monthly taxes and insurance.
    void setComparison(const QStringList& names, const OfferComparisonInput& input,
                       const OfferComparison& comparison, Cents escrow, std::chrono::year_month first,
                       const RegionalSettings& regional);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The whole table for a spreadsheet: the figure names down the first
    // column, plain numbers (no symbol or grouping, the user's decimal
    // separator), tab-separated.
    QString tabText() const;

private:
    QString text(int row, int offer, bool plain) const;
    QString money(Cents amount, bool plain) const;

    QStringList names_;
    OfferComparisonInput input_;
    OfferComparison comparison_;
    Cents escrow_{};
    std::chrono::year_month first_{std::chrono::year(2000), std::chrono::January};
    RegionalSettings regional_;
};
