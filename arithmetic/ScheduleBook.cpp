#include "ScheduleBook.h"

#include "ScheduleDates.h"

using namespace std::chrono;

namespace {

const char* frequencyText(PaymentFrequency frequency)
{
    switch (frequency) {
    case PaymentFrequency::Monthly: return "Monthly";
    case PaymentFrequency::TwiceMonthly: return "Twice a month (1st and 15th)";
    case PaymentFrequency::EveryTwoWeeks: return "Every two weeks";
    case PaymentFrequency::EveryTwoWeeksAccelerated: return "Every two weeks, accelerated";
    case PaymentFrequency::Weekly: return "Weekly";
    case PaymentFrequency::WeeklyAccelerated: return "Weekly, accelerated";
    }
    return "";
}

const char* compoundingText(Compounding compounding)
{
    switch (compounding) {
    case Compounding::WithEachPayment: return "with each payment";
    case Compounding::SemiAnnually: return "semi-annually (Canadian fixed rate)";
    case Compounding::Monthly: return "monthly";
    }
    return "";
}

} // namespace

Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, year_month_day first, bool yearly)
{
    const bool monthly = schedule.frequency == PaymentFrequency::Monthly;
    const auto date = [monthly](year_month_day d) { return monthly ? BookCell::month(d) : BookCell::day(d); };
    Book book;
    book.sheet = "Schedule";
    book.title = "Amortization Schedule";
    const ExtraPayments& extras = input.extras;
    book.inputs = {
        {BookCell::of("Loan amount"), BookCell::of(input.loan)},
        {BookCell::of("Rate (% a year)"), BookCell::of(input.rate)},
        {BookCell::of("Term (years)"), BookCell::count(input.months / 12)},
        {BookCell::of("Payments"), BookCell::of(frequencyText(input.frequency))},
        {BookCell::of("Interest compounded"), BookCell::of(compoundingText(input.compounding))},
        {BookCell::of(monthly ? "First payment month" : "First payment day"), date(paymentDate(schedule.frequency, first, 1))},
        {BookCell::of("Scheduled payment"), BookCell::of(schedule.periodPayment)},
        {BookCell::of("Extra with each payment"), BookCell::of(extras.monthly)},
        {BookCell::of("Extra payments from payment number"), BookCell::count(extras.monthlyFrom)},
        {BookCell::of("Lump sum"), BookCell::of(extras.lump)},
        {BookCell::of("Lump sum in payment number"),
         extras.lumpMonth > 0 ? BookCell::count(extras.lumpMonth) : BookCell::of("none")},
    };
    if (yearly) {
        book.columns = {"First payment", "Last payment", "Year", "Payment", "Principal", "Interest", "Extra", "Balance"};
        for (const ScheduleYear& y : scheduleYears(schedule, first))
            book.rows.push_back({BookCell::count(y.firstMonth), BookCell::count(y.lastMonth), BookCell::count(y.year),
                                 BookCell::of(y.payment), BookCell::of(y.principal), BookCell::of(y.interest),
                                 BookCell::of(y.extra), BookCell::of(y.balance)});
        return book;
    }
    book.columns = {"No.", "Date", "Payment", "Principal", "Interest", "Extra", "Balance"};
    book.rows.reserve(schedule.rows.size());
    for (const ScheduleRow& row : schedule.rows)
        book.rows.push_back({BookCell::count(row.month), date(paymentDate(schedule.frequency, first, row.month)),
                             BookCell::of(row.payment), BookCell::of(row.principal), BookCell::of(row.interest),
                             BookCell::of(row.extra), BookCell::of(row.balance)});
    return book;
}
