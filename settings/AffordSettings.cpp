#include "AffordSettings.h"

#include "ChangedEntries.h"
#include "LevelPayment.h"
#include "NumberEncoding.h"
#include "OfferComparison.h"
#include "ScheduleSettings.h"
#include "DisplayMask.h"
#include "StoredFixed.h"
#include "UnreadKeys.h"

namespace {

constexpr const char* kAfford = "Afford";

// A value as its field shows it (StoredFixedRule), in the unit of the mask's
// decimals; nothing when it does not read or lies outside lo..hi (a negative
// only where lo is one).
template <class Unit>
std::optional<Unit> fixedValue(const ProfileSnapshot& file, const char* key, const DisplayMask& mask, Unit lo, Unit hi)
{
    const std::optional<std::int64_t> units =
        readStoredFixed(file.readString(kAfford, key, ""), {mask, lo < Unit()});
    if (!units || Unit(*units) < lo || Unit(*units) > hi)
        return std::nullopt;
    return Unit(*units);
}

template <class Unit>
std::string optionalText(const std::optional<Unit>& value)
{
    return value ? value->toText() : std::string();
}

} // namespace

AffordChoices LoadAffordChoices(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    const auto word = [&](const char* key) { return file.readString(kAfford, key, ""); };
    // A value that is there but does not read takes its default, and is named.
    const UnreadKeys keys(file, kAfford, unread);
    const auto noted = [&](const char* key, auto value) { return keys.noted(key, value); };
    const auto amount = [&](const char* key) {
        return noted(key, fixedValue(file, key, kMoneyMask, Money(), kMaxAffordAmount));
    };
    const auto percent = [&](const char* key, Percent hi) {
        return noted(key, fixedValue(file, key, kPointsMask, Percent(), hi));
    };

    // A mode or kind reads as one of the two words saved; anything else is the first.
    const auto either = [&](const char* key, const char* first, const char* second) {
        const std::string value = word(key);
        noted(key, value == first || value == second);
        return value == second;
    };

    AffordChoices c;
    c.useBudget = either("Mode", "Income", "Budget");
    c.income = amount("Income").value_or(Money());
    c.debts = amount("Debts").value_or(Money());
    c.budget = amount("Budget").value_or(Money());
    // An empty limit is none; one that does not read keeps its default.
    const auto limit = [&](const char* key, std::optional<Percent> fallback) -> std::optional<Percent> {
        if (!file.contains(kAfford, key))
            return fallback;
        if (word(key).empty())
            return std::nullopt;
        const std::optional<Percent> value = percent(key, kMaxLimitPercent);
        return value ? value : fallback;
    };
    {
        c.housingLimit = limit("HousingLimit", c.housingLimit);
        c.totalLimit = limit("TotalLimit", c.totalLimit);
        if (!c.housingLimit && !c.totalLimit) {
            c.housingLimit = AffordChoices{}.housingLimit;
            c.totalLimit = AffordChoices{}.totalLimit;
        }
    }
    c.rate = noted("Rate", fixedValue(file, "Rate", kRateMask, -kMaxRateMagnitude, kMaxRateMagnitude));
    const std::optional<std::int32_t> years = parseInteger(word("Years"));
    if (noted("Years", years && *years >= kMinAffordYears && *years <= kMaxAffordYears))
        c.years = int(*years);
    c.downInPercent = either("DownKind", "Amount", "Percent");
    c.down = amount("Down");
    c.downPercent = percent("DownPercent", kMaxLimitPercent - Percent(1)).value_or(c.downPercent);
    c.taxesAsRate = either("TaxKind", "Amount", "Rate");
    c.taxes = amount("Taxes");
    c.taxRate = percent("TaxRate", kMaxAffordPercent).value_or(c.taxRate);
    c.insurance = amount("Insurance");
    c.compounding = noted("Compounding", compoundingNamed(word("Compounding"))).value_or(c.compounding);
    c.canada = either("Rules", "US", "Canada");
    c.heating = amount("Heating").value_or(Money());
    c.savings = amount("Savings").value_or(Money());
    c.closingInPercent = either("ClosingKind", "Amount", "Percent");
    c.closingPercent = percent("ClosingPercent", kMaxLimitPercent).value_or(Percent());
    return c;
}

std::vector<ProfileEntry> AffordEntries(const AffordChoices& c)
{
    return {
        {kAfford, "Mode", c.useBudget ? "Budget" : "Income"},
        {kAfford, "Income", c.income.toText()},
        {kAfford, "Debts", c.debts.toText()},
        {kAfford, "Budget", c.budget.toText()},
        {kAfford, "HousingLimit", optionalText(c.housingLimit)},
        {kAfford, "TotalLimit", optionalText(c.totalLimit)},
        {kAfford, "Rate", optionalText(c.rate)},
        {kAfford, "Years", c.years ? formatInteger(*c.years) : std::string()},
        {kAfford, "DownKind", c.downInPercent ? "Percent" : "Amount"},
        {kAfford, "Down", optionalText(c.down)},
        {kAfford, "DownPercent", c.downPercent.toText()},
        {kAfford, "TaxKind", c.taxesAsRate ? "Rate" : "Amount"},
        {kAfford, "Taxes", optionalText(c.taxes)},
        {kAfford, "TaxRate", c.taxRate.toText()},
        {kAfford, "Insurance", optionalText(c.insurance)},
        {kAfford, "Compounding", compoundingName(c.compounding)},
        {kAfford, "Rules", c.canada ? "Canada" : "US"},
        {kAfford, "Heating", c.heating.toText()},
        {kAfford, "Savings", c.savings.toText()},
        {kAfford, "ClosingKind", c.closingInPercent ? "Percent" : "Amount"},
        {kAfford, "ClosingPercent", c.closingPercent.toText()},
    };
}

std::vector<ProfileEntry> AffordEntriesToSave(const ProfileSnapshot& loaded, const AffordChoices& choices)
{
    return changedEntries(AffordEntries(LoadAffordChoices(loaded)), AffordEntries(choices));
}
