#pragma once

#include <QAbstractTableModel>

class CompareDocument;
class CompareModel;

// The printed comparison's table: each offer's inputs (loan, rate, term,
// points, fees, mortgage insurance) above its figures, so that a printout
// taken to a lender says which offer each column is. The figures are the
// window's table (CompareModel), row for row. Made for one printout: it
// does not follow later changes.
class ComparePrintModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kInputRows = 6;

    ComparePrintModel(const CompareDocument& document, const CompareModel& figures, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString input(int row, int offer) const;

    const CompareDocument& document_;
    const CompareModel& figures_;
};
