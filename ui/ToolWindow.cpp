#include "ToolWindow.h"

#include "LoanPlan.h"

#include <QLabel>
#include <QPushButton>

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

QLabel* ToolWindow::makeLineLabel(const char* objectName)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* ToolWindow::makeFollowButton(const char* objectName, const QString& tip)
{
    auto* button = new QPushButton(tr("Follow the wor&ksheet"));
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tip);
    connect(button, &QPushButton::clicked, this, &ToolWindow::followWorksheetAgain);
    return button;
}
