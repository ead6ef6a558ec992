#pragma once

#include "DisplayMask.h"

#include <cstddef>
#include <cstdint>

// The inputs of "How Much Can I Afford?", each declared once: the table drives
// the window's fields, the document's values, the [Afford] keys the note on
// unread saved values names, and which inputs follow the worksheet.
enum class AffordInputId {
    IncomeInput, DebtsInput, BudgetInput, HousingLimitInput, TotalLimitInput, RateInput, YearsInput,
    DownInput, DownPercentInput, TaxesInput, TaxRateInput, InsuranceInput, DuesInput, InsurancePercentInput,
    HeatingInput, SavingsInput, ClosingInput, ClosingPercentInput, Count
};

struct AffordField {
    AffordInputId input;
    const char* key;           // in [Afford]; none for the dues, mortgage insurance and closing costs, the plan's ([Plan])
    const char* objectName;    // of its field
    // What the window labels it with, its mnemonic marked (AffordWindow's
    // translation context); a percent of the price shares its amount's label.
    const char* caption;
    const char* accessibleName;
    DisplayMask mask;          // kMoneyMask: a Money; kPointsMask: a Percent; kRateMask: a Rate; kYearsMask: years
    std::int64_t byDefault;    // in units of the mask's last decimal, as LoadAffordChoices gives it when absent
    bool followsWorksheet;     // until the user sets it here
    AffordInputId amount;      // a percent of the price: the amount it stands for; else itself
};

inline constexpr std::size_t kAffordInputs = std::size_t(AffordInputId::Count);

const AffordField& affordField(AffordInputId input);
// The input that gives `amount` (the down payment, taxes or closing costs) as a percent of the price.
AffordInputId percentOfPrice(AffordInputId amount);
