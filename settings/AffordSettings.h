#pragma once

#include "Affordability.h"
#include "ProfileFile.h"

#include <optional>
#include <string>
#include <vector>

// The choices of the affordability window, kept in a section [Afford] of the
// settings file beside the worksheet. A rate, term, down payment, taxes or
// insurance never set in the window is stored empty: it follows the worksheet
// as last worked out. The dues, mortgage insurance, program and closing costs
// the window shows are the plan's, kept in [Plan] (PlanSettings), not here; an
// earlier build's HOA and MI here are left as they are and not read.
//   Mode=Income|Budget, Income, Debts, Budget, HousingLimit, TotalLimit (empty: no limit),
//   Rate, Years, DownKind=Amount|Percent, Down, DownPercent, TaxKind=Amount|Rate, Taxes,
//   TaxRate, Insurance, Compounding (the schedule's names), Rules=US|Canada
//   (Canada: qualified under the Canadian rules, HousingLimit and TotalLimit then
//   GDS and TDS, the plan's dues the condo fees), Heating (a month),
//   Savings (the cash for the down payment and closing; 0: no cash limit),
//   ClosingKind=Amount|Percent, ClosingPercent (of the price; the amount is the plan's ClosingCosts)
// Amounts have "." as decimal point and two decimals, the rate four, percents three.

struct AffordChoices {
    bool useBudget = false;
    Cents income{};                          // gross, a year
    Cents debts{};                           // a month
    Cents budget{};                          // a month
    std::optional<Percent> housingLimit = Percent(28'000);
    std::optional<Percent> totalLimit = Percent(36'000);
    std::optional<Rate> rate;                // none: the worksheet's
    std::optional<int> years;                // none: the worksheet's
    bool downInPercent = false;
    std::optional<Cents> down;               // none: the worksheet's
    Percent downPercent{20'000};
    bool taxesAsRate = false;
    std::optional<Cents> taxes;              // none: the worksheet's
    Percent taxRate{1'000};
    std::optional<Cents> insurance;          // none: the worksheet's
    Compounding compounding = Compounding::WithEachPayment;
    bool canada = false;                     // the Canadian rules
    Cents heating{};                         // a month, under the Canadian rules
    Cents savings{};                         // 0: no limit on the cash to close
    bool closingInPercent = false;
    Percent closingPercent{};                // of the price
    bool operator==(const AffordChoices&) const = default;
};

// Reads [Afford]; the defaults where it is absent. A value that does not read
// or is out of its range takes its default (both limits none: the rule of thumb);
// a mode or kind reads only as one of its two words, as saved.
// Numbers read as their fields show them (StoredFixedRule); only the rate
// takes a negative. When `unread` is given, it gets the key of each value
// that is there, not empty, and took its default.
AffordChoices LoadAffordChoices(const ProfileSnapshot& file, std::vector<std::string>* unread = nullptr);

// Every [Afford] entry, to be saved with the worksheet in one replacement.
std::vector<ProfileEntry> AffordEntries(const AffordChoices& choices);
// The entries to save of a window that was used: those that differ from what
// the file as loaded gives (changedEntries).
std::vector<ProfileEntry> AffordEntriesToSave(const ProfileSnapshot& loaded, const AffordChoices& choices);
