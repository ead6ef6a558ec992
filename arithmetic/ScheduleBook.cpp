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

BookRow row(const char* caption, BookCell value)
{
    return BookRow{BookCell::of(caption), std::move(value)};
}

// A payment's date: its month where payments are monthly, else its day.
BookCell dateCell(const Schedule& schedule, year_month_day first, int payment)
{
    const year_month_day d = paymentDate(schedule.frequency, first, payment);
    return schedule.frequency == PaymentFrequency::Monthly ? BookCell::month(d) : BookCell::day(d);
}

// The book's title and the inputs the schedule was built from, without its table.
Book scheduleInputs(const ScheduleInput& input, const Schedule& schedule, year_month_day first)
{
    const bool monthly = schedule.frequency == PaymentFrequency::Monthly;
    Book book;
    book.sheet = "Schedule";
    book.title = "Amortization Schedule";
    const ExtraPayments& extras = input.extras;
    book.inputs = {
        {BookCell::of("Loan amount"), BookCell::of(input.loan)},
        {BookCell::of("Rate (% a year)"), BookCell::of(input.rate)},
        {BookCell::of("Term (years)"), BookCell::count(input.months / 12)},
        {BookCell::of("Payments"), BookCell::of(frequencyText(input.frequency))},
        {BookCell::of("Interest compounded"), BookCell::of(compoundingCaption(input.compounding))},
        {BookCell::of(monthly ? "First payment month" : "First payment day"), dateCell(schedule, first, 1)},
        {BookCell::of("Scheduled payment"), BookCell::of(schedule.periodPayment)},
        {BookCell::of("Extra with each payment"), BookCell::of(extras.monthly)},
        {BookCell::of("Extra payments from payment number"), BookCell::count(extras.monthlyFrom)},
        {BookCell::of("Lump sum"), BookCell::of(extras.lump)},
        {BookCell::of("Lump sum in payment number"),
         extras.lumpMonth > 0 ? BookCell::count(extras.lumpMonth) : BookCell::of("none")},
    };
    if (schedule.appliedMonthly)
        book.inputs.push_back({BookCell::of("Applied"), BookCell::of("held and applied monthly")});
    return book;
}

// A row for each payment, numbered in the first column (not one for each year).
bool listsPayments(const Book& book)
{
    return !book.columns.empty() && book.columns.front() == "No.";
}

const char* pathCaption(ArmPathKind kind)
{
    switch (kind) {
    case ArmPathKind::IndexHeld: return "index held";
    case ArmPathKind::WorstCase: return "worst case";
    case ArmPathKind::BestCase: return "best case";
    case ArmPathKind::Indexes: return "index at each change";
    }
    return "";
}

} // namespace

const char* compoundingCaption(Compounding compounding)
{
    switch (compounding) {
    case Compounding::WithEachPayment: return "with each payment";
    case Compounding::SemiAnnually: return "semi-annually (Canadian fixed rate)";
    case Compounding::Monthly: return "monthly";
    }
    return "";
}

Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, year_month_day first, bool yearly)
{
    Book book = scheduleInputs(input, schedule, first);
    if (yearly) {
        book.columns = {"First payment", "Last payment", "Year", "Payment", "Principal", "Interest", "Extra", "Balance"};
        for (const ScheduleYear& y : scheduleYears(schedule, first))
            book.rows.push_back({BookCell::count(y.firstMonth), BookCell::count(y.lastMonth), BookCell::count(y.year),
                                 BookCell::of(y.payment), BookCell::of(y.principal), BookCell::of(y.interest),
                                 BookCell::of(y.extra), BookCell::of(y.balance)});
        return book;
    }
    book.columns = {"No.", "Date", "Payment", "Principal", "Interest", "Extra", "Balance"};
    // Held and applied monthly, a row's payment is what was paid in: Held is what waits to be applied.
    if (schedule.appliedMonthly)
        book.columns.push_back("Held");
    book.rows.reserve(schedule.rows.size());
    for (const ScheduleRow& row : schedule.rows) {
        book.rows.push_back({BookCell::count(row.month), dateCell(schedule, first, row.month),
                             BookCell::of(row.payment), BookCell::of(row.principal), BookCell::of(row.interest),
                             BookCell::of(row.extra), BookCell::of(row.balance)});
        if (schedule.appliedMonthly)
            book.rows.back().push_back(BookCell::of(row.held));
    }
    return book;
}

Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, year_month_day first,
                  const ProgramLoan& program, const ProgramCosts& costs)
{
    Book book = scheduleBook(input, schedule, first);
    addProgram(book, program, costs);
    return book;
}

