#include "LoanProgram.h"

#include "LevelPayment.h"
#include "Schedule.h"
#include "WideCents.h"

#include <algorithm>

namespace {

struct Names {
    LoanProgram program;
    const char *key, *option, *title;
};
constexpr Names kNames[] = {
    {LoanProgram::Conventional, "Conventional", "conventional", "Conventional"},
    {LoanProgram::Fha, "FHA", "fha", "FHA"},
    {LoanProgram::Va, "VA", "va", "VA, first use"},
    {LoanProgram::VaSubsequent, "VASubsequent", "va-subsequent", "VA, subsequent use"},
    {LoanProgram::VaExempt, "VAExempt", "va-exempt", "VA, exempt"},
    {LoanProgram::Usda, "USDA", "usda", "USDA"},
};

const Names& namesOf(LoanProgram program)
{
    for (const Names& n : kNames)
        if (n.program == program)
            return n;
    return kNames[0];
}

constexpr Wide kPercentScale = 100'000; // Percent units in one whole
constexpr Cents kFhaHighBalance{72'620'000}; // 726,200.00: the table's base-loan line
constexpr Percent kFhaUpfront{1'750};
constexpr Percent kUsdaUpfront{1'000};
constexpr Percent kUsdaAnnual{350};
constexpr int kFhaElevenYears = 132;

// base / value at or below `percent` (whole percent).
bool ltvAtMost(Cents base, Cents value, int percent)
{
    return Wide(base.units()) * 100 <= Wide(value.units()) * percent;
}

// Monthly premiums of each year's average of twelve balances before the
// year's payments: cent(cent(sum x rate / 12) [/ (1 + financed)] / 12).
std::optional<std::vector<Cents>> averageBalancePremiums(const std::vector<Wide>& balances, Percent annualRate,
                                                         Percent financedUpfront, int paidMonths)
{
    const int months = static_cast<int>(balances.size());
    std::vector<Cents> premiums(static_cast<std::size_t>(months));
    for (int yearStart = 0; yearStart < std::min(months, paidMonths); yearStart += 12) {
        Wide sum = 0;
        const int yearEnd = std::min(yearStart + 12, months);
        for (int m = yearStart; m < yearEnd; ++m)
            sum += balances[static_cast<std::size_t>(m)];
        Wide annual = roundedQuotient(sum * annualRate.units(), 12 * kPercentScale);
        if (financedUpfront.units() != 0)
            annual = roundedQuotient(annual * kPercentScale, kPercentScale + financedUpfront.units());
        const Wide monthly = roundedQuotient(annual, 12);
        if (!fits(monthly))
            return std::nullopt;
        for (int m = yearStart; m < yearEnd && m < paidMonths; ++m)
            premiums[static_cast<std::size_t>(m)] = moneyOf(monthly);
    }
    return premiums;
}

// The program one of the names spells.
std::optional<LoanProgram> programSpelled(std::string_view text, const char* Names::*spelling)
{
    for (const Names& n : kNames)
        if (text == n.*spelling)
            return n.program;
    return std::nullopt;
}

ProgramCosts failed(ProgramStatus status)
{
    ProgramCosts costs;
    costs.status = status;
    return costs;
}

} // namespace

const char* programKey(LoanProgram program)
{
    return namesOf(program).key;
}

std::optional<LoanProgram> programFromKey(std::string_view key)
{
    return programSpelled(key, &Names::key);
}

const char* programOption(LoanProgram program)
{
    return namesOf(program).option;
}

std::optional<LoanProgram> programFromOption(std::string_view option)
{
    return programSpelled(option, &Names::option);
}

const char* programTitle(LoanProgram program)
{
    return namesOf(program).title;
}

Percent minimumDownPayment(LoanProgram program)
{
    return program == LoanProgram::Fha ? Percent(3'500) : Percent(0);
}

bool chargesPrivateInsurance(Cents loan, Cents value)
{
    return Wide(loan.units()) * 100 > Wide(value.units()) * 80;
}

PrivateInsurance privateInsurance(const Schedule& schedule, Cents loan, Cents value, Cents premium, int months)
{
    PrivateInsurance insurance;
    insurance.premiums.assign(static_cast<std::size_t>(std::max(months, 0)), Cents());
    const bool charged = premium.units() != 0 && chargesPrivateInsurance(loan, value);
    Wide before = loan.units(); // the balance before each payment
    for (const ScheduleRow& row : schedule.rows) {
        const Wide after = row.balance.units();
        if (charged && row.month <= months / 2 && before * 100 > Wide(value.units()) * 78)
            insurance.premiums[static_cast<std::size_t>(row.month) - 1] = premium;
        if (insurance.cancelFrom == 0 && after * 100 <= Wide(value.units()) * 80)
            insurance.cancelFrom = row.month;
        if (insurance.automaticEnd == 0 && after * 100 <= Wide(value.units()) * 78)
            insurance.automaticEnd = row.month;
        before = after;
    }
    return insurance;
}

Cents ProgramCosts::premiumWith(int payment) const
{
    return payment >= 1 && payment <= static_cast<int>(premiums.size()) ? premiums[static_cast<std::size_t>(payment) - 1]
                                                                        : Cents();
}

Percent upfrontRateOf(LoanProgram program, Cents baseLoan, Cents value)
{
    switch (program) {
    case LoanProgram::Conventional:
    case LoanProgram::VaExempt:
        return Percent(0);
    case LoanProgram::Fha:
        return kFhaUpfront;
    case LoanProgram::Usda:
        return kUsdaUpfront;
    case LoanProgram::Va:
    case LoanProgram::VaSubsequent:
        break;
    }
    // The down payment is the value less the base loan.
    const Wide down = Wide(value.units()) - baseLoan.units();
    if (down * 100 >= Wide(value.units()) * 10)
        return Percent(1'250);
    if (down * 100 >= Wide(value.units()) * 5)
        return Percent(1'500);
    return program == LoanProgram::Va ? Percent(2'150) : Percent(3'300);
}

FhaAnnual fhaAnnualPremium(Cents baseLoan, Cents value, int months)
{
    const bool high = baseLoan > kFhaHighBalance;
    const auto at = [&](int percent) { return ltvAtMost(baseLoan, value, percent); };
    if (months > 180) {
        const std::int64_t extra = high ? 200 : 0;
        if (at(90))
            return {Percent(500 + extra), kFhaElevenYears};
        return {Percent((at(95) ? 500 : 550) + extra), months};
    }
    if (!high)
        return at(90) ? FhaAnnual{Percent(150), kFhaElevenYears} : FhaAnnual{Percent(400), months};
    if (at(78))
        return {Percent(150), kFhaElevenYears};
    if (at(90))
        return {Percent(400), kFhaElevenYears};
    return {Percent(650), months};
}

std::optional<std::vector<Cents>> hudMonthlyPremiums(Cents loan, Rate rate, int months, Cents payment,
                                                     Percent annualRate, Percent financedUpfront, int paidMonths)
{
    std::vector<Wide> balances;
    balances.reserve(static_cast<std::size_t>(months));
    Wide balance = loan.units();
    for (int m = 0; m < months; ++m) {
        balances.push_back(balance);
        const Wide interest = roundedQuotient(roundedQuotient(balance * rate.units(), 10'000), 1'200);
        balance = std::max<Wide>(0, balance + interest - payment.units());
        if (!fits(balance))
            return std::nullopt;
    }
    return averageBalancePremiums(balances, annualRate, financedUpfront, paidMonths);
}

ProgramCosts programCosts(const ProgramLoan& in)
{
    if (in.baseLoan.units() <= 0)
        return failed(ProgramStatus::NoLoan);
    if (in.months < 1 || in.months > kMaxScheduleMonths)
        return failed(ProgramStatus::NoTerm);
    const bool needsValue = in.program == LoanProgram::Fha || in.program == LoanProgram::Va
                            || in.program == LoanProgram::VaSubsequent
                            || (in.program == LoanProgram::Conventional && in.mortgageInsurance.units() != 0);
    if (needsValue && in.value.units() <= 0)
        return failed(ProgramStatus::NoValue);

    ProgramCosts c;
    c.upfrontRate = upfrontRateOf(in.program, in.baseLoan, in.value);
    const Wide fee = roundedQuotient(Wide(in.baseLoan.units()) * c.upfrontRate.units(), kPercentScale);
    const Wide loan = fee + in.baseLoan.units();
    if (!fits(loan))
        return failed(ProgramStatus::Overflow);
    c.upfrontFee = moneyOf(fee);
    c.loan = moneyOf(loan);
    const std::optional<Cents> payment = in.payment ? in.payment : levelPayment(c.loan, in.rate, in.months);
    if (!payment)
        return failed(ProgramStatus::Overflow);
    c.payment = *payment;
    c.premiums.assign(static_cast<std::size_t>(in.months), Cents());

    // The original schedule: monthly, no extras.
    const Schedule schedule = buildSchedule({c.loan, in.rate, in.months, c.payment, {}});
    if (schedule.status != ScheduleStatus::Ok)
        return failed(ProgramStatus::Overflow);
    const auto balanceBefore = [&](int m) { // payment m, 1-based
        return m == 1 ? Wide(c.loan.units())
                      : m - 2 < static_cast<int>(schedule.rows.size()) ? Wide(schedule.rows[m - 2].balance.units()) : 0;
    };

    switch (in.program) {
    case LoanProgram::Conventional: {
        if (in.mortgageInsurance.units() == 0)
            break;
        c.annualRate = in.mortgageInsurance;
        const Wide premium = roundedQuotient(loan * in.mortgageInsurance.units(), 12 * kPercentScale);
        if (!fits(premium))
            return failed(ProgramStatus::Overflow);
        PrivateInsurance insurance = privateInsurance(schedule, c.loan, in.value, moneyOf(premium), in.months);
        c.premiums = std::move(insurance.premiums);
        c.cancelFrom = insurance.cancelFrom;
        c.automaticEnd = insurance.automaticEnd;
        break;
    }
    case LoanProgram::Fha: {
        const FhaAnnual annual = fhaAnnualPremium(in.baseLoan, in.value, in.months);
        c.annualRate = annual.rate;
        c.averageBalance = true;
        const auto premiums =
            hudMonthlyPremiums(c.loan, in.rate, in.months, c.payment, annual.rate, kFhaUpfront, annual.paidMonths);
        if (!premiums)
            return failed(ProgramStatus::Overflow);
        c.premiums = *premiums;
        break;
    }
    case LoanProgram::Usda: {
        c.annualRate = kUsdaAnnual;
        c.averageBalance = true;
        std::vector<Wide> balances;
        for (int m = 1; m <= in.months; ++m)
            balances.push_back(balanceBefore(m));
        const auto premiums = averageBalancePremiums(balances, kUsdaAnnual, Percent(0), in.months);
        if (!premiums)
            return failed(ProgramStatus::Overflow);
        c.premiums = *premiums;
        break;
    }
    case LoanProgram::Va:
    case LoanProgram::VaSubsequent:
    case LoanProgram::VaExempt:
        break;
    }

    Wide total = 0;
    for (int m = 1; m <= in.months; ++m)
        if (c.premiums[static_cast<std::size_t>(m) - 1].units() != 0) {
            c.lastPremium = m;
            total += c.premiums[static_cast<std::size_t>(m) - 1].units();
        }
    if (!fits(total))
        return failed(ProgramStatus::Overflow);
    c.totalPremiums = moneyOf(total);
    return c;
}
