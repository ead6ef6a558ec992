#pragma once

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
};

Schedule buildSchedule(const ScheduleInput& input);

// The input from the worksheet as the fields show it (each value put through
// its display mask, then read as an exact decimal: no binary round trip).
// term in years; the worksheet's own MonthlyPI is the payment.
ScheduleInput scheduleInputFromWorksheet(double actualLoan, double interestRatePercent, int termYears,
                                         double monthlyPI);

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

// "YYYY-MM" of payment `month` (1-based) when the first payment is in `first`.
std::string paymentMonthText(std::chrono::year_month first, int month);

// The CSV file: header Month,Date,Payment,Principal,Interest,Extra,Balance; one
// row per month; CRLF line ends (RFC 4180); amounts "-1234.56" style.
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first);

// An amount as plain text with "." and exactly two decimals, "-" when negative.
std::string plainAmount(Cents amount);
