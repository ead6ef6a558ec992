#pragma once

#include "Schedule.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// When each payment of a schedule falls, the years it spans, and the extra that
// pays the loan off by a date.

// The month after this one on the local calendar: the first payment's month
// wherever none is chosen.
std::chrono::year_month nextMonth();

// The date of payment `number` (1-based) when the first falls on or after `first`:
// monthly on first's day of each month from first's month (the month's last day
// where it has fewer days: the 31st falls on February 28); twice a month on the 1st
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
    Cents payment{}, principal{}, interest{}, extra{}, balance{};
};
std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month_day first);
std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month first);

// "YYYY-MM" of payment `month` (1-based) when the first payment is in `first`.
std::string paymentMonthText(std::chrono::year_month first, int month);
// The date of a payment as the CSV writes it: "YYYY-MM" monthly from the 1st,
// else "YYYY-MM-DD".
std::string paymentDateText(PaymentFrequency frequency, std::chrono::year_month_day first, int number);