void addProgram(Book& book, const ProgramLoan& program, const ProgramCosts& costs)
{
    book.inputs.push_back(row("Loan program", BookCell::of(programTitle(program.program))));
    book.inputs.push_back(row("Base loan", BookCell::of(program.baseLoan)));
    book.inputs.push_back(row("Fee financed into the loan", BookCell::of(costs.upfrontFee)));
    book.inputs.push_back(row("Home value", BookCell::of(program.value)));
    book.inputs.push_back(row("Mortgage insurance (% a year)", BookCell::of(costs.annualRate)));
    // A year's row has no one premium: the MI column is the payments' book's.
    if (!listsPayments(book))
        return;
    book.columns.push_back("MI");
    for (BookRow& r : book.rows)
        r.push_back(BookCell::of(costs.premiumWith(int(r.front().units))));
}


void addAdjustableRate(Book& book, const ArmTerms& terms, const ArmPath& path, Rate start,
                       const std::vector<Rate>& rates)
{
    book.inputs.push_back(row("Adjustable rate", BookCell::of(armTermsText(terms))));
    book.inputs.push_back(row("Margin (% a year)", BookCell::of(terms.margin)));
    book.inputs.push_back(row("First change's cap (% a year)", BookCell::of(terms.initialCap)));
    book.inputs.push_back(row("Later changes' cap (% a year)", BookCell::of(terms.periodicCap)));
    book.inputs.push_back(row("Lifetime cap (% a year)", BookCell::of(terms.lifetimeCap)));
    book.inputs.push_back(row("Floor (% a year)", BookCell::of(armFloor(terms))));
    book.inputs.push_back(row("Ceiling (% a year)", BookCell::of(armCeiling(terms, start))));
    book.inputs.push_back(row("Rounding of index + margin", BookCell::of(armRoundingName(terms.rounding))));
    book.inputs.push_back(row("Index path", BookCell::of(pathCaption(path.kind))));
    if (path.kind == ArmPathKind::IndexHeld)
        book.inputs.push_back(row("Index (% a year)", BookCell::of(path.index)));
    if (path.kind == ArmPathKind::Indexes) {
        BookRow indexes{BookCell::of("Index at each change (% a year)")};
        for (Rate index : path.indexes)
            indexes.push_back(BookCell::of(index));
        book.inputs.push_back(std::move(indexes));
    }
    // A year's row has no one rate: the Rate column is the payments' book's.
    if (!listsPayments(book))
        return;
    book.columns.push_back("Rate");
    for (BookRow& r : book.rows) {
        const auto payment = static_cast<std::size_t>(r.front().units);
        r.push_back(payment >= 1 && payment <= rates.size() ? BookCell::of(rates[payment - 1]) : BookCell{});
    }
}

void addRenewal(Book& book, const Renewal& renewal, const Schedule& schedule, year_month_day first)
{
    book.inputs.push_back(row("Renewal after (years)", BookCell::count(renewal.years)));
    book.inputs.push_back(row("Payments made by the renewal", BookCell::count(renewal.payments)));
    book.inputs.push_back(row("Last payment before the renewal", renewal.payments > 0 ? dateCell(schedule, first, renewal.payments)
                                                                                   : BookCell::of("none")));
    book.inputs.push_back(row("Paid by the renewal", BookCell::of(renewal.paid)));
    book.inputs.push_back(row("Principal paid by the renewal", BookCell::of(renewal.principal)));
    book.inputs.push_back(row("Interest paid by the renewal", BookCell::of(renewal.interest)));
    book.inputs.push_back(row("Extra paid by the renewal", BookCell::of(renewal.extra)));
    book.inputs.push_back(row("Balance at the renewal", BookCell::of(renewal.balance)));
}
