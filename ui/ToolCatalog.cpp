#include "ToolCatalog.h"

#include "AffordSettings.h"
#include "AffordWindow.h"
#include "CompareSettings.h"
#include "CompareWindow.h"
#include "ScheduleSettings.h"
#include "ScheduleWindow.h"

namespace {

ToolWindow* openSchedule(const ToolSetup& s)
{
    auto* window = new ScheduleWindow(LoadScheduleChoices(s.loaded, &s.unread), s.owner);
    window->setOptions(LoadScheduleOptions(s.loaded, &s.unread));
    return window;
}

ToolWindow* openCompare(const ToolSetup& s)
{
    return new CompareWindow(LoadCompareChoices(s.loaded, &s.unread), s.fieldSeparators, s.beeper, s.owner);
}

ToolWindow* openAfford(const ToolSetup& s)
{
    return new AffordWindow(LoadAffordChoices(s.loaded, &s.unread), s.fieldSeparators, s.beeper, s.owner);
}

// clang-format off
// One line per tool. An explicit list, not objects that register themselves:
// the linker drops those from a static library that nothing else refers to.
constexpr ToolEntry kTools[] = {
    {"schedule", "actSchedule", "Amortization &Schedule...", "schedule", " Amortization Schedule ...", Qt::CTRL | Qt::Key_M, "btnSchedule", ScheduleWindow::kHelpContext, &openSchedule},
    {"compare", "actCompare", "C&ompare Offers...", "compare", " Compare Loan Offers ...", Qt::CTRL | Qt::SHIFT | Qt::Key_O, nullptr, CompareWindow::kHelpContext, &openCompare},
    {"afford", "actAfford", "&How Much Can I Afford?", "afford", " How Much Can I Afford? ...", Qt::CTRL | Qt::SHIFT | Qt::Key_A, nullptr, AffordWindow::kHelpContext, &openAfford},
};
// clang-format on

} // namespace

std::span<const ToolEntry> toolCatalog()
{
    return kTools;
}
