#include "ToolWindow.h"

#include "LoanPlan.h"

void ToolWindow::usePlan(LoanPlan& plan)
{
    if (plan_)
        disconnect(plan_, nullptr, this, nullptr);
    plan_ = &plan;
    connect(&plan, &LoanPlan::changed, this, &ToolWindow::showPlan);
    showPlan();
}

LoanPlan* ToolWindow::plan() const
{
    return plan_;
}
