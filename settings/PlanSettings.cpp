#include "PlanSettings.h"

#include "ChangedEntries.h"
#include "DisplayMask.h"
#include "OfferComparison.h"
#include "StoredFixed.h"
#include "UnreadKeys.h"


namespace {

constexpr const char* kPlan = "Plan";
// Files from before the shared plan kept the afford window's dues and
// mortgage insurance here, as HOA and MI.
constexpr const char* kAfford = "Afford";

// A value as its field shows it (StoredFixedRule); no negative.
template <class Unit>
std::optional<Unit> fixedValue(const ProfileSnapshot& file, const char* key, const DisplayMask& mask,
                               const char* section = kPlan)
{
    const std::optional<std::int64_t> units = readStoredFixed(file.readString(section, key, ""), {mask});
    if (!units)
        return std::nullopt;
    return Unit(*units);
}

// The plan's value of `key`, or where [Plan] has none the afford window's
// earlier one (`afford`), so that a buyer's dues and insurance typed before
// the plan existed stay; neither: `byDefault`.
template <class Unit>
Unit planOrAfford(const ProfileSnapshot& file, const UnreadKeys& keys, const char* key, const char* afford,
                  const DisplayMask& mask, Unit byDefault)
{
    if (file.readString(kPlan, key, "").empty())
        return fixedValue<Unit>(file, afford, mask, kAfford).value_or(byDefault);
    return keys.noted(key, fixedValue<Unit>(file, key, mask)).value_or(byDefault);
}

} // namespace

PlanValues LoadPlan(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    const UnreadKeys keys(file, kPlan, unread);
    PlanValues plan;
    plan.program = keys.noted("Program", programFromKey(file.readString(kPlan, "Program", "")))
                       .value_or(LoanProgram::Conventional);
    plan.mortgageInsurance = planOrAfford(file, keys, "MortgageInsurance", "MI", kPointsMask, Percent());
    plan.hoa = planOrAfford<Cents>(file, keys, "HOA", "HOA", kMoneyMask, Money());
    plan.value = keys.noted("Value", fixedValue<Cents>(file, "Value", kMoneyMask));
    if (plan.value && *plan.value == Money())
        plan.value.reset(); // 0 is no value of its own
    plan.closingCosts = keys.noted("ClosingCosts", fixedValue<Cents>(file, "ClosingCosts", kMoneyMask)).value_or(Money());
    return plan;
}

std::vector<ProfileEntry> PlanTexts(const PlanValues& plan)
{
    return {
        {kPlan, "Program", programKey(plan.program)},
        {kPlan, "MortgageInsurance", plan.mortgageInsurance.toText()},
        {kPlan, "HOA", plan.hoa.toText()},
        {kPlan, "Value", plan.value ? plan.value->toText() : std::string()},
        {kPlan, "ClosingCosts", plan.closingCosts.toText()},
    };
}

std::vector<ProfileEntry> PlanEntries(const ProfileSnapshot& loaded, const PlanValues& plan)
{
    return changedEntries(PlanTexts(LoadPlan(loaded)), PlanTexts(plan));
}

Cents originalValue(const PlanValues& plan, Cents price)
{
    return plan.value && *plan.value < price ? *plan.value : price;
}
