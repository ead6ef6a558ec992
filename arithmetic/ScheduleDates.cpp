#include "ScheduleDates.h"

#include "WideCents.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace std::chrono;

namespace {

// A day count as a date; dates are kept within the years 1 to 9999 by the callers.
year_month_day dayAfter(year_month_day day, int days)
{
    return year_month_day(sys_days(day) + std::chrono::days(days));
}

} // namespace

year_month_day paymentDate(PaymentFrequency frequency, year_month_day first, int number)
{
    switch (frequency) {
    case PaymentFrequency::Monthly: {
        // The first's day of each month, or the month's last day where it has fewer.
        const year_month month = first.year() / first.month() + months(number - 1);
        const day last = year_month_day_last(month.year(), month_day_last(month.month())).day();
        return month / std::min(first.day(), last);
    }
    case PaymentFrequency::TwiceMonthly: {
        // Half-month slots: the 1st, then the 15th; the first slot on or after `first`.
        const year_month start = first.year() / first.month();
        const int firstSlot = first.day() == day(1) ? 0 : first.day() <= day(15) ? 1 : 2;
        const int slot = firstSlot + number - 1;
        return (start + months(slot / 2)) / day(slot % 2 == 0 ? 1 : 15);
    }
    case PaymentFrequency::EveryTwoWeeks:
    case PaymentFrequency::EveryTwoWeeksAccelerated:
        return dayAfter(first, 14 * (number - 1));
    case PaymentFrequency::Weekly:
    case PaymentFrequency::WeeklyAccelerated:
        return dayAfter(first, 7 * (number - 1));
    }
    return first;
}

year_month_day lastPossibleDate(const ScheduleInput& input, year_month_day first)
{
    return paymentDate(input.frequency, first, std::max(1, paymentCountOf(input)));
}

std::optional<Cents> extraToPayOffBy(const ScheduleInput& input, year_month_day first, year_month_day target)
{
    const auto endsBy = [&](Cents extra) -> std::optional<bool> {
        ScheduleInput in = input;
        in.extras.monthly = extra;
        const Schedule s = buildSchedule(in);
        if (s.status != ScheduleStatus::Ok || s.rows.empty())
            return std::nullopt;
        return paymentDate(input.frequency, first, s.rows.back().month) <= target;
    };
    ScheduleInput plain = input;
    plain.extras.monthly = Money();
    const Schedule base = buildSchedule(plain);
    if (base.status != ScheduleStatus::Ok || base.rows.empty())
        return std::nullopt;
    if (paymentDate(input.frequency, first, base.rows.back().month) <= target)
        return Money();
    // Enough to clear the loan at the first payment that takes an extra: more
    // than anything owed at any payment.
    Wide most = 0;
    for (const ScheduleRow& row : base.rows)
        most = std::max<Wide>(most, Wide(row.balance.units()) + row.payment.units());
    if (most > kCentsMax)
        return std::nullopt;
    Money::Raw low = 0, high = static_cast<Money::Raw>(most);
    if (endsBy(Money(high)) != true)
        return std::nullopt;
    while (high - low > 1) {
        const Money::Raw middle = low + (high - low) / 2;
        (endsBy(Money(middle)) == true ? high : low) = middle;
    }
    return Money(high);
}

std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, std::chrono::year_month first)
{
    return scheduleYears(schedule, first / 1);
}

std::vector<ScheduleYear> scheduleYears(const Schedule& schedule, year_month_day first)
{
    std::vector<ScheduleYear> years;
    for (const ScheduleRow& r : schedule.rows) {
        const int y = static_cast<int>(paymentDate(schedule.frequency, first, r.month).year());
        if (years.empty() || years.back().year != y)
            years.push_back({y, r.month, r.month});
        ScheduleYear& year = years.back();
        year.lastMonth = r.month;
        // Within the range: the schedule's totals are, and every sum is part of one.
        year.payment += r.payment;
        year.principal += r.principal;
        year.interest += r.interest;
        year.extra += r.extra;
        year.balance = r.balance;
    }
    return years;
}

std::string paymentMonthText(std::chrono::year_month first, int month)
{
    const std::chrono::year_month date = first + std::chrono::months(month - 1);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()));
    return text;
}

std::string paymentDateText(PaymentFrequency frequency, year_month_day first, int number)
{
    if (frequency == PaymentFrequency::Monthly && first.day() == day(1))
        return paymentMonthText(first.year() / first.month(), number);
    const year_month_day date = paymentDate(frequency, first, number);
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::chrono::year_month nextMonth()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::chrono::year_month thisMonth{std::chrono::year(local.tm_year + 1900),
                                            std::chrono::month(static_cast<unsigned>(local.tm_mon + 1))};
    return thisMonth + std::chrono::months(1);
}
