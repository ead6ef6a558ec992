#pragma once

#include "CanadianAffordability.h"
#include "FigureTable.h"

#include <QString>

#include <string>

class AffordDocument;

// The afford window's Canadian answer ("Canada: CMHC insured, stress test"):
// the highest price under GDS and TDS at the qualifying rate, its breakdown as
// a table that names what stops the price (GDS, TDS, the minimum
// down payment, the insured-price cap or the insured amortization), and the sentences; the amounts spelled
// as the window's document spells them.
class CanadianAfford : public FigureTable {
    Q_OBJECT
public:
    explicit CanadianAfford(const AffordDocument& formats, QObject* parent = nullptr);

    void setInput(const CanadianAffordInput& input);
    const CanadianAffordInput& input() const { return input_; }
    const CanadianAffordability& answer() const { return answer_; }

    QString sentence() const;
    QString inputsText() const;
    std::string csv() const;

public slots:
    void rebuild();

private:
    QString limitName() const;
    QString limitClause() const;

    const AffordDocument& formats_;
    CanadianAffordInput input_;
    CanadianAffordability answer_;
    bool computed_ = false;
};
