#include "Affordability.h"

#include "FieldText.h"
#include "LevelPayment.h"
#include "MathError.h"
#include "PriceSearch.h"
#include "DisplayMask.h"
#include "WideCents.h"
#include "Worksheet.h"

namespace {

constexpr Wide kPercentDivisor = 100'000; // thousandths of a percent

bool isWholePercent(Percent value, Percent top)
{
    return value >= Percent() && value <= top;
}

Cents downPaymentOf(const AffordInput& in, std::int64_t price)
{
    if (!in.downInPercent)
        return in.downPayment;
    return moneyOf(roundedQuotient(Wide(price) * 100 * in.downPercent.units(), kPercentDivisor));
}

Cents loanOf(const AffordInput& in, std::int64_t price)
{
    return priceInCents(price) - downPaymentOf(in, price);
}

// Mortgage insurance is charged while the loan is above 80 % of the price.
bool aboveEightyPercent(Cents loan, std::int64_t price)
{
    return chargesPrivateInsurance(loan, priceInCents(price));
}

Percent ratioOf(Cents monthly, Cents annualIncome)
{
    const Wide ratio = roundedQuotient(Wide(monthly.units()) * 12 * 100'000, annualIncome.units());
    return Percent(static_cast<Percent::Raw>(ratio));
}

bool cashFitsAt(const AffordInput& in, std::int64_t price)
{
    if (!in.savings)
        return true;
    const Wide closing = in.closingAsPercent ? roundedQuotient(Wide(price) * 100 * in.closingPercent.units(),
                                                               kPercentDivisor)
                                             : Wide(in.closingCosts.units());
    return Wide(downPaymentOf(in, price).units()) + closing <= in.savings->units();
}

bool downFitsAt(const AffordInput& in, std::int64_t price)
{
    const Percent least = minimumDownPayment(in.program);
    return Wide(downPaymentOf(in, price).units()) * kPercentDivisor >= Wide(price) * 100 * least.units();
}

} // namespace

std::optional<AffordProblem> affordInputProblem(const AffordInput& in)
{
    using P = AffordProblem;
    if (in.monthlyBudget) {
        if (in.monthlyBudget->units() <= 0)
            return P::BudgetNotPositive;
    } else {
        if (!in.annualIncome)
            return P::NoIncomeOrBudget;
        if (in.annualIncome->units() <= 0)
            return P::IncomeNotPositive;
        if (!in.housingLimit && !in.totalLimit)
            return P::NoLimit;
        for (const auto& limit : {in.housingLimit, in.totalLimit})
            if (limit && !isWholePercent(*limit, kMaxLimitPercent))
                return P::LimitOutOfRange;
    }
    if (in.rate < -kMaxRateMagnitude || in.rate > kMaxRateMagnitude)
        return P::RateOutOfRange;
    if (in.years < kMinAffordYears || in.years > kMaxAffordYears)
        return P::YearsOutOfRange;
    if (in.downInPercent && (in.downPercent < Percent() || in.downPercent >= kMaxLimitPercent))
        return P::DownPercentOutOfRange;
    if (in.taxesAsRate && !isWholePercent(in.taxRate, kMaxAffordPercent))
        return P::TaxRateOutOfRange;
    if (!isWholePercent(in.mortgageInsurance, kMaxAffordPercent))
        return P::MortgageInsuranceOutOfRange;
    if (in.closingAsPercent && !isWholePercent(in.closingPercent, kMaxLimitPercent))
        return P::TaxRateOutOfRange;
    if (in.closingCosts < Money() || in.closingCosts > kMaxAffordAmount
        || (in.savings && (*in.savings < Money() || *in.savings > kMaxAffordAmount)))
        return P::NegativeAmount;
    for (const Cents amount : {in.debts, in.downPayment, in.annualTaxes, in.annualInsurance, in.monthlyDues,
                               in.annualIncome.value_or(Money()), in.monthlyBudget.value_or(Money())})
        if (amount < Money() || amount > kMaxAffordAmount)
            return P::NegativeAmount;
    return std::nullopt;
}

PriceFigures priceFigures(const AffordInput& in, std::int64_t price)
{
    PriceFigures f;
    f.price = price;
    f.downPayment = downPaymentOf(in, price);
    f.loan = priceInCents(price) - f.downPayment;
    f.annualTaxes = in.taxesAsRate ? moneyOf(roundedQuotient(Wide(price) * 100 * in.taxRate.units(), kPercentDivisor))
                                   : in.annualTaxes;
    // The worksheet's fields hold the numbers their text shows; a whole count
    // of cents over 100 is the double that text reads as.
    double loan = worksheetLoan(static_cast<double>(price), f.downPayment.toDouble());
    ProgramCosts program;
    if (in.program != LoanProgram::Conventional && f.loan.units() > 0) {
        ProgramLoan base;
        base.program = in.program;
        base.baseLoan = f.loan;
        base.value = priceInCents(price);
        base.rate = in.rate;
        base.months = in.years * 12;
        program = programCosts(base);
        if (!program.ok())
            throw MathError("the program's figures leave the range of amounts");
        f.financedFee = program.upfrontFee;
        f.loan = program.loan;
        loan = f.loan.toDouble();
    }
    if (in.compounding != Compounding::SemiAnnually) {
        const double pi = worksheetMonthlyPI(loan, in.rate.toDouble(), in.years * 12);
        const double piti = worksheetMonthlyPITI(pi, f.annualTaxes.toDouble(), in.annualInsurance.toDouble());
        f.payment = centsAsShown(pi);
        f.taxesAndInsurance = centsAsShown(piti) - f.payment;
    }
    if (in.compounding == Compounding::SemiAnnually) {
        ScheduleInput schedule;
        schedule.loan = f.loan;
        schedule.rate = in.rate;
        schedule.months = in.years * 12;
        schedule.compounding = in.compounding;
        const std::optional<Cents> payment = f.loan > Money() ? monthlyPaymentOf(schedule) : std::optional<Cents>();
        if (!payment)
            throw MathError("no semi-annual payment");
        f.payment = *payment;
        f.taxesAndInsurance =
            moneyOf(roundedQuotient(Wide(f.annualTaxes.units()) + in.annualInsurance.units(), 12));
    } else if (in.rate == Rate()) {
        // At 0 % the worksheet's binary quotient can fall a hair short of a half
        // cent: the loan over n payments, and the PITI, are rounded exactly.
        const Wide n = Wide(in.years) * 12;
        const Wide yearly = Wide(f.annualTaxes.units()) + in.annualInsurance.units();
        f.payment = moneyOf(roundedQuotient(Wide(f.loan.units()), n));
        f.taxesAndInsurance = moneyOf(roundedQuotient(12 * Wide(f.loan.units()) + n * yearly, 12 * n)) - f.payment;
    }
    if (in.program != LoanProgram::Conventional)
        f.mortgageInsurance = program.firstPremium();
    else
        f.mortgageInsurance = aboveEightyPercent(f.loan, price)
                                  ? moneyOf(roundedQuotient(Wide(f.loan.units()) * in.mortgageInsurance.units(),
                                                            12 * kPercentDivisor))
                                  : Money();
    f.dues = in.monthlyDues;
    f.closingCosts = in.closingAsPercent
                         ? moneyOf(roundedQuotient(Wide(price) * 100 * in.closingPercent.units(), kPercentDivisor))
                         : in.closingCosts;
    f.cashToClose = f.downPayment + f.closingCosts;
    f.housing = f.payment + f.taxesAndInsurance + f.mortgageInsurance + f.dues;
    return f;
}

Affordability affordability(const AffordInput& in)
{
    Affordability a;
    if (affordInputProblem(in))
        return a;

    if (in.monthlyBudget) {
        a.budget = *in.monthlyBudget;
        a.binding = AffordBinding::Budget;
    } else {
        const Wide income = in.annualIncome->units();
        // G x percent / 100 with G = income / 12, floored to the cent (both positive).
        const auto limit = [&](Percent percent) { return moneyOf(income * percent.units() / (12 * kPercentDivisor)); };
        if (in.housingLimit)
            a.housingLimit = limit(*in.housingLimit);
        if (in.totalLimit)
            a.totalLimit = limit(*in.totalLimit) - in.debts;
        a.binding = !a.housingLimit || (a.totalLimit && *a.totalLimit < *a.housingLimit) ? AffordBinding::Total
                                                                                           : AffordBinding::Housing;
        a.budget = a.binding == AffordBinding::Total ? *a.totalLimit : *a.housingLimit;
        a.debtsRatio = ratioOf(in.debts, *in.annualIncome);
    }
    if (a.budget.units() <= 0) {
        a.status = a.binding == AffordBinding::Total ? AffordStatus::DebtsTakeLimit : AffordStatus::NoBudget;
        return a;
    }
    if (in.monthlyDues >= a.budget) {
        a.status = AffordStatus::DuesTakeBudget;
        return a;
    }

    try {
        // The loan never falls as the price rises: the prices with a loan run from `lowest` up.
        const std::optional<std::int64_t> lowest =
            firstHolding(1, kMaxAffordPrice, [&](std::int64_t p) { return loanOf(in, p).units() > 0; });
        if (!lowest) {
            a.status = AffordStatus::NoLoan;
            return a;
        }
        // Nor does the share of the price the loan takes (a down payment amount)
        // or, with a percent, the loan can pass 80 % only at the cheapest prices
        // and then stays there: with insurance set, the prices that carry it
        // run from `firstInsured` up.
        std::optional<std::int64_t> firstInsured;
        if (in.mortgageInsurance > Percent())
            firstInsured = firstHolding(*lowest, kMaxAffordPrice, [&](std::int64_t p) {
                return aboveEightyPercent(loanOf(in, p), p);
            });
        // Within each run housing never falls as the price rises; it drops
        // only where the insurance stops, so each run is searched on its own.
        // The cash to close and the down payment's share of the price never
        // allow a price above one they refuse.
        const auto cashFits = [&](std::int64_t p) { return cashFitsAt(in, p); };
        const auto downFits = [&](std::int64_t p) { return downFitsAt(in, p); };
        const auto fits = [&](std::int64_t p) {
            return cashFits(p) && downFits(p) && priceFigures(in, p).housing <= a.budget;
        };
        std::optional<std::int64_t> best = lastFitting(*lowest, firstInsured ? *firstInsured - 1 : kMaxAffordPrice, fits);
        if (firstInsured)
            if (const std::optional<std::int64_t> insured = lastFitting(*firstInsured, kMaxAffordPrice, fits))
                best = insured;
        if (!best) {
            a.status = AffordStatus::NothingFits;
            a.cheapest = priceFigures(in, *lowest);
            a.cashShort = !cashFits(*lowest);
            a.downShort = !downFits(*lowest);
            return a;
        }
        a.answer = priceFigures(in, *best);
        if (*best < kMaxAffordPrice) {
            a.nextDollar = priceFigures(in, *best + 1);
            a.limit = !cashFits(*best + 1)   ? PriceLimit::Cash
                      : !downFits(*best + 1) ? PriceLimit::MinimumDown
                                             : PriceLimit::Payment;
        }
    } catch (const MathError&) {
        a.status = AffordStatus::NoFigures;
        return a;
    }
    if (in.annualIncome && !in.monthlyBudget) {
        a.housingRatio = ratioOf(a.answer.housing, *in.annualIncome);
        a.totalRatio = ratioOf(a.answer.housing + in.debts, *in.annualIncome);
    }
    a.status = AffordStatus::Ok;
    return a;
}

std::vector<RatePoint> highestPriceByRate(const AffordInput& input)
{
    std::vector<RatePoint> points;
    for (Rate rate = input.rate - kRateSpan; rate <= input.rate + kRateSpan; rate += kRateStep) {
        if (rate < -kMaxRateMagnitude || rate > kMaxRateMagnitude)
            continue;
        AffordInput at = input;
        at.rate = rate;
        const Affordability a = affordability(at);
        points.push_back({rate, a.ok() ? std::optional<std::int64_t>(a.answer.price) : std::nullopt});
    }
    return points;
}

std::string affordabilityCsv(const Affordability& a)
{
    const PriceFigures& f = a.answer;
    const char* binding = a.binding == AffordBinding::Housing ? "housing"
                          : a.binding == AffordBinding::Total ? "total"
                                                              : "budget";
    std::string csv = "Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,"
                      "HousingRatio,TotalRatio,NextDollarHousing\r\n";
    for (const std::string& field :
         {priceInCents(f.price).toText(), f.downPayment.toText(), f.loan.toText(), f.payment.toText(),
          f.taxesAndInsurance.toText(), f.mortgageInsurance.toText(), f.dues.toText(), f.housing.toText(),
          a.budget.toText(), std::string(binding), a.housingRatio ? a.housingRatio->toText() : std::string(),
          a.totalRatio ? a.totalRatio->toText() : std::string()}) {
        csv += field;
        csv += ',';
    }
    if (a.nextDollar)
        csv += a.nextDollar->housing.toText();
    csv += "\r\n";
    return csv;
}

std::string limitName(const Affordability& a, const AffordInput& in)
{
    switch (a.limit) {
    case PriceLimit::Cash:
        return "the cash you have";
    case PriceLimit::MinimumDown:
        return "the " + percentText(minimumDownPayment(in.program)) + " % least down payment";
    case PriceLimit::Payment:
        break;
    }
    switch (a.binding) {
    case AffordBinding::Housing:
        return "your " + percentText(in.housingLimit.value_or(Percent())) + " % housing limit";
    case AffordBinding::Total:
        return "your " + percentText(in.totalLimit.value_or(Percent())) + " % total limit";
    case AffordBinding::Budget:
        break;
    }
    return "your budget";
}

AffordAdjustable affordAdjustable(std::string terms, const AffordInput& input, const Affordability& answer,
                                  Rate start, Rate index)
{
    AffordInput atStart = input;
    atStart.rate = start;
    return {std::move(terms), start, index, priceFigures(atStart, answer.answer.price).payment};
}

std::string withAdjustableColumns(std::string csv, Rate qualifying, const AffordAdjustable& adjustable)
{
    const std::size_t headerEnd = csv.find("\r\n");
    csv.insert(headerEnd, ",QualifyingRate,StartRate,StartPayment,Kind");
    csv.insert(csv.size() - 2, ',' + qualifying.toText() + ',' + adjustable.start.toText() + ','
                                   + adjustable.startPayment.toText() + ',' + adjustable.terms);
    return csv;
}

std::string affordabilityCsv(const Affordability& a, const AffordInput& in, bool programColumns)
{
    std::string csv = affordabilityCsv(a);
    if (!programColumns)
        return csv;
    const std::size_t headerEnd = csv.find("\r\n");
    csv.insert(headerEnd, ",Program,FinancedFee,ClosingCosts,CashToClose,Limit");
    const PriceFigures& f = a.answer;
    csv.insert(csv.size() - 2, std::string(",") + programKey(in.program) + ',' + f.financedFee.toText() + ','
                                   + f.closingCosts.toText() + ',' + f.cashToClose.toText() + ',' + limitName(a, in));
    return csv;
}

std::string percentText(Percent percent)
{
    std::string text = percent.toText();
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::optional<PresetLimits> presetLimits(LimitPreset preset)
{
    switch (preset) {
    case LimitPreset::RuleOfThumb: return PresetLimits{Percent(28'000), Percent(36'000)};
    case LimitPreset::ConventionalManual: return PresetLimits{std::nullopt, Percent(36'000)};
    case LimitPreset::ConventionalAutomated: return PresetLimits{std::nullopt, Percent(50'000)};
    case LimitPreset::Fha: return PresetLimits{Percent(31'000), Percent(43'000)};
    case LimitPreset::Va: return PresetLimits{std::nullopt, Percent(41'000)};
    case LimitPreset::Custom: break;
    }
    return std::nullopt;
}

LimitPreset presetOf(const std::optional<Percent>& housing, const std::optional<Percent>& total)
{
    for (int k = 0; k < kLimitPresets; ++k) {
        const auto preset = static_cast<LimitPreset>(k);
        const std::optional<PresetLimits> limits = presetLimits(preset);
        if (limits && limits->housing == housing && limits->total == total)
            return preset;
    }
    return LimitPreset::Custom;
}
