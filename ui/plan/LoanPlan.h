#pragma once

#include "PlanSettings.h"

#include <QObject>

// The plan every tool window shares, owned by the main window: the facts of
// the buyer's loan the worksheet has no field for (program, mortgage
// insurance, dues, value, closing costs). What one window sets, the others
// hear at once; the main window saves it at exit.
class LoanPlan : public QObject {
    Q_OBJECT
public:
    explicit LoanPlan(const PlanValues& loaded, QObject* parent = nullptr);

    const PlanValues& values() const { return values_; }
    // `changed` when they differ from the plan's.
    void setValues(const PlanValues& values);
    void setProgram(LoanProgram program);
    void setMortgageInsurance(Percent rate);
    void setDues(Cents dues);
    void setClosingCosts(Cents costs);
    // The appraised value below the price; none: the home is worth its price.
    void setAppraisedValue(std::optional<Cents> value);

signals:
    void changed();

private:
    template <typename T>
    void setField(T PlanValues::*field, T value)
    {
        PlanValues v = values_;
        v.*field = value;
        setValues(v);
    }

    PlanValues values_;
};
