#pragma once

#include "Worksheet.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The amortization schedule of the worksheet's loan, month by month, exact to
// the cent: every figure is an integer count of cents, interest is rounded half
// away from zero each month, and the final payment brings the balance to 0.00.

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

struct ScheduleInput {
    Cents loan = 0;             // L: the Actual Loan field as shown
    std::int64_t rate = 0;      // R in ten-thousandths of a percent, as shown: 6.0000 % = 60000
    int months = 0;             // n = term x 12
    Cents payment = 0;          // A: the P&I field as shown
    ExtraPayments extras;
    bool shownWhole = true;     // the fields show loan, rate and payment whole
};

struct ScheduleRow {
    int month;                  // 1-based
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

struct Schedule {
    ScheduleStatus status = ScheduleStatus::Ok;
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

// One calendar year of a schedule: its payments, their sums and the balance at its end.
struct ScheduleYear {
    int year;
    int firstMonth, lastMonth;   // payment numbers
    Cents payment = 0, principal = 0, interest = 0, extra = 0, balance = 0;
};
std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month first);

// "YYYY-MM" of payment `month` (1-based) when the first payment is in `first`.
std::string paymentMonthText(std::chrono::year_month first, int month);

// The CSV file: header Month,Date,Payment,Principal,Interest,Extra,Balance; one
// row per month; CRLF line ends (RFC 4180); amounts "-1234.56" style.
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first);
// The same by calendar year: header Payments,Year,Payment,Principal,Interest,Extra,Balance;
// payments as "1-12".
std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month first);

// An amount as plain text with "." and exactly two decimals, "-" when negative.
std::string plainAmount(Cents amount);
