#pragma once

#include "Money.h"
#include "PeriodRate.h"
#include "Worksheet.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The amortization schedule of the worksheet's loan, payment by payment, exact to
// the cent: every figure is an integer count of cents, interest is rounded half
// away from zero with each payment, and the final payment brings the balance to
// 0.00. Monthly is the usual case; a loan may also be paid twice a month, every
// two weeks or weekly, with its rate compounded with each payment, semi-annually
// (as Canadian fixed rates are quoted) or monthly.

// Extra payments on top of the scheduled one. Months are payment numbers from 1.
struct ExtraPayments {
    Cents monthly{};       // added every month from `monthlyFrom` on
    int monthlyFrom = 1;
    Cents lump{};          // one lump sum ...
    int lumpMonth = 0;     // ... in this payment; 0 = none
    bool any() const;      // some extra is set
    Cents in(int month) const; // the extra paid in that month (saturates at the Cents range)
    bool operator==(const ExtraPayments&) const = default;
};

// How often the loan is paid. The accelerated ones pay half (every two weeks)
// or a quarter (weekly) of the monthly payment: 13 monthly payments' worth a
// year instead of 12.
enum class PaymentFrequency {
    Monthly,
    TwiceMonthly,              // the 1st and the 15th
    EveryTwoWeeks,
    EveryTwoWeeksAccelerated,
    Weekly,
    WeeklyAccelerated,
};
int paymentsPerYear(PaymentFrequency frequency); // k: 12, 24, 26 or 52

// The loan's rate changing from one payment on, as an adjustable rate resets.
struct RateChange {
    int from = 0;                 // the first payment at the new rate
    Rate rate;                    // the yearly rate from then on, as its field shows it
    std::optional<Cents> payment; // the scheduled payment from then on; nothing: the payment stays
    bool operator==(const RateChange&) const = default;
};

// How a US loan paid every two weeks meets its interest: a note whose interest
// accrues with each payment, or a monthly note paid through a servicer's plan
// that holds each payment until a full monthly payment is in hand and applies it
// (13 a year: in a month that receives two, the second goes to principal).
enum class Accrual {
    WithEachPayment,
    AppliedMonthly, // only every two weeks (plain or accelerated), compounded with each payment
};

struct ScheduleInput {
    Cents loan{};               // L: the Actual Loan field as shown
    Rate rate;                  // R as the rate field shows it: 6.0000 % = Rate(60000)
    int months = 0;             // n = term x 12
    Cents payment{};            // A: the P&I field as shown, the monthly payment paid with each payment's compounding
    ExtraPayments extras;       // the amount "monthly" is added to each payment, whatever the frequency
    bool shownWhole = true;     // the fields show loan, rate and payment whole
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    Compounding compounding = Compounding::WithEachPayment;
    std::vector<RateChange> rateChanges{}; // none: `rate` throughout; a change past the last payment never comes
    Accrual accrual = Accrual::WithEachPayment;
    // The first payment's day: applied monthly, the calendar month each payment
    // arrives in decides which month of the note it pays.
    std::chrono::year_month_day first{std::chrono::year(2000) / 1 / 1};
};
// Whether the input is paid through the servicer's plan (Accrual::AppliedMonthly
// on a kind it applies to).
bool appliedMonthly(const ScheduleInput& input);

// M: the monthly payment of the loan under its compounding. With each payment
// and monthly it is the worksheet's P&I (`payment`); semi-annually it is the
// level payment at the monthly rate (1 + R/200)^(1/6) - 1 over n months,
// rounded half away from zero to the cent (0 %: L / n). Nothing when there is no
// such figure in the range of amounts.
std::optional<Cents> monthlyPaymentOf(const ScheduleInput& input);
// The semi-annual M decided with integers whatever the extended precision says
// (monthlyPaymentOf does so only within a hair of a half cent).
std::optional<Cents> semiAnnualPaymentByIntegers(Cents loan, Rate rate, int months);
// The payment of each period, from M: M, M/2, 12M/26, M/2, 12M/52 or M/4
// rounded half away from zero to the cent.
std::optional<Cents> periodPaymentOf(const ScheduleInput& input);
// How many payments the term holds: years x k.
int paymentCountOf(const ScheduleInput& input);

struct ScheduleRow {
    int month;                  // the payment's number, 1-based (a month in a monthly schedule)
    Cents payment{}, principal{}, interest{}, extra{}, balance{};
    Cents held{};               // applied monthly: paid in and not yet applied after this payment
};

struct ScheduleTotals {
    Cents payments{}, principal{}, interest{}, extra{};
};

enum class ScheduleStatus {
    Ok,
    NotShown,   // the loan, rate or payment is more than its field shows
    NoLoan,     // loan <= 0: no schedule
    NoTerm,     // months <= 0
    Overflow,   // a figure would leave the integer range: no rows
    TooLong,    // months > kMaxScheduleMonths: no rows
};

// The longest schedule listed (a hundred years); a term beyond it can only come
// from a hand-edited settings file.
inline constexpr int kMaxScheduleMonths = 1200;
// The longest term the schedule window and the command line offer.
inline constexpr int kMaxScheduleYears = 50;
// The most payments a schedule can have: weekly over a hundred years.
inline constexpr int kMaxSchedulePayments = kMaxScheduleMonths / 12 * 52;

struct Schedule {
    ScheduleStatus status = ScheduleStatus::Ok;
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    Cents periodPayment{};      // the scheduled payment of each period
    std::vector<ScheduleRow> rows;
    ScheduleTotals totals;
    bool balanceGrows = false;  // some month's payment did not cover its interest
    bool appliedMonthly = false; // held and applied to a monthly note: a row's payment is what was paid in

    // The last payment, when there is a schedule.
    std::optional<ScheduleRow> lastRow() const;
};

Schedule buildSchedule(const ScheduleInput& input);

// The schedule's input from the worksheet as its fields show it (each value put
// through its display mask, then read as an exact decimal: no binary round
// trip); the worksheet's own MonthlyPI is the payment, but at 0 % the loan over
// the number of payments rounded half away from zero. Where a field cannot show
// its value whole, the input says so and there is no schedule.
ScheduleInput scheduleInputFromWorksheet(const WorksheetValues& values);
// The same for a term of `years` instead of the worksheet's: its payment worked
// out for that term from the loan and rate as they stand, as the worksheet
// works out its own. Throws MathError where there is no such payment.
ScheduleInput scheduleInputFor(WorksheetValues values, int years);
