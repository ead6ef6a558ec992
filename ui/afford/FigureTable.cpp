#include "FigureTable.h"

#include "BidiIsolate.h"
#include "BoldCell.h"

#include <QFont>

int FigureTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int FigureTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FigureTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == FigureColumn ? row.figure : row.amount;
    case Qt::AccessibleTextRole: // read without the marks that keep amounts in order on screen
        return withoutIsolates(index.column() == FigureColumn ? row.figure : row.amount);
    case Qt::TextAlignmentRole:
        return index.column() == AmountColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        return boldWhen(row.total);
    default:
        return {};
    }
}

QVariant FigureTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A row is known to a screen reader by its figure's name (the header itself is not shown).
    if (orientation == Qt::Vertical && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return section >= 0 && section < rows_.size() ? QVariant(withoutIsolates(rows_[section].figure)) : QVariant();
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return section == FigureColumn ? tr("Figure") : tr("Amount");
}
