#pragma once

#include <QAbstractTableModel>

class AffordDocument;

// The answer's breakdown as a table for the window and the printed report:
// one row per figure, its name and its amount in the user's currency format.
// Empty while no price fits.
class AffordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FigureColumn, AmountColumn, ColumnCount };

    explicit AffordModel(const AffordDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString figure, amount;
        bool total = false;
    };
    void rebuild();

    const AffordDocument& document_;
    QList<Row> rows_;
};
