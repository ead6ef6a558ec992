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
    setField(&PlanValues::program, program);
}

void LoanPlan::setMortgageInsurance(Percent rate)
{
    setField(&PlanValues::mortgageInsurance, rate);
}

void LoanPlan::setDues(Cents dues)
{
    setField(&PlanValues::hoa, dues);
}

void LoanPlan::setClosingCosts(Cents costs)
{
    setField(&PlanValues::closingCosts, costs);
}

void LoanPlan::setAppraisedValue(std::optional<Cents> value)
{
    setField(&PlanValues::value, value);
}
