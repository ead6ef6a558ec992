#pragma once

#include "LoanProgram.h"
#include "Money.h"

#include <QString>

#include <optional>
#include <string>

// The loan program options as the jobs take them. Each throws UsageError
// naming the option when the text is not a value of its kind.

// One of conventional, fha, va, va-subsequent, va-exempt, usda.
LoanProgram programNamed(const QString& text, const QString& what);
// A yearly percent with up to three decimals, 0 to 999.999.
Percent percentOption(const QString& text, const QString& what);
// The options' list of the program names ("conventional, fha, ...").
QString programNames();

// The help's sentence on how the programs' costs are worked out.
QString programRulesNote();

// Names on standard error a saved plan's value that did not read and is used with its default.
void noteUnreadPlanValue(const std::string& key);
