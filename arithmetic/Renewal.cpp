#include "Renewal.h"

#include "ScheduleCsv.h"
#include "ScheduleDates.h"
#include "WideCents.h"

std::optional<Renewal> renewalOf(const Schedule& schedule, int years)
{
    if (schedule.status != ScheduleStatus::Ok || schedule.rows.empty() || years < 1)
        return std::nullopt;
    Renewal r;
    r.years = years;
    const int due = years * paymentsPerYear(schedule.frequency);
    Wide paid = 0, principal = 0, interest = 0, extra = 0;
    for (const ScheduleRow& row : schedule.rows) {
        if (row.month > due)
            break;
        r.payments = row.month;
        paid += row.payment.units();
        principal += row.principal.units();
        interest += row.interest.units();
        extra += row.extra.units();
        r.balance = row.balance;
    }
    // The schedule's own totals fit the range of amounts; these are a part of them.
    r.paid = moneyOf(paid);
    r.principal = moneyOf(principal);
    r.interest = moneyOf(interest);
    r.extra = moneyOf(extra);
    r.paidOff = r.payments == schedule.rows.back().month;
    return r;
}

std::string renewalCsv(const Renewal& r, const Schedule& schedule, std::chrono::year_month_day first)
{
    std::string csv = "Term,Payments,Date,Paid,Principal,Interest,Extra,Balance\r\n";
    csv += std::to_string(r.years) + ',' + std::to_string(r.payments);
    for (const std::string& field :
         {paymentDateText(schedule.frequency, first, r.payments), plainAmount(r.paid), plainAmount(r.principal),
          plainAmount(r.interest), plainAmount(r.extra), plainAmount(r.balance)}) {
        csv += ',';
        csv += field;
    }
    csv += "\r\n";
    return csv;
}
