#include "OfferComparison.h"

#include "LevelPayment.h"
#include "PresentValueSign.h"
#include "Schedule.h"
#include "WideCents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The monthly rate i with amountFinanced = sum of pays[k-1] / (1 + i)^k, by
// Newton's method on G(v) = sum of pays[k-1] v^k, v = 1 / (1 + i), kept inside a
// bracket of the root and halving it where a step would leave it. With no
// negative payment the sum falls as i rises, so there is at most one root.
std::optional<long double> monthlyRateSolving(const std::vector<Cents>& pays, Cents amountFinanced)
{
    const auto excess = [&](long double i, long double& slope) {
        const long double v = 1 / (1 + i);
        long double g = 0, dg = 0; // Horner for G and G'
        for (std::size_t k = pays.size(); k-- > 0;) {
            dg = dg * v + g;
            g = g * v + static_cast<long double>(pays[k].units());
        }
        dg = dg * v + g;
        g = g * v;
        slope = -dg * v * v; // dG/di = G'(v) x dv/di
        return g - static_cast<long double>(amountFinanced.units());
    };

    long double low = -1, high = std::numeric_limits<long double>::infinity();
    long double i = 0;
    for (int step = 0; step < 2000; ++step) {
        long double slope = 0;
        const long double f = excess(i, slope);
        if (f == 0)
            return i;
        (f > 0 ? low : high) = i;
        long double next = i - f / slope;
        if (!std::isfinite(next) || next <= low || next >= high)
            next = std::isfinite(high) ? low + (high - low) / 2 : std::fmax(2 * low + 1, low + 1);
        const long double tolerance = 1e-16L * std::fabs(next) + 1e-22L;
        if (std::fabs(next - i) <= tolerance || high - low <= tolerance)
            return next;
        i = next;
    }
    return std::nullopt;
}

// 1200 x 1000 x the monthly rate i, rounded half away from zero. The solver's
// i is good to far better than a thousandth of a percent; only a value close
// to a half is left to the integers, which tell on which side of the half the
// exact rate lies (present values fall as the rate rises).
Percent aprThousandths(long double i, const std::vector<Cents>& pays, Cents amountFinanced)
{
    constexpr std::int64_t kHalfUnits = 2'400'000; // the rate a / kHalfUnits is a half thousandth times a
    const long double x = i * 1200 * 1000;
    const long double low = std::floor(x);
    const long double margin = 1e-4L + std::fabs(x) * 1e-10L;
    if (std::fabs(x - (low + 0.5L)) > margin || std::fabs(x) > 1e15L)
        return Percent(std::llroundl(x));
    const auto whole = static_cast<std::int64_t>(low);
    const std::int64_t a = 2 * whole + 1;
    if (kHalfUnits + a <= 0)
        return Percent(std::llroundl(x));
    const int sign = presentValueSign(pays, amountFinanced, a, kHalfUnits);
    if (sign > 0) // worth more than financed at the half: the rate is above it
        return Percent(whole + 1);
    if (sign < 0)
        return Percent(whole);
    return Percent(a > 0 ? whole + 1 : whole); // exactly on the half
}

OfferFigures failed(OfferStatus status)
{
    OfferFigures figures;
    figures.status = status;
    return figures;
}

