#include "AffordSettings.h"

#include "LevelPayment.h"
#include "NumberEncoding.h"
#include "OfferComparison.h"
#include "StoredFixed.h"

namespace {

constexpr const char* kAfford = "Afford";
constexpr std::int64_t kMaxPercentField = 999'999; // "###.###"

// A value with the mask's decimals as the file spells it ("." as decimal
// point), as a count of its smallest units; nothing when it does not read,
// needs more integer positions than the field has, or lies outside lo..hi.
// Values are refused rather than cut here: each is read as its field would
// take it when typed.
std::optional<std::int64_t> fixedValue(const ProfileSnapshot& file, const char* key, const DisplayMask& mask,
                                       std::int64_t lo, std::int64_t hi)
{
    using Rule = StoredFixedRule;
    const std::optional<std::int64_t> value =
        readStoredFixed(file.readString(kAfford, key, ""),
                        {mask, Rule::Spelling::Plain, Rule::Surplus::Refused, Rule::Negative::Read});
    if (!value || *value < lo || *value > hi)
        return std::nullopt;
    return value;
}

std::string optionalText(const std::optional<std::int64_t>& value, int decimals)
{
    return value ? fixedText(*value, decimals) : std::string();
}

} // namespace

AffordChoices LoadAffordChoices(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    constexpr Cents kMaxAmount = 99'999'999'999;
    const auto word = [&](const char* key) { return file.readString(kAfford, key, ""); };
    // A value that is there but does not read takes its default, and is named.
    const auto noted = [&](const char* key, const auto& value) {
        if (!value && unread && !word(key).empty())
            unread->push_back(key);
        return value;
    };
    const auto amount = [&](const char* key) { return noted(key, fixedValue(file, key, kMoneyMask, 0, kMaxAmount)); };
    const auto percent = [&](const char* key, std::int64_t hi) {
        return noted(key, fixedValue(file, key, kPointsMask, 0, hi));
    };

    AffordChoices c;
    c.useBudget = word("Mode") == "Budget";
    c.income = amount("Income").value_or(0);
    c.debts = amount("Debts").value_or(0);
    c.budget = amount("Budget").value_or(0);
    // An empty limit is none; one that does not read keeps its default.
    const auto limit = [&](const char* key, std::optional<std::int64_t> fallback) -> std::optional<std::int64_t> {
        if (!file.contains(kAfford, key))
            return fallback;
        if (word(key).empty())
            return std::nullopt;
        const std::optional<std::int64_t> value = percent(key, kMaxLimitPercent);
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
    c.downInPercent = word("DownKind") == "Percent";
    c.down = amount("Down");
    c.downPercent = percent("DownPercent", kMaxLimitPercent - 1).value_or(c.downPercent);
    c.taxesAsRate = word("TaxKind") == "Rate";
    c.taxes = amount("Taxes");
    c.taxRate = percent("TaxRate", kMaxPercentField).value_or(c.taxRate);
    c.insurance = amount("Insurance");
    c.dues = amount("HOA").value_or(0);
    c.mortgageInsurance = percent("MI", kMaxPercentField).value_or(0);
    return c;
}

std::vector<ProfileEntry> AffordEntries(const AffordChoices& c)
{
    return {
        {kAfford, "Mode", c.useBudget ? "Budget" : "Income"},
        {kAfford, "Income", fixedText(c.income, 2)},
        {kAfford, "Debts", fixedText(c.debts, 2)},
        {kAfford, "Budget", fixedText(c.budget, 2)},
        {kAfford, "HousingLimit", optionalText(c.housingLimit, 3)},
        {kAfford, "TotalLimit", optionalText(c.totalLimit, 3)},
        {kAfford, "Rate", optionalText(c.rate, 4)},
        {kAfford, "Years", c.years ? formatInteger(*c.years) : std::string()},
        {kAfford, "DownKind", c.downInPercent ? "Percent" : "Amount"},
        {kAfford, "Down", optionalText(c.down, 2)},
        {kAfford, "DownPercent", fixedText(c.downPercent, 3)},
        {kAfford, "TaxKind", c.taxesAsRate ? "Rate" : "Amount"},
        {kAfford, "Taxes", optionalText(c.taxes, 2)},
        {kAfford, "TaxRate", fixedText(c.taxRate, 3)},
        {kAfford, "Insurance", optionalText(c.insurance, 2)},
        {kAfford, "HOA", fixedText(c.dues, 2)},
        {kAfford, "MI", fixedText(c.mortgageInsurance, 3)},
    };
}
