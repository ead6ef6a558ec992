#pragma once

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

using Cents = std::int64_t;

// Extra payments on top of the scheduled one. Months are payment numbers from 1.
struct ExtraPayments {
    Cents monthly = 0;     // added every month from `monthlyFrom` on
    int monthlyFrom = 1;
    Cents lump = 0;        // one lump sum ...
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

// How the yearly rate j becomes the rate of one payment.
enum class Compounding {
    WithEachPayment, // j / k: the US way
    SemiAnnually,    // (1 + j/2)^(2/k) - 1: Canadian fixed rates
    Monthly,         // (1 + j/12)^(12/k) - 1: Canadian variable rates
};

struct ScheduleInput {
    Cents loan = 0;             // L: the Actual Loan field as shown
    std::int64_t rate = 0;      // R in ten-thousandths of a percent, as shown: 6.0000 % = 60000
    int months = 0;             // n = term x 12
    Cents payment = 0;          // A: the P&I field as shown, the monthly payment paid with each payment's compounding
    ExtraPayments extras;       // the amount "monthly" is added to each payment, whatever the frequency
    bool shownWhole = true;     // the fields show loan, rate and payment whole
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    Compounding compounding = Compounding::WithEachPayment;
};

// M: the monthly payment of the loan under its compounding. With each payment
// and monthly it is the worksheet's P&I (`payment`); semi-annually it is the
// level payment at the monthly rate (1 + R/200)^(1/6) - 1 over n months,
// rounded half away from zero to the cent (0 %: L / n). Nothing when there is no
// such figure in the range of amounts.
std::optional<Cents> monthlyPaymentOf(const ScheduleInput& input);
// The semi-annual M decided with integers whatever the extended precision says
// (monthlyPaymentOf does so only within a hair of a half cent).
std::optional<Cents> semiAnnualPaymentByIntegers(Cents loan, std::int64_t rate, int months);
// The payment of each period, from M: M, M/2, 12M/26, M/2, 12M/52 or M/4
// rounded half away from zero to the cent.
std::optional<Cents> periodPaymentOf(const ScheduleInput& input);
// How many payments the term holds: years x k.
int paymentCountOf(const ScheduleInput& input);

struct ScheduleRow {
    int month;                  // the payment's number, 1-based (a month in a monthly schedule)
    Cents payment, principal, interest, extra, balance;
};

struct ScheduleTotals {
    Cents payments = 0, principal = 0, interest = 0, extra = 0;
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
    Cents periodPayment = 0;    // the scheduled payment of each period
    std::vector<ScheduleRow> rows;
    ScheduleTotals totals;
    bool balanceGrows = false;  // some month's payment did not cover its interest

    // The last payment, when there is a schedule.
    std::optional<ScheduleRow> lastRow() const;
};

Schedule buildSchedule(const ScheduleInput& input);

// The schedule's input from the worksheet as its fields show it (each value put
// through its display mask, then read as an exact decimal: no binary round
// trip); the worksheet's own MonthlyPI is the payment. Where a field cannot show
// its value whole, the input says so and there is no schedule.
ScheduleInput scheduleInputFromWorksheet(const WorksheetValues& values);

// A money value as a money field shows it, in cents (the kMoneyMask text read exactly).
Cents centsAsShown(double x);
// A rate as the rate field shows it, in ten-thousandths of a percent (kRateMask).
std::int64_t rateAsShown(double percent);

// Plain text with "." as decimal point ("1234.5", "-0.125", ".5"; no sign other
// than a leading "-", no grouping, no exponent) as a field would show it once
// typed and left: rounded to the mask's decimals. Nothing when the text is
// malformed or the value needs more integer positions than the mask has.
std::optional<Cents> amountAsTyped(std::string_view text);
std::optional<std::int64_t> rateAsTyped(std::string_view text); // ten-thousandths of a percent
// The same for a field of any mask, in units of its last decimal.
struct DisplayMask;
std::optional<std::int64_t> valueAsTyped(std::string_view text, const DisplayMask& mask);
// Whether a field with this mask shows x with all of its integer digits and its sign.
bool shownWhole(double x, const DisplayMask& mask);

// The date of payment `number` (1-based) when the first falls on or after `first`:
// monthly on the 1st of each month from first's month; twice a month on the 1st
// and the 15th; every two weeks or weekly 14 or 7 days apart from `first`.
std::chrono::year_month_day paymentDate(PaymentFrequency frequency, std::chrono::year_month_day first, int number);
// The date of the last payment a term of `months` could hold.
std::chrono::year_month_day lastPossibleDate(const ScheduleInput& input, std::chrono::year_month_day first);

// The least extra with each payment (from extras.monthlyFrom on, beside the
// lump sum), to the cent, with which the last payment falls on or before
// `target`: 0 when it does already. Nothing when no extra can do it (the target
// comes before the first payment with an extra) or there is no schedule.
std::optional<Cents> extraToPayOffBy(const ScheduleInput& input, std::chrono::year_month_day first,
                                     std::chrono::year_month_day target);

// One calendar year of a schedule: its payments, their sums and the balance at its end.
struct ScheduleYear {
    int year;
    int firstMonth, lastMonth;   // payment numbers
    Cents payment = 0, principal = 0, interest = 0, extra = 0, balance = 0;
};
std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month_day first);
std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month first);

// "YYYY-MM" of payment `month` (1-based) when the first payment is in `first`.
std::string paymentMonthText(std::chrono::year_month first, int month);
// The date of a payment as the CSV writes it: "YYYY-MM" monthly, else "YYYY-MM-DD".
std::string paymentDateText(PaymentFrequency frequency, std::chrono::year_month_day first, int number);

// The CSV file: header Month,Date,Payment,Principal,Interest,Extra,Balance; one
// row per payment; CRLF line ends (RFC 4180); amounts "-1234.56" style. Paid
// other than monthly, the first column is "Number" and dates are YYYY-MM-DD.
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month_day first);
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first);
// The same by calendar year: header First,Last,Year,Payment,Principal,Interest,Extra,Balance,
// the first and last payment numbers of each year in columns of their own (a
// range such as "1-12" reads as a date in a spreadsheet).
std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month_day first);
std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month first);

// An amount as plain text with "." and exactly two decimals, "-" when negative.
std::string plainAmount(Cents amount);