// Everything of one offer but its place among the others; costThrough runs to
// its own last payment.
OfferFigures figuresOf(const LoanOffer& offer, const std::optional<ArmTerms>& arm, Cents homeValue, int yearsKept,
                       Rate index)
{
    if (offer.years < kMinOfferYears || offer.years > kMaxOfferYears)
        return failed(OfferStatus::BadTerm);
    if (offer.loan.units() <= 0)
        return failed(OfferStatus::NoLoan);

    OfferFigures f;
    f.months = offer.years * 12;
    // A program finances its fee into the loan and has premiums of its own.
    ProgramCosts program;
    if (offer.program) {
        ProgramLoan base;
        base.program = *offer.program;
        base.baseLoan = offer.loan;
        base.value = homeValue;
        base.rate = offer.rate;
        base.months = f.months;
        program = programCosts(base);
        if (!program.ok())
            return failed(OfferStatus::Overflow);
        f.financedFee = program.upfrontFee;
    }
    f.loan = offer.program ? program.loan : offer.loan;
    const Wide loan = f.loan.units();
    const Wide premium = offer.program ? Wide(program.firstPremium().units())
                                       : roundedQuotient(loan * offer.mortgageInsurance.units(), 1'200'000);
    const Wide pointsCost = roundedQuotient(loan * offer.points.units(), 100'000);
    const Wide upfront = pointsCost + offer.fees.units() + f.financedFee.units();
    const Wide financed = loan - upfront;
    if (!fits(premium) || !fits(pointsCost) || !fits(upfront) || !fits(financed))
        return failed(OfferStatus::Overflow);
    if (financed <= 0)
        return failed(OfferStatus::NoAmountFinanced);
    f.premium = moneyOf(premium);
    f.pointsCost = moneyOf(pointsCost);
    f.upfrontCost = moneyOf(upfront);
    f.amountFinanced = moneyOf(financed);

    ScheduleInput plan{f.loan, offer.rate, f.months, {}, {}};
    plan.compounding = offer.compounding;
    const std::optional<Cents> payment = offer.compounding == Compounding::SemiAnnually
                                             ? monthlyPaymentOf(plan)
                                             : levelPayment(f.loan, offer.rate, f.months);
    if (!payment)
        return failed(OfferStatus::Overflow);
    f.payment = *payment;
    plan.payment = f.payment;
    if (arm) {
        ArmChanges changes = armRateChanges(plan, *arm, {ArmPathKind::IndexHeld, index});
        if (changes.problem)
            return failed(OfferStatus::Overflow);
        f.rateChanges = std::move(changes.changes);
        plan.rateChanges = f.rateChanges;
    }
    const Schedule schedule = buildSchedule(plan);
    if (schedule.status != ScheduleStatus::Ok)
        return failed(OfferStatus::Overflow);

    CostByMonth costs = costByMonth(schedule, f.loan,
                                    {f.upfrontCost, f.premium, homeValue, f.months,
                                     offer.program ? &program.premiums : nullptr});
    if (!costs.ok)
        return failed(OfferStatus::Overflow);
    f.costThrough = std::move(costs.costThrough);
    if (costs.premiums == 0)
        f.premium = Cents(); // the first premium paid: none
    f.premiums = costs.premiums;
    f.lastPremiumMonth = costs.lastPremiumMonth;
    const std::vector<Cents>& pays = costs.pays;
    const Wide allPays = costs.totalPays, premiums = costs.totalPremiums;
    const int h = std::min(12 * yearsKept, f.months);
    f.horizonMonths = h;
    f.principalAtHorizon = static_cast<int>(schedule.rows.size()) < h // paid off before the horizon
                               ? f.loan
                               : f.loan - schedule.rows[static_cast<std::size_t>(h) - 1].balance;
    f.costAtHorizon = f.costThrough[std::min<std::size_t>(h, f.costThrough.size() - 1)];
    // What was paid is what is gone plus the principal repaid, less a financed
    // fee: that is part of the cost, but the payments repay it with the loan.
    const Wide paid = Wide(f.costAtHorizon.units()) + f.principalAtHorizon.units() - f.financedFee.units();
    if (!fits(paid))
        return failed(OfferStatus::Overflow);
    f.paidAtHorizon = moneyOf(paid);

    // The payments and what was paid in cash at closing (a financed fee is in the payments).
    const Wide total = allPays + upfront - f.financedFee.units();
    const Wide charge = allPays + upfront - loan;
    const Wide tip = roundedQuotient(Wide(schedule.totals.interest.units()) * 100'000, loan);
    if (!fits(total) || !fits(charge) || !fits(premiums) || !fits(tip))
        return failed(OfferStatus::Overflow);
    f.totalInterest = schedule.totals.interest;
    f.totalPremiums = moneyOf(premiums);
    f.totalOfPayments = moneyOf(total);
    f.financeCharge = moneyOf(charge);
    f.totalInterestPercentage = Percent(static_cast<Percent::Raw>(tip));

    const std::optional<long double> i = monthlyRateSolving(pays, f.amountFinanced);
    if (!i)
        return failed(OfferStatus::NoApr);
    const long double apr = *i * 1200 * 1000;
    if (!(std::fabs(apr) < 9e18L))
        return failed(OfferStatus::Overflow);
    f.apr = aprThousandths(*i, pays, f.amountFinanced);
    f.aprPercent = static_cast<double>(*i * 1200);
    return f;
}

} // namespace

CostByMonth costByMonth(const Schedule& schedule, Cents loan, const CostTerms& terms)
{
    // A typed premium by the one rule of private mortgage insurance.
    const std::vector<Cents> typed =
        terms.premiums ? std::vector<Cents>()
                       : privateInsurance(schedule, loan, terms.homeValue, terms.premium, terms.months).premiums;
    const std::vector<Cents>& premiums = terms.premiums ? *terms.premiums : typed;
    CostByMonth c;
    c.pays.reserve(schedule.rows.size());
    c.costThrough.reserve(schedule.rows.size() + 1);
    c.costThrough.push_back(terms.upfront);
    Wide cost = terms.upfront.units();
    for (const ScheduleRow& row : schedule.rows) {
        const Wide paid = row.month <= static_cast<int>(premiums.size())
                              ? premiums[static_cast<std::size_t>(row.month) - 1].units()
                              : 0;
        const bool insured = paid != 0;
        if (insured) {
            ++c.premiums;
            c.lastPremiumMonth = row.month;
        }
        c.totalPremiums += paid;
        c.totalPays += row.payment.units() + paid;
        cost += row.interest.units() + paid;
        if (!fits(c.totalPays) || !fits(cost))
            return {};
        c.pays.push_back(moneyOf(row.payment.units() + paid));
        c.costThrough.push_back(moneyOf(cost));
    }
    c.ok = true;
    return c;
}

const std::optional<ArmTerms>& OfferComparisonInput::armOf(std::size_t offer) const
{
    static const std::optional<ArmTerms> fixed;
    return offer < adjustable.size() ? adjustable[offer] : fixed;
}

bool OfferComparison::ok() const
{
    if (offers.empty())
        return false;
    for (const OfferFigures& f : offers)
        if (f.status != OfferStatus::Ok)
            return false;
    return true;
}

OfferComparison compareOffers(const OfferComparisonInput& input)
{
    OfferComparison comparison;
    const int yearsKept = std::clamp(input.yearsKept, kMinOfferYears, kMaxOfferYears);
    for (std::size_t k = 0; k < input.offers.size(); ++k) {
        comparison.offers.push_back(figuresOf(input.offers[k], input.armOf(k), input.homeValue, yearsKept, input.index));
        comparison.longestMonths = std::max(comparison.longestMonths, comparison.offers.back().months);
    }
    if (!comparison.ok())
        return comparison;

    // After its last payment an offer costs nothing more.
    for (OfferFigures& f : comparison.offers)
        f.costThrough.resize(static_cast<std::size_t>(comparison.longestMonths) + 1, f.costThrough.back());

    std::vector<OfferFigures>& offers = comparison.offers;
    comparison.base = 0;
    comparison.cheapest = 0;
    for (int k = 1; k < static_cast<int>(offers.size()); ++k) {
        if (offers[k].upfrontCost < offers[comparison.base].upfrontCost)
            comparison.base = k;
        if (offers[k].costAtHorizon < offers[comparison.cheapest].costAtHorizon)
            comparison.cheapest = k;
    }
    const OfferFigures& base = offers[comparison.base];
    offers[comparison.base].isBase = true;
    for (int k = 0; k < static_cast<int>(offers.size()); ++k) {
        if (k == comparison.base)
            continue;
        OfferFigures& offer = offers[k];
        const int within = std::max(base.months, offer.months);
        const auto atOrBelow = [&](int m) { return offer.costThrough[m] <= base.costThrough[m]; };
        int m = 1;
        while (m <= within && !atOrBelow(m))
            ++m;
        if (m > within)
            continue; // never
        offer.breakEven = m;
        while (m < within && atOrBelow(m + 1))
            ++m;
        if (m < within)
            offer.aheadUntil = m;
    }
    return comparison;
}

std::string comparisonCsv(const OfferComparisonInput& input, const OfferComparison& comparison)
{
    std::string csv = "Offer,Loan,Rate,Years,Points,Fees,Payment,PMI,PMIPayments,APR,FinanceCharge,"
                      "TotalOfPayments,TIP,CostAtHorizon,PrincipalAtHorizon,BreakEven,AmountFinanced,PaidAtHorizon,"
                      "AheadUntil";
    const bool kinds = std::any_of(input.adjustable.begin(), input.adjustable.end(),
                                   [](const std::optional<ArmTerms>& arm) { return arm.has_value(); });
    csv += kinds ? ",Kind\r\n" : "\r\n";
    for (std::size_t k = 0; k < input.offers.size() && k < comparison.offers.size(); ++k) {
        const LoanOffer& o = input.offers[k];
        const OfferFigures& f = comparison.offers[k];
        const std::string breakEven = f.isBase ? "" : f.breakEven ? std::to_string(*f.breakEven) : "never";
        for (const std::string& field :
             {std::to_string(k + 1), f.loan.toText(), o.rate.toText(), std::to_string(o.years), o.points.toText(),
              o.fees.toText(), f.payment.toText(), f.premium.toText(), std::to_string(f.premiums), f.apr.toText(),
              f.financeCharge.toText(), f.totalOfPayments.toText(), f.totalInterestPercentage.toText(),
              f.costAtHorizon.toText(), f.principalAtHorizon.toText(), breakEven, f.amountFinanced.toText(),
              f.paidAtHorizon.toText()}) {
            csv += field;
            csv += ',';
        }
        if (f.aheadUntil)
            csv += std::to_string(*f.aheadUntil);
        if (kinds)
            csv += ',' + (input.armOf(k) ? armTermsText(*input.armOf(k)) : std::string("fixed"));
        csv += "\r\n";
    }
    return csv;
}
