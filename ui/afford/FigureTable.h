#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// A breakdown as a table for a window and its printed report: one row per
// figure, its name and its amount as text, totals in bold.
class FigureTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FigureColumn, AmountColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    struct Row {
        QString figure, amount;
        bool total = false;
    };
    QList<Row> rows_;
};
