#pragma once

#include "LoanProgram.h"
#include "Money.h"

#include <QString>

#include <optional>
#include <string>

// The loan program options as the jobs take them. Each throws UsageError
// naming the option when the text is not a value of its kind.

// One of conventional, fha, va, va-subsequent, va-exempt, usda, in any case ("FHA").
LoanProgram programNamed(const QString& text, const QString& what);
// The program `text` names in any case; none when it names none.
std::optional<LoanProgram> programCalled(const QString& text);
// A yearly percent with up to three decimals, 0 to 999.999. `orElse` ends
// the message with what else the option takes (" or a program: ...").
Percent percentOption(const QString& text, const QString& what, const QString& orElse = {});
// The options' list of the program names ("conventional, fha, ..."), or of
// the programs other than a conventional loan ("fha, va, ...").
QString programNames(bool withConventional = true);

// The help's sentence on how the programs' costs are worked out.
QString programRulesNote();

// Names on standard error a saved plan's value that did not read and is used with its default.
void noteUnreadPlanValue(const std::string& key);
