#include "CanadianAffordability.h"

#include "Affordability.h"
#include "LevelPayment.h"
#include "MathError.h"
#include "PriceSearch.h"
#include "WideCents.h"

namespace {

constexpr Wide kPercentDivisor = 100'000; // thousandths of a percent

// The default insurance premiums by loan-to-value, for 25 years or less
// (CMHC, Sagen and Canada Guaranty charge the same); beyond 25 years 0.20 % more.
struct PremiumBand {
    Percent upTo; // loan-to-value, included
    Percent premium;
};
constexpr PremiumBand kPremiumBands[] = {
    {Percent(65'000), Percent(600)},   {Percent(75'000), Percent(1'700)}, {Percent(80'000), Percent(2'400)},
    {Percent(85'000), Percent(2'800)}, {Percent(90'000), Percent(3'100)}, {Percent(95'000), Percent(4'000)},
};
constexpr Percent kLongAmortizationSurcharge{200};

// loan / price <= percent, exactly.
bool atMost(Cents loan, Cents price, Percent percent)
{
    return Wide(loan.units()) * kPercentDivisor <= Wide(price.units()) * percent.units();
}

Cents shareOf(Wide cents, Percent percent)
{
    return moneyOf(roundedQuotient(cents * percent.units(), kPercentDivisor));
}

Cents downPaymentOf(const CanadianAffordInput& in, std::int64_t price)
{
    return in.downInPercent ? shareOf(Wide(price) * 100, in.downPercent) : in.downPayment;
}

Cents monthlyPayment(Cents loan, Rate rate, int months, Compounding compounding)
{
    std::optional<Cents> payment;
    if (compounding == Compounding::SemiAnnually) {
        ScheduleInput schedule;
        schedule.loan = loan;
        schedule.rate = rate;
        schedule.months = months;
        schedule.compounding = compounding;
        payment = monthlyPaymentOf(schedule);
    } else {
        // Monthly payments compounded monthly or with each payment: rate / 12.
        payment = levelPayment(loan, rate, months);
    }
    if (!payment)
        throw MathError("no payment at this rate");
    return *payment;
}

Percent ratioOf(Cents monthly, Cents annualIncome)
{
    return Percent(static_cast<Percent::Raw>(
        roundedQuotient(Wide(monthly.units()) * 12 * kPercentDivisor, annualIncome.units())));
}

// Why the price just above the answer cannot be lent on.
CanadianLimit limitOf(const CanadianPriceFigures& refused)
{
    if (refused.refusal == PriceRefusal::UninsurableYears)
        return CanadianLimit::InsuredYears;
    // From the cap up the minimum down payment is the 20 % an uninsured loan needs.
    if (refused.price >= kInsuredPriceCap)
        return CanadianLimit::PriceCap;
    return CanadianLimit::MinimumDown;
}

bool inRange(Percent value, Percent top)
{
    return value >= Percent() && value <= top;
}

} // namespace

Rate qualifyingRateOf(Rate contract)
{
    const Rate stressed = contract + kStressMargin;
    return stressed > kQualifyingFloor ? stressed : kQualifyingFloor;
}

Cents minimumDownPayment(std::int64_t price)
{
    if (price >= kInsuredPriceCap)
        return Money(price * 20); // 20 % of whole dollars, in cents
    if (price <= 500'000)
        return Money(price * 5);
    return Money(500'000 * 5 + (price - 500'000) * 10);
}

Percent premiumRateOf(Cents loan, Cents price, int years)
{
    if (atMost(loan, price, Percent(80'000)))
        return Percent();
    const Percent surcharge = years > kSurchargeAfterYears ? kLongAmortizationSurcharge : Percent();
    for (const PremiumBand& band : kPremiumBands)
        if (atMost(loan, price, band.upTo))
            return band.premium + surcharge;
    return kPremiumBands[std::size(kPremiumBands) - 1].premium + surcharge; // only below the minimum down payment
}

bool canadianInputInRange(const CanadianAffordInput& in)
{
    if (in.annualIncome <= Money() || (!in.gdsLimit && !in.tdsLimit))
        return false;
    for (const auto& limit : {in.gdsLimit, in.tdsLimit})
        if (limit && !inRange(*limit, kMaxLimitPercent))
            return false;
    if (in.rate < Rate() || in.rate > kMaxRateMagnitude || in.years < kMinAffordYears || in.years > kMaxAffordYears)
        return false;
    if (in.downInPercent && (in.downPercent < Percent() || in.downPercent >= kMaxLimitPercent))
        return false;
    if (in.taxesAsRate && !inRange(in.taxRate, kMaxAffordPercent))
        return false;
    for (const Cents amount : {in.annualIncome, in.debts, in.downPayment, in.annualTaxes, in.heating, in.condoFees})
        if (amount < Money() || amount > kMaxAffordAmount)
            return false;
    return true;
}

CanadianPriceFigures canadianPriceFigures(const CanadianAffordInput& in, std::int64_t price)
{
    CanadianPriceFigures f;
    f.price = price;
    const Cents cents = priceInCents(price);
    f.downPayment = downPaymentOf(in, price);
    f.minimumDown = minimumDownPayment(price);
    const Cents base = cents - f.downPayment;
    f.premiumRate = premiumRateOf(base, cents, in.years);
    // A percent below the least is short at every price, though on a price of
    // a few dollars its rounded cents may reach the minimum.
    if (f.downPayment < f.minimumDown || (in.downInPercent && in.downPercent < kLeastDownPercent))
        f.refusal = PriceRefusal::DownBelowMinimum;
    else if (f.premiumRate > Percent() && price >= kInsuredPriceCap)
        f.refusal = PriceRefusal::UninsurablePrice;
    else if (f.premiumRate > Percent() && in.years > kMaxInsuredYears)
        f.refusal = PriceRefusal::UninsurableYears;
    f.premium = shareOf(base.units(), f.premiumRate);
    f.loan = base + f.premium;
    const int months = in.years * 12;
    f.payment = monthlyPayment(f.loan, in.rate, months, in.compounding);
    f.qualifyingPayment = monthlyPayment(f.loan, qualifyingRateOf(in.rate), months, in.compounding);
    f.annualTaxes = in.taxesAsRate ? shareOf(cents.units(), in.taxRate) : in.annualTaxes;
    f.monthlyTaxes = moneyOf(roundedQuotient(f.annualTaxes.units(), 12));
    f.heating = in.heating;
    f.condoShare = moneyOf(roundedQuotient(in.condoFees.units(), 2));
    f.gdsCosts = f.qualifyingPayment + f.monthlyTaxes + f.heating + f.condoShare;
    return f;
}

CanadianAffordability canadianAffordability(const CanadianAffordInput& in)
{
    CanadianAffordability a;
    if (!canadianInputInRange(in))
        return a;
    a.qualifyingRate = qualifyingRateOf(in.rate);
    if (a.qualifyingRate > kMaxRateMagnitude) {
        a.status = CanadianStatus::NoFigures;
        return a;
    }
    const Wide income = in.annualIncome.units();
    // A twelfth of the income x the limit, floored to the cent.
    const auto limit = [&](Percent percent) { return moneyOf(income * percent.units() / (12 * kPercentDivisor)); };
    if (in.gdsLimit)
        a.gdsLimit = limit(*in.gdsLimit);
    if (in.tdsLimit)
        a.tdsLimit = limit(*in.tdsLimit) - in.debts;
    a.binding = !a.gdsLimit || (a.tdsLimit && *a.tdsLimit < *a.gdsLimit) ? RatioBinding::Tds : RatioBinding::Gds;
    a.budget = a.binding == RatioBinding::Tds ? *a.tdsLimit : *a.gdsLimit;
    a.debtsRatio = ratioOf(in.debts, in.annualIncome);
    if (a.budget <= Money()) {
        a.status = a.binding == RatioBinding::Tds ? CanadianStatus::DebtsTakeLimit : CanadianStatus::NoBudget;
        return a;
    }
    if (in.heating + moneyOf(roundedQuotient(in.condoFees.units(), 2)) >= a.budget) {
        a.status = CanadianStatus::CostsTakeBudget;
        return a;
    }
    // The prices with a loan run from `lowest` up.
    std::int64_t lowest = in.downInPercent ? 1 : in.downPayment.units() / 100 + 1;
    // A percent below 100 leaves a loan from a price of 1,000 at the latest.
    while (in.downInPercent && lowest < 1'000 && downPaymentOf(in, lowest) >= priceInCents(lowest))
        ++lowest;
    if (lowest > kMaxAffordPrice) {
        a.status = CanadianStatus::NoLoan;
        return a;
    }
    try {
        // The costs never fall as the price rises (the loan-to-value, and with
        // it the premium, only grows), and a price once refused stays refused.
        const auto fits = [&](std::int64_t p) {
            const CanadianPriceFigures f = canadianPriceFigures(in, p);
            return f.refusal == PriceRefusal::None && f.gdsCosts <= a.budget;
        };
        const std::optional<std::int64_t> best = lastFitting(lowest, kMaxAffordPrice, fits);
        if (!best) {
            a.cheapest = canadianPriceFigures(in, lowest);
            a.status = a.cheapest.refusal != PriceRefusal::None ? CanadianStatus::Refused : CanadianStatus::NothingFits;
            return a;
        }
        a.answer = canadianPriceFigures(in, *best);
        if (*best < kMaxAffordPrice)
            a.nextDollar = canadianPriceFigures(in, *best + 1);
    } catch (const MathError&) {
        a.status = CanadianStatus::NoFigures;
        return a;
    }
    a.limit = a.binding == RatioBinding::Tds ? CanadianLimit::Tds : CanadianLimit::Gds;
    if (a.nextDollar && a.nextDollar->refusal != PriceRefusal::None)
        a.limit = limitOf(*a.nextDollar);
    a.gdsRatio = ratioOf(a.answer.gdsCosts, in.annualIncome);
    a.tdsRatio = ratioOf(a.answer.gdsCosts + in.debts, in.annualIncome);
    a.status = CanadianStatus::Ok;
    return a;
}

const char* canadianLimitName(CanadianLimit limit)
{
    switch (limit) {
    case CanadianLimit::Gds:
        return "GDS";
    case CanadianLimit::Tds:
        return "TDS";
    case CanadianLimit::MinimumDown:
        return "MinimumDown";
    case CanadianLimit::PriceCap:
        return "PriceCap";
    case CanadianLimit::InsuredYears:
        return "InsuredYears";
    }
    return "";
}

std::string canadianAffordabilityCsv(const CanadianAffordability& a)
{
    const CanadianPriceFigures& f = a.answer;
    std::string csv = "Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,"
                      "HousingRatio,TotalRatio,NextDollarHousing,QualifyingRate,QualifyingPayment,Premium\r\n";
    const bool nextLends = a.nextDollar && a.nextDollar->refusal == PriceRefusal::None;
    for (const std::string& field :
         {priceInCents(f.price).toText(), f.downPayment.toText(), f.loan.toText(), f.payment.toText(),
          (f.monthlyTaxes + f.heating).toText(), Money().toText(), f.condoShare.toText(), f.gdsCosts.toText(),
          a.budget.toText(), std::string(canadianLimitName(a.limit)), a.gdsRatio.toText(),
          a.tdsRatio.toText(), nextLends ? a.nextDollar->gdsCosts.toText() : std::string(),
          a.qualifyingRate.toText(), f.qualifyingPayment.toText()}) {
        csv += field;
        csv += ',';
    }
    csv += f.premium.toText();
    csv += "\r\n";
    return csv;
}
