#include "ScheduleCsv.h"

#include "ScheduleDates.h"

using namespace std::chrono;

namespace {
// The rows, with the MI column when there are premiums and the Rate column when there are rates.
std::string rowsCsv(const Schedule& schedule, year_month_day first, const std::vector<Cents>* premiums,
                    const std::vector<Rate>* rates);
}

std::string plainAmount(Cents amount)
{
    return amount.toText();
}

std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first)
{
    return scheduleCsv(schedule, first / 1);
}

std::string scheduleCsv(const Schedule& schedule, year_month_day first, const std::vector<Rate>* rates)
{
    return rowsCsv(schedule, first, nullptr, rates);
}

std::string scheduleCsv(const Schedule& schedule, year_month_day first, const std::vector<Cents>& premiums)
{
    return rowsCsv(schedule, first, &premiums, nullptr);
}

std::string scheduleCsv(const Schedule& schedule, year_month_day first, const std::vector<Cents>* premiums,
                        const std::vector<Rate>* rates)
{
    return rowsCsv(schedule, first, premiums, rates);
}

namespace {
std::string rowsCsv(const Schedule& schedule, year_month_day first, const std::vector<Cents>* premiums,
                    const std::vector<Rate>* rates)
{
    std::string csv = schedule.frequency == PaymentFrequency::Monthly ? "Month,Date,Payment,Principal,Interest,Extra,Balance"
                                                                      : "Number,Date,Payment,Principal,Interest,Extra,Balance";
    // Held and applied monthly, a row's payment is what was paid in: Held is what waits to be applied.
    if (schedule.appliedMonthly)
        csv += ",Held";
    if (premiums)
        csv += ",MI";
    csv += rates ? ",Rate\r\n" : "\r\n";
    csv.reserve(csv.size() + schedule.rows.size() * 64);
    for (const ScheduleRow& row : schedule.rows) {
        csv += std::to_string(row.month);
        for (const std::string& field :
             {paymentDateText(schedule.frequency, first, row.month), plainAmount(row.payment), plainAmount(row.principal),
              plainAmount(row.interest), plainAmount(row.extra), plainAmount(row.balance)}) {
            csv += ',';
            csv += field;
        }
        if (schedule.appliedMonthly)
            csv += ',' + plainAmount(row.held);
        if (premiums)
            csv += ',' + plainAmount(row.month <= static_cast<int>(premiums->size())
                                         ? (*premiums)[static_cast<std::size_t>(row.month) - 1]
                                         : Cents());
        if (rates && std::size_t(row.month) <= rates->size())
            csv += ',' + (*rates)[std::size_t(row.month) - 1].toText();
        csv += "\r\n";
    }
    return csv;
}

} // namespace

std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month first)
{
    return yearlyScheduleCsv(schedule, first / 1);
}

std::string yearlyScheduleCsv(const Schedule& schedule, year_month_day first)
{
    std::string csv = "First,Last,Year,Payment,Principal,Interest,Extra,Balance\r\n";
    for (const ScheduleYear& y : scheduleYears(schedule, first)) {
        csv += std::to_string(y.firstMonth) + ',' + std::to_string(y.lastMonth);
        for (const std::string& field : {std::to_string(y.year), plainAmount(y.payment), plainAmount(y.principal),
                                         plainAmount(y.interest), plainAmount(y.extra), plainAmount(y.balance)}) {
            csv += ',';
            csv += field;
        }
        csv += "\r\n";
    }
    return csv;
}
