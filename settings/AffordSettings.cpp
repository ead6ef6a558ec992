#include "AffordSettings.h"

#include "FieldText.h"
#include "LevelPayment.h"
#include "NumberEncoding.h"
#include "OfferComparison.h"

namespace {

constexpr const char* kAfford = "Afford";

// A value as the file spells it ("." as decimal point) through its field's
// mask, in the unit of the mask's decimals; nothing when it does not read or
// lies outside lo..hi.
template <class Unit>
std::optional<Unit> fixedValue(const ProfileSnapshot& file, const char* key, const DisplayMask& mask, Unit lo, Unit hi)
{
    const std::optional<std::int64_t> units = valueAsTyped(file.readString(kAfford, key, ""), mask);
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

AffordChoices LoadAffordChoices(const ProfileSnapshot& file)
{
    constexpr Cents kMaxAmount{99'999'999'999};
    const auto amount = [&](const char* key) { return fixedValue(file, key, kMoneyMask, Money(), kMaxAmount); };
    const auto percent = [&](const char* key, Percent hi) { return fixedValue(file, key, kPointsMask, Percent(), hi); };
    const auto word = [&](const char* key) { return file.readString(kAfford, key, ""); };

    AffordChoices c;
    c.useBudget = word("Mode") == "Budget";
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
    c.rate = fixedValue(file, "Rate", kRateMask, -kMaxRateMagnitude, kMaxRateMagnitude);
    if (const std::optional<std::int32_t> years = parseInteger(word("Years"));
        years && *years >= kMinAffordYears && *years <= kMaxAffordYears)
        c.years = int(*years);
    c.downInPercent = word("DownKind") == "Percent";
    c.down = amount("Down");
    c.downPercent = percent("DownPercent", kMaxLimitPercent - Percent(1)).value_or(c.downPercent);
    c.taxesAsRate = word("TaxKind") == "Rate";
    c.taxes = amount("Taxes");
    c.taxRate = percent("TaxRate", kMaxPercentField).value_or(c.taxRate);
    c.insurance = amount("Insurance");
    c.dues = amount("HOA").value_or(Money());
    c.mortgageInsurance = percent("MI", kMaxPercentField).value_or(Percent());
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
        {kAfford, "HOA", c.dues.toText()},
        {kAfford, "MI", c.mortgageInsurance.toText()},
    };
}
