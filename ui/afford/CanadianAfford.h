#pragma once

#include "CanadianAffordability.h"

#include <QAbstractTableModel>
#include <QString>

#include <string>

class AffordDocument;

// The afford window's Canadian answer ("Canada: CMHC insured, stress test"):
// the highest price under GDS and TDS at the qualifying rate, its breakdown as
// a table that names the binding ratio, and the sentences; the amounts spelled
// as the window's document spells them.
class CanadianAfford : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FigureColumn, AmountColumn, ColumnCount };

    explicit CanadianAfford(const AffordDocument& formats, QObject* parent = nullptr);

    void setInput(const CanadianAffordInput& input);
    const CanadianAffordInput& input() const { return input_; }
    const CanadianAffordability& answer() const { return answer_; }

    QString sentence() const;
    QString inputsText() const;
    std::string csv() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void rebuild();

private:
    struct Row {
        QString figure, amount;
        bool total = false;
    };
    QString bindingName() const;

    const AffordDocument& formats_;
    CanadianAffordInput input_;
    CanadianAffordability answer_;
    bool computed_ = false;
    QList<Row> rows_;
};
