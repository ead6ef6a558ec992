#include "PlanSettings.h"

#include "ChangedEntries.h"
#include "DisplayMask.h"
#include "OfferComparison.h"
#include "StoredFixed.h"
#include "UnreadKeys.h"


namespace {

constexpr const char* kPlan = "Plan";

// A value as its field shows it (StoredFixedRule); no negative.
template <class Unit>
std::optional<Unit> fixedValue(const ProfileSnapshot& file, const char* key, const DisplayMask& mask)
{
    const std::optional<std::int64_t> units = readStoredFixed(file.readString(kPlan, key, ""), {mask});
    if (!units)
        return std::nullopt;
    return Unit(*units);
}

} // namespace

PlanValues LoadPlan(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    const UnreadKeys keys(file, kPlan, unread);
    PlanValues plan;
    plan.program = keys.noted("Program", programFromKey(file.readString(kPlan, "Program", "")))
                       .value_or(LoanProgram::Conventional);
    plan.mortgageInsurance =
        keys.noted("MortgageInsurance", fixedValue<Percent>(file, "MortgageInsurance", kPointsMask)).value_or(Percent());
    plan.hoa = keys.noted("HOA", fixedValue<Cents>(file, "HOA", kMoneyMask)).value_or(Money());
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
