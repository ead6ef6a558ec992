#include "LoanPlan.h"

LoanPlan::LoanPlan(const PlanValues& loaded, QObject* parent) : QObject(parent), values_(loaded)
{
}

void LoanPlan::setValues(const PlanValues& values)
{
    if (values == values_)
        return;
    values_ = values;
    emit changed();
}

void LoanPlan::setProgram(LoanProgram program)
{
    PlanValues v = values_;
    v.program = program;
    setValues(v);
}

void LoanPlan::setMortgageInsurance(Percent rate)
{
    PlanValues v = values_;
    v.mortgageInsurance = rate;
    setValues(v);
}

void LoanPlan::setDues(Cents dues)
{
    PlanValues v = values_;
    v.hoa = dues;
    setValues(v);
}

void LoanPlan::setClosingCosts(Cents costs)
{
    PlanValues v = values_;
    v.closingCosts = costs;
    setValues(v);
}
