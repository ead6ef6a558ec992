#include "Schedule.h"

#include "BigNatural.h"
#include "FieldText.h"
#include "LevelPayment.h"
#include "Payment.h"
#include "PeriodRate.h"
#include "WideCents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace {

// The level monthly payment at (1 + R/200)^(1/6) - 1 over n months, n a multiple
// of 6 (so that (1 + i)^n = c^(n/6) is a fraction), rounded half away from zero.
std::optional<Cents> semiAnnualMonthlyPayment(Cents loan, Rate yearly, int months, bool byIntegers = false)
{
    const std::int64_t rate = yearly.units();
    if (loan.units() <= 0 || months <= 0 || months % 6 != 0)
        return std::nullopt;
    if (rate == 0)
        return moneyOf(roundedQuotient(loan.units(), months));
    constexpr std::int64_t d = 2'000'000;
    const long double i = std::expm1l(std::log1pl(static_cast<long double>(rate) / d) / 6);
    const long double x = static_cast<long double>(loan.units()) * i / -std::expm1l(-months * std::log1pl(i));
    if (!std::isfinite(x) || x >= 9.2e18L || x < 0)
        return std::nullopt;
    const long double margin = x * 1e-15L + 1e-9L;
    const long double low = std::floor(x - margin + 0.5L), high = std::floor(x + margin + 0.5L);
    if (low == high && !byIntegers)
        return Money(static_cast<Money::Raw>(low));
    // X = L i U / (U - V) with U / V = (1 + i)^n = (P / D)^(n/6), and with
    // W = 2 L U and h = N + 1/2:
    //   U > V: X >= h  <=>  P W^6 >= D (W + (2N + 1)(U - V))^6
    //   U < V: X >= h  <=>  P W^6 <= D (W - (2N + 1)(V - U))^6
    const auto n = static_cast<Money::Raw>(std::floor(x));
    const int e = months / 6;
    const Limbs u = power(static_cast<std::uint32_t>(d + rate), e), v = power(static_cast<std::uint32_t>(d), e);
    Limbs w = u;
    multiply(w, 2 * static_cast<std::uint64_t>(loan.units()));
    Limbs spread = compare(u, v) > 0 ? difference(u, v) : difference(v, u);
    multiply(spread, 2 * static_cast<std::uint64_t>(n) + 1);
    Limbs left = power(w, 6);
    multiply(left, static_cast<std::uint64_t>(d + rate));
    bool atLeastHalf;
    if (compare(u, v) > 0) {
        Limbs right = power(sum(w, spread), 6);
        multiply(right, d);
        atLeastHalf = compare(left, right) >= 0;
    } else if (compare(w, spread) <= 0) {
        atLeastHalf = false; // the root would have to be 0 or less
    } else {
        Limbs right = power(difference(w, spread), 6);
        multiply(right, d);
        atLeastHalf = compare(left, right) <= 0;
    }
    return Money(atLeastHalf ? n + 1 : n);
}

bool otherThanToday(const ScheduleInput& input)
{
    return input.frequency != PaymentFrequency::Monthly || input.compounding != Compounding::WithEachPayment;
}

Wide extraIn(const ExtraPayments& extras, int month)
{
    Wide extra = 0;
    if (month >= extras.monthlyFrom)
        extra += extras.monthly.units();
    if (extras.lumpMonth > 0 && month == extras.lumpMonth)
        extra += extras.lump.units();
    return extra;
}

Schedule failed(ScheduleStatus status)
{
    Schedule schedule;
    schedule.status = status;
    return schedule;
}

// The servicer's plan on a monthly note (see Accrual): `count` payments of
// `paid` every two weeks, held until a full monthly payment M is in hand. The
// interest of a note month, balance x R / 1200, is worked on the balance as the
// payment that completes its M arrives; extras go to principal as they arrive.
Schedule heldSchedule(const ScheduleInput& input, Wide paid, int count)
{
    using namespace std::chrono;
    const Wide m = input.payment.units();
    const Wide rate = input.rate.units();
    const auto monthlyInterest = [rate](Wide balance) { return roundedQuotient(balance * rate, 12'000'000); };
    const int firstMonth = int(input.first.year()) * 12 + int(unsigned(input.first.month()));

    Schedule schedule;
    schedule.frequency = input.frequency;
    schedule.periodPayment = moneyOf(paid);
    schedule.appliedMonthly = true;
    schedule.rows.reserve(static_cast<std::size_t>(count));
    Wide totalPayments = 0, totalPrincipal = 0, totalInterest = 0, totalExtra = 0;
    Wide balance = input.loan.units(), held = 0;
    int due = 0; // the first note month not yet paid, from the first payment's month
    for (int number = 1; number <= count; ++number) {
        const year_month_day day(sys_days(input.first) + days(14 * (number - 1)));
        const int month = int(day.year()) * 12 + int(unsigned(day.month())) - firstMonth;
        const Wide extra = extraIn(input.extras, number);
        Wide interest = due <= month ? monthlyInterest(balance) : 0;
        Wide payment, principal, paidExtra;
        const bool last = held + paid + extra >= balance + interest || number == count;
        if (last) {
            payment = balance + interest - held;
            principal = balance;
            paidExtra = std::min(extra, std::max<Wide>(0, payment - paid));
            balance = held = 0;
        } else {
            payment = paid + extra;
            paidExtra = extra;
            principal = extra;
            balance -= extra;
            held += paid;
            Wide charged = 0;
            bool firstDue = true;
            while (held >= m && m > 0) {
                if (due <= month) {
                    if (!firstDue) // a second unpaid month in one arrival
                        interest = monthlyInterest(balance);
                    firstDue = false;
                    if (m < interest)
                        schedule.balanceGrows = true;
                    charged += interest;
                    principal += m - interest;
                    balance -= m - interest;
                    ++due;
                } else {
                    principal += m; // a second payment in a month already paid
                    balance -= m;
                }
                held -= m;
                if (!fits(balance))
                    return failed(ScheduleStatus::Overflow);
            }
            interest = charged;
        }
        totalPayments += payment;
        totalPrincipal += principal;
        totalInterest += interest;
        totalExtra += paidExtra;
        if (!fits(payment) || !fits(principal) || !fits(interest) || !fits(paidExtra) || !fits(balance)
            || !fits(held) || !fits(totalPayments) || !fits(totalPrincipal) || !fits(totalInterest)
            || !fits(totalExtra))
            return failed(ScheduleStatus::Overflow);
        schedule.rows.push_back({number, moneyOf(payment), moneyOf(principal), moneyOf(interest), moneyOf(paidExtra),
                                 moneyOf(balance), moneyOf(held)});
        if (last)
            break;
    }
    schedule.totals = {moneyOf(totalPayments), moneyOf(totalPrincipal), moneyOf(totalInterest), moneyOf(totalExtra)};
    return schedule;
}

} // namespace

bool appliedMonthly(const ScheduleInput& input)
{
    return input.accrual == Accrual::AppliedMonthly && input.compounding == Compounding::WithEachPayment
           && (input.frequency == PaymentFrequency::EveryTwoWeeks
               || input.frequency == PaymentFrequency::EveryTwoWeeksAccelerated);
}

bool ExtraPayments::any() const
{
    return monthly != Money() || (lump != Money() && lumpMonth > 0);
}

Cents ExtraPayments::in(int month) const
{
    const Wide extra = extraIn(*this, month);
    if (extra > kCentsMax)
        return moneyOf(kCentsMax);
    if (extra < kCentsMin)
        return moneyOf(kCentsMin);
    return moneyOf(extra);
}

std::optional<ScheduleRow> Schedule::lastRow() const
{
    if (status != ScheduleStatus::Ok || rows.empty())
        return std::nullopt;
    return rows.back();
}

int paymentsPerYear(PaymentFrequency frequency)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return 12;
    case PaymentFrequency::TwiceMonthly:
        return 24;
    case PaymentFrequency::EveryTwoWeeks:
    case PaymentFrequency::EveryTwoWeeksAccelerated:
        return 26;
    case PaymentFrequency::Weekly:
    case PaymentFrequency::WeeklyAccelerated:
        return 52;
    }
    return 12;
}

std::optional<Cents> monthlyPaymentOf(const ScheduleInput& input)
{
    if (input.compounding != Compounding::SemiAnnually)
        return input.payment;
    return semiAnnualMonthlyPayment(input.loan, input.rate, input.months);
}

std::optional<Cents> semiAnnualPaymentByIntegers(Cents loan, Rate rate, int months)
{
    return semiAnnualMonthlyPayment(loan, rate, months, true);
}

std::optional<Cents> periodPaymentOf(const ScheduleInput& input)
{
    const std::optional<Cents> m = monthlyPaymentOf(input);
    if (!m)
        return std::nullopt;
    Wide numerator = m->units(), divisor = 1;
    switch (input.frequency) {
    case PaymentFrequency::Monthly:
        break;
    case PaymentFrequency::TwiceMonthly:
    case PaymentFrequency::EveryTwoWeeksAccelerated:
        divisor = 2;
        break;
    case PaymentFrequency::EveryTwoWeeks:
        numerator *= 12;
        divisor = 26;
        break;
    case PaymentFrequency::Weekly:
        numerator *= 12;
        divisor = 52;
        break;
    case PaymentFrequency::WeeklyAccelerated:
        divisor = 4;
        break;
    }
    return moneyOf(roundedQuotient(numerator, divisor));
}

int paymentCountOf(const ScheduleInput& input)
{
    if (input.frequency == PaymentFrequency::Monthly)
        return input.months;
    return static_cast<int>(static_cast<std::int64_t>(input.months) * paymentsPerYear(input.frequency) / 12);
}

Schedule buildSchedule(const ScheduleInput& input)
{
    if (!input.shownWhole)
        return failed(ScheduleStatus::NotShown);
    if (input.loan.units() <= 0)
        return failed(ScheduleStatus::NoLoan);
    if (input.months <= 0 || (otherThanToday(input) && input.months % 12 != 0))
        return failed(ScheduleStatus::NoTerm);
    if (input.months > kMaxScheduleMonths)
        return failed(ScheduleStatus::TooLong);
    const std::optional<Cents> periodPayment = periodPaymentOf(input);
    if (!periodPayment)
        return failed(ScheduleStatus::Overflow);

    const int k = paymentsPerYear(input.frequency);
    const int count = paymentCountOf(input);
    if (appliedMonthly(input))
        return heldSchedule(input, periodPayment->units(), count);
    PeriodRate rate(input.rate, k, input.compounding);
    Wide scheduledPayment = periodPayment->units();
    std::vector<RateChange> changes = input.rateChanges;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const RateChange& a, const RateChange& b) { return a.from < b.from; });
    auto change = changes.cbegin();

    Schedule schedule;
    schedule.frequency = input.frequency;
    schedule.periodPayment = *periodPayment;
    schedule.rows.reserve(static_cast<std::size_t>(count));
    Wide totalPayments = 0, totalPrincipal = 0, totalInterest = 0, totalExtra = 0;
    Wide balance = input.loan.units();
    for (int month = 1; month <= count; ++month) {
        for (; change != changes.cend() && change->from <= month; ++change) {
            rate = PeriodRate(change->rate, k, input.compounding);
            if (change->payment)
                scheduledPayment = change->payment->units();
        }
        const Wide interest = rate.interest(balance);
        const Wide extra = extraIn(input.extras, month);
        const Wide scheduled = scheduledPayment + extra;
        const Wide owed = balance + interest;
        const bool last = owed <= scheduled || month == count;

        Wide payment, paidExtra;
        if (last) {
            payment = owed;
            const Wide overScheduled = payment - scheduledPayment > 0 ? payment - scheduledPayment : 0;
            paidExtra = extra < overScheduled ? extra : overScheduled;
        } else {
            payment = scheduled;
            paidExtra = extra;
            if (scheduled < interest)
                schedule.balanceGrows = true;
        }
        const Wide principal = payment - interest;
        balance = last ? 0 : balance - principal;

        totalPayments += payment;
        totalPrincipal += principal;
        totalInterest += interest;
        totalExtra += paidExtra;
        // Every figure of the row and the running totals stay in range, or
        // there is no schedule: each is bounded by a previous one plus one
        // 64-bit value, so no 128-bit sum can wrap before this check.
        if (!fits(payment) || !fits(principal) || !fits(interest) || !fits(paidExtra) || !fits(balance)
            || !fits(totalPayments) || !fits(totalPrincipal) || !fits(totalInterest) || !fits(totalExtra))
            return failed(ScheduleStatus::Overflow);

        schedule.rows.push_back({month, moneyOf(payment), moneyOf(principal), moneyOf(interest), moneyOf(paidExtra),
                                 moneyOf(balance)});
        if (last)
            break;
    }
    schedule.totals = {moneyOf(totalPayments), moneyOf(totalPrincipal), moneyOf(totalInterest), moneyOf(totalExtra)};
    return schedule;
}

ScheduleInput scheduleInputFromWorksheet(const WorksheetValues& values)
{
    ScheduleInput input;
    input.loan = centsAsShown(values.ActualLoan);
    input.rate = rateAsShown(values.InterestRate);
    // The worksheet's own n: a term read from a file can be any 32-bit number.
    const std::int64_t months = static_cast<std::int64_t>(values.Term) * 12;
    input.months = months > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                   : months < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                               : static_cast<int>(months);
    input.payment = centsAsShown(values.MonthlyPI);
    // At 0 % the payment is the loan over n payments rounded half away from
    // zero, exactly: the worksheet's binary quotient (180,005.40 / 360 =
    // 500.01499...) can fall short of a half cent.
    if (input.rate == Rate() && input.months > 0)
        input.payment = moneyOf(roundedQuotient(Wide(input.loan.units()), input.months));
    input.shownWhole = asShown(values.ActualLoan, kMoneyMask).whole && asShown(values.InterestRate, kRateMask).whole
                       && asShown(values.MonthlyPI, kMoneyMask).whole;
    return input;
}

ScheduleInput scheduleInputFor(WorksheetValues values, int years)
{
    values.Term = years;
    values.MonthlyPI = CalcPayment(values.ActualLoan, values.InterestRate, years * 12, kMonthlyPeriodCode);
    return scheduleInputFromWorksheet(values);
}
