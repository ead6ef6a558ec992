#include "ScheduleCommand.h"

#include "ArmOptions.h"
#include "FieldText.h"
#include "MathError.h"
#include "LoanProgram.h"
#include "OptionValues.h"
#include "Renewal.h"
#include "PlanSettings.h"
#include "ProgramOptions.h"
#include "SavedWorksheet.h"
#include "Schedule.h"
#include "ScheduleBook.h"
#include "ScheduleCsv.h"
#include "ScheduleDates.h"
#include "ScheduleSettings.h"
#include "SettingsLocation.h"
#include "UsageError.h"
#include "WorksheetSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <cstdio>

namespace {

// YYYY-MM (the 1st, or with `lastDay` the month's last day) or YYYY-MM-DD.
std::optional<std::chrono::year_month_day> dayOrMonth(const QString& text, bool lastDay)
{
    const auto match = QRegularExpression(QStringLiteral("^([0-9]{4})-([0-9]{2})(?:-([0-9]{2}))?$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::chrono::year year(match.captured(1).toInt());
    const std::chrono::month month(match.captured(2).toUInt());
    if (int(year) < 1 || !month.ok())
        return std::nullopt;
    if (match.captured(3).isEmpty())
        return lastDay ? std::chrono::year_month_day(year / month / std::chrono::last) : year / month / 1;
    const std::chrono::year_month_day date = year / month / std::chrono::day(match.captured(3).toUInt());
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::chrono::year_month_day firstPayment(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("start")))
        return nextMonth() / 1;
    const QString text = parser.value(QStringLiteral("start"));
    const std::optional<std::chrono::year_month_day> date = dayOrMonth(text, false);
    if (!date)
        throw OptionError(
            QStringLiteral("--start: \"%1\" is not a month such as 2027-01 or a day such as 2027-01-15").arg(text));
    return *date;
}

// A name of the settings file's; the message lists them all.
template <typename Choice>
Choice choice(const QCommandLineParser& parser, const char* option, std::optional<Choice> (*named)(std::string_view),
              const char* (*nameOf)(Choice), std::initializer_list<Choice> all)
{
    const QString text = parser.value(QLatin1String(option));
    if (const std::optional<Choice> value = named(text.toStdString()))
        return *value;
    QStringList known;
    for (const Choice c : all)
        known << QLatin1String(nameOf(c));
    throw OptionError(QStringLiteral("--%1: \"%2\" is not one of %3")
                          .arg(QLatin1String(option), text, known.join(QStringLiteral(", "))));
}

QString dateText(std::chrono::year_month_day date)
{
    return QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))).toString(Qt::ISODate);
}

// The loan program and mortgage insurance the options give, with `input` made
// the schedule of the base loan and any fee financed into it; nothing when
// there is neither a program other than a plain conventional loan nor
// insurance (the schedule stays as it is). `saved`: the worksheet the input
// came from, as far as it was read. `chosen`: the program's loan, for the book.
std::optional<ProgramCosts> programOfSchedule(const QCommandLineParser& parser, ScheduleInput& input,
                                              const WorksheetValues& saved, const std::optional<PlanValues>& plan,
                                              bool adjustable, ProgramLoan& chosen)
{
    const bool programGiven = parser.isSet(QStringLiteral("program"));
    const bool insuranceGiven = parser.isSet(QStringLiteral("mi"));
    const bool valueGiven = parser.isSet(QStringLiteral("value"));
    ProgramLoan loan;
    if (programGiven)
        loan.program = programNamed(parser.value(QStringLiteral("program")), QStringLiteral("--program"));
    // The saved plan where no option gives the program or its insurance (--mi alone is a conventional loan's).
    if (plan && !programGiven && !insuranceGiven) {
        loan.program = plan->program;
        if (loan.program == LoanProgram::Conventional)
            loan.mortgageInsurance = plan->mortgageInsurance;
        // A schedule the plan's costs are not worked out for is the schedule without them, as in the window.
        const bool planApplies = !adjustable && input.frequency == PaymentFrequency::Monthly &&
                                 input.compounding == Compounding::WithEachPayment;
        if (!planApplies && !(loan.program == LoanProgram::Conventional && loan.mortgageInsurance == Percent())) {
            std::fputs("quorvel: the saved plan's program and mortgage insurance are left out: they are worked out "
                       "for monthly payments at a fixed rate compounded with each payment\n",
                       stderr);
            return std::nullopt;
        }
    }
    if (insuranceGiven) {
        if (loan.program != LoanProgram::Conventional)
            throw OptionError(QStringLiteral("--mi is a conventional loan's mortgage insurance: --program %1 has "
                                             "premiums of its own")
                                  .arg(parser.value(QStringLiteral("program"))));
        loan.mortgageInsurance = percentOption(parser.value(QStringLiteral("mi")), QStringLiteral("--mi"));
    }
    if (loan.program == LoanProgram::Conventional && loan.mortgageInsurance == Percent()) {
        if (valueGiven)
            amount(parser.value(QStringLiteral("value")), "--value"); // refused when it is not an amount
        return std::nullopt;
    }
    if (input.frequency != PaymentFrequency::Monthly || input.compounding != Compounding::WithEachPayment)
        throw OptionError(QStringLiteral("--program and --mi are worked out for monthly payments compounded "
                                         "with each payment"));
    if (valueGiven) {
        loan.value = amount(parser.value(QStringLiteral("value")), "--value");
        if (loan.value <= Money())
            throw OptionError(QStringLiteral("--value: the home's value must be more than 0.00"));
    } else {
        // The saved sales price, read here when the loan, rate and term were all given.
        const Cents price = centsAsShown(saved.SalesPrice);
        loan.value = plan ? originalValue(*plan, price) : price;
    }
    loan.baseLoan = input.loan;
    loan.rate = input.rate;
    loan.months = input.months;
    ProgramCosts costs = programCosts(loan);
    if (costs.ok() && costs.upfrontFee != Money()) {
        // The schedule is the whole loan's, at the payment the worksheet would show for it.
        WorksheetValues whole = saved;
        whole.ActualLoan = costs.loan.toDouble();
        whole.InterestRate = input.rate.toDouble();
        const ScheduleInput withFee = scheduleInputFor(whole, input.months / 12);
        input.loan = withFee.loan;
        input.payment = withFee.payment;
        input.shownWhole = withFee.shownWhole;
        loan.payment = input.payment;
        costs = programCosts(loan);
    } else if (costs.ok()) {
        loan.payment = input.payment;
        costs = programCosts(loan);
    }
    chosen = loan;
    switch (costs.status) {
    case ProgramStatus::Ok:
        return costs;
    case ProgramStatus::NoValue:
        throw UsageError(QStringLiteral("%1 needs the home's value, and the saved sales price (%2) is not more "
                                        "than 0.00; give --value")
                             .arg(insuranceGiven ? QStringLiteral("--mi") : QStringLiteral("--program"),
                                  QString::fromStdString(loan.value.toText())));
    case ProgramStatus::NoLoan:
    case ProgramStatus::NoTerm:
        return std::nullopt; // the schedule itself says why there is none
    case ProgramStatus::Overflow:
        break;
    }
    throw MathError("the program's figures leave the range of amounts");
}

// Which way the index goes: held at --index, or the worst or best case.
ArmPath armPath(const QCommandLineParser& parser)
{
    const bool worst = parser.isSet(QStringLiteral("worst-case")), best = parser.isSet(QStringLiteral("best-case")),
               index = parser.isSet(QStringLiteral("index"));
    if (int(worst) + int(best) + int(index) != 1)
        throw OptionError(QStringLiteral("--arm takes one of --index PERCENT, --worst-case and --best-case"));
    if (worst)
        return {ArmPathKind::WorstCase};
    if (best)
        return {ArmPathKind::BestCase};
    return {ArmPathKind::IndexHeld, indexOptionValue(parser)};
}

// The adjustable rate's changes for the input, or the reason there are none.
std::vector<RateChange> armChangesOf(const ScheduleInput& input, const ArmTerms& terms, const ArmPath& path)
{
    const ArmChanges changes = armRateChanges(input, terms, path);
    if (!changes.problem)
        return changes.changes;
    switch (*changes.problem) {
    case ArmProblem::FloorAboveCeiling:
        throw UsageError(QStringLiteral("--arm: the floor (%1 %) is above the ceiling (%2 %)")
                             .arg(QString::fromStdString(shortRateText(armFloor(terms))),
                                  QString::fromStdString(shortRateText(armCeiling(terms, input.rate)))));
    case ArmProblem::Overflow:
        throw MathError("the schedule's figures leave the range of amounts");
    case ArmProblem::NoSchedule: // the schedule below says why
    case ArmProblem::NotMonthly: // refused with the options
    case ArmProblem::AppliedMonthly:
        break;
    }
    return {};
}



// What the job works out: the schedule, what it was built from and when it starts.
struct WorkedSchedule {
    ScheduleInput input;
    Schedule schedule;
    std::chrono::year_month_day first;
    std::optional<int> renewal; // --renewal: where the loan stands after this many years, instead of the rows
    std::optional<ProgramCosts> program; // the premiums paid with each payment (the MI column), where there are any
    ProgramLoan programLoan;             // what `program` was worked out for
    std::vector<Rate> rates;             // an adjustable rate's rate of each payment (the Rate column), or none
    std::optional<ArmTerms> arm;         // the adjustable rate's terms and index path, for the book
    ArmPath armPath;
};

WorkedSchedule workedSchedule(const QCommandLineParser& parser)
{
    const std::chrono::year_month_day first = firstPayment(parser);
    const PaymentFrequency frequency = parser.isSet(QStringLiteral("frequency"))
                                           ? choice(parser, "frequency", &frequencyNamed, &frequencyName,
                                                    {PaymentFrequency::Monthly, PaymentFrequency::TwiceMonthly,
                                                     PaymentFrequency::EveryTwoWeeks,
                                                     PaymentFrequency::EveryTwoWeeksAccelerated,
                                                     PaymentFrequency::Weekly, PaymentFrequency::WeeklyAccelerated})
                                           : PaymentFrequency::Monthly;
    const Compounding compounding = parser.isSet(QStringLiteral("compounding"))
                                        ? choice(parser, "compounding", &compoundingNamed, &compoundingName,
                                                 {Compounding::WithEachPayment, Compounding::SemiAnnually,
                                                  Compounding::Monthly})
                                        : Compounding::WithEachPayment;
    // Every two weeks in the US: interest with each payment, or the servicer's plan on a monthly note.
    Accrual accrual = Accrual::WithEachPayment;
    if (parser.isSet(QStringLiteral("applied"))) {
        const QString text = parser.value(QStringLiteral("applied"));
        if (text == QLatin1String("monthly"))
            accrual = Accrual::AppliedMonthly;
        else if (text != QLatin1String("payment"))
            throw OptionError(QStringLiteral("--applied: \"%1\" is not one of payment, monthly").arg(text));
        const bool everyTwoWeeks = frequency == PaymentFrequency::EveryTwoWeeks
                                   || frequency == PaymentFrequency::EveryTwoWeeksAccelerated;
        if (accrual == Accrual::AppliedMonthly && (!everyTwoWeeks || compounding != Compounding::WithEachPayment))
            throw OptionError(QStringLiteral("--applied monthly is for --frequency biweekly or biweekly-accelerated "
                                             "with --compounding payment"));
    }
    const std::optional<ArmTerms> arm = armTermsOption(parser);
    if (arm) {
        if (frequency != PaymentFrequency::Monthly || compounding != Compounding::WithEachPayment)
            throw OptionError(QStringLiteral("--arm is for monthly payments with interest each month: leave out "
                                             "--frequency and --compounding"));
        if (accrual == Accrual::AppliedMonthly)
            throw OptionError(QStringLiteral("--arm does not go with --applied monthly"));
        if (parser.isSet(QStringLiteral("payoff-by")))
            throw OptionError(QStringLiteral("--payoff-by is for a fixed rate: give --extra with --arm"));
    } else {
        for (const char* option : {"index", "worst-case", "best-case"})
            if (parser.isSet(QLatin1String(option)))
                throw OptionError(QStringLiteral("--%1 goes with --arm").arg(QLatin1String(option)));
    }
    std::optional<std::chrono::year_month_day> payoffBy;
    if (parser.isSet(QStringLiteral("payoff-by"))) {
        if (parser.isSet(QStringLiteral("extra")))
            throw OptionError(QStringLiteral("--payoff-by finds the extra payment itself: leave out --extra"));
        const QString text = parser.value(QStringLiteral("payoff-by"));
        payoffBy = dayOrMonth(text, true);
        if (!payoffBy)
            throw OptionError(
                QStringLiteral("--payoff-by: \"%1\" is not a month such as 2045-06 or a day such as 2045-06-15")
                    .arg(text));
    }

    std::optional<int> renewal;
    if (parser.isSet(QStringLiteral("renewal")))
        renewal = yearsOf(parser.value(QStringLiteral("renewal")), QStringLiteral("--renewal"), kMinRenewalYears,
                          kMaxRenewalYears);

    const bool loanGiven = parser.isSet(QStringLiteral("loan"));
    const bool rateGiven = parser.isSet(QStringLiteral("rate"));
    const bool yearsGiven = parser.isSet(QStringLiteral("years"));
    std::optional<Cents> loan;
    if (loanGiven) {
        loan = amount(parser.value(QStringLiteral("loan")), "--loan");
        if (*loan <= Money())
            throw OptionError(QStringLiteral("--loan: the loan must be more than 0.00"));
    }
    std::optional<Rate> rate;
    if (rateGiven)
        rate = lendingRate(parser.value(QStringLiteral("rate")), QStringLiteral("--rate"));
    int years = 0;
    if (yearsGiven) {
        // Any number of digits: "0030" is 30 years here.
        const QString text = parser.value(QStringLiteral("years"));
        const std::optional<int> given = wholeNumber(text, 1, kMaxScheduleYears);
        if (!given)
            throw OptionError(QStringLiteral("--years: the term is from 1 to %1 years, not \"%2\"")
                                  .arg(QString::number(kMaxScheduleYears), text));
        years = *given;
    }

    // Only what is not given comes from the settings file, with its extras.
    WorksheetValues saved;
    ExtraPayments extras;
    std::vector<std::string> unreadExtras; // saved extras that did not read
    // Mortgage insurance needs the home's value: the saved sales price unless --value gives it.
    const bool priceUsed = (parser.isSet(QStringLiteral("program")) || parser.isSet(QStringLiteral("mi")))
                           && !parser.isSet(QStringLiteral("value"));
    // The saved plan is read with the saved worksheet.
    std::optional<PlanValues> plan;
    std::vector<std::string> unreadPlan;
    if (loanGiven && rateGiven && yearsGiven && priceUsed) {
        const ProfileSnapshot file = loadSettingsFile(settingsFilePath());
        saved.SalesPrice = savedWorksheet(file, {"SalesPrice"}).SalesPrice;
        plan = LoadPlan(file, &unreadPlan);
    }
    if (!loanGiven || !rateGiven || !yearsGiven) {
        const ProfileSnapshot file = loadSettingsFile(settingsFilePath());
        plan = LoadPlan(file, &unreadPlan);
        // Only the saved values this schedule uses are warned about.
        std::vector<std::string> used;
        if (!loanGiven)
            used.insert(used.end(), {"SalesPrice", "DownPayment"});
        else if (priceUsed)
            used.push_back("SalesPrice");
        if (!rateGiven)
            used.push_back("InterestRate");
        if (!yearsGiven)
            used.push_back("Term");
        saved = savedWorksheet(file, used);
        extras = LoadScheduleChoices(file, &unreadExtras);
    }
    // The window takes these defaults with a note; here the user is told of
    // each one an option does not replace.
    for (const std::string& key : unreadExtras) {
        const char* replacedBy = key == "ExtraMonthly" ? "extra" : key == "ExtraFrom" ? "extra-from" : "lump";
        if (!parser.isSet(QString::fromLatin1(replacedBy)))
            std::fprintf(stderr, "quorvel: the saved %s of the schedule's extra payments does not read; its default "
                                 "is used\n", key.c_str());
    }
    for (const std::string& key : unreadPlan) {
        const bool programGiven = parser.isSet(QStringLiteral("program")) || parser.isSet(QStringLiteral("mi"));
        const bool replaced = key == "Value" ? parser.isSet(QStringLiteral("value")) : programGiven;
        if ((key == "Program" || key == "MortgageInsurance" || key == "Value") && !replaced)
            noteUnreadPlanValue(key);
    }
    if (parser.isSet(QStringLiteral("extra")))
        extras.monthly = extraAmount(parser.value(QStringLiteral("extra")), "--extra");
    if (parser.isSet(QStringLiteral("extra-from")))
        extras.monthlyFrom = monthNumber(parser.value(QStringLiteral("extra-from")), "--extra-from");
    if (parser.isSet(QStringLiteral("lump"))) {
        const QString text = parser.value(QStringLiteral("lump"));
        const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
        if (at < 0)
            throw OptionError(QStringLiteral("--lump: \"%1\" is not AMOUNT@MONTH, such as 5000@60").arg(text));
        extras.lump = extraAmount(text.left(at), "--lump");
        extras.lumpMonth = monthNumber(text.mid(at + 1), "--lump");
    }

    ScheduleInput input;
    if (loanGiven || rateGiven || yearsGiven) {
        // The fields as they would show the given values, and the worksheet's own payment.
        if (loan)
            saved.ActualLoan = loan->toDouble();
        if (rate)
            saved.InterestRate = rate->toDouble();
        input = scheduleInputFor(saved, yearsGiven ? years : saved.Term);
    } else {
        input = scheduleInputFromWorksheet(saved);
    }
    if (!rateGiven)
        savedLendingRate(input.rate);
    input.extras = extras;
    input.frequency = frequency;
    input.compounding = compounding;
    input.accrual = accrual;
    input.first = first;

    ProgramLoan programLoan;
    const std::optional<ProgramCosts> program = programOfSchedule(parser, input, saved, plan, bool(arm), programLoan);
    if (program && arm)
        throw OptionError(QStringLiteral("--arm: a loan program's and mortgage insurance's premiums are worked out "
                                         "for a fixed rate; leave out --program and --mi"));

    // Dates are written with four-digit years: the last possible payment must keep one.
    const int lastMonthIndex = int(first.year()) * 12 + int(unsigned(first.month())) - 1 + input.months - 1;
    if (input.months > 0 && (lastMonthIndex / 12 > 9999 || lastPossibleDate(input, first).year() > std::chrono::year(9999)))
        throw OptionError(QStringLiteral("--start: a schedule of %1 months from %2 would run past 9999-12")
                             .arg(QString::number(input.months),
                                  parser.isSet(QStringLiteral("start")) ? parser.value(QStringLiteral("start"))
                                                                        : QStringLiteral("next month")));
    if (payoffBy) {
        if (*payoffBy < paymentDate(frequency, first, 1))
            throw UsageError(QStringLiteral("--payoff-by: %1 comes before the first payment, on %2")
                                  .arg(parser.value(QStringLiteral("payoff-by")),
                                       dateText(paymentDate(frequency, first, 1))));
        if (buildSchedule(input).status == ScheduleStatus::Ok) {
            const std::optional<Cents> extra = extraToPayOffBy(input, first, *payoffBy);
            if (!extra)
                throw UsageError(QStringLiteral("--payoff-by: no extra payment from payment %1 on pays the loan "
                                                "off by %2")
                                     .arg(QString::number(input.extras.monthlyFrom),
                                          parser.value(QStringLiteral("payoff-by"))));
            input.extras.monthly = *extra;
        }
    }

    std::vector<Rate> rates;
    ArmPath path;
    if (arm) {
        path = armPath(parser);
        input.rateChanges = armChangesOf(input, *arm, path);
        rates = rateOfEachPayment(input, paymentCountOf(input));
    }
    const Schedule schedule = buildSchedule(input);
    switch (schedule.status) {
    case ScheduleStatus::Ok:
        return {input, schedule, first, renewal, program, programLoan, std::move(rates), arm, std::move(path)};
    case ScheduleStatus::NotShown:
        throw UsageError(QStringLiteral("there is no schedule: the loan, rate or payment is more than the "
                                        "worksheet's fields can show"));
    case ScheduleStatus::NoLoan:
        throw UsageError(QStringLiteral("there is no schedule: the loan (%1) is not more than 0.00")
                             .arg(QString::fromStdString(plainAmount(input.loan))));
    case ScheduleStatus::NoTerm:
    case ScheduleStatus::TooLong:
        throw UsageError(QStringLiteral("there is no schedule for a term of %1 months").arg(input.months));
    case ScheduleStatus::Overflow:
        break;
    }
    throw MathError("the schedule's figures leave the range of amounts");
}

} // namespace

const CommandJob& scheduleJob()
{
    static const CommandJob job{
        QStringLiteral("Schedule options"),
        QStringLiteral("--schedule [schedule options]"),
        QList<QCommandLineOption>{
            {QStringLiteral("schedule"),
             QStringLiteral("Write the amortization schedule of the saved worksheet as CSV to standard output "
                            "and exit; no window opens and the settings file is not written.")},
            {QStringLiteral("start"),
             QStringLiteral("Month (the 1st) or day of the first payment (default: next month). Monthly "
                            "payments fall on that day of each month (the month's last day where it is shorter); "
                            "twice a month pays on the 1st and the 15th, the first on or after it."),
             QStringLiteral("YYYY-MM[-DD]")},
            {QStringLiteral("frequency"),
             QStringLiteral("How often the loan is paid: monthly (default), twice-monthly, biweekly (every two "
                            "weeks, 12 monthly payments' worth a year), biweekly-accelerated (half the monthly "
                            "payment every two weeks), weekly or weekly-accelerated (a quarter of it each week)."),
             QStringLiteral("FREQUENCY")},
            {QStringLiteral("compounding"),
             QStringLiteral("How the rate is compounded: payment (with each payment, default), semi-annual (as "
                            "Canadian fixed rates are quoted) or monthly."),
             QStringLiteral("COMPOUNDING")},
            {QStringLiteral("applied"),
             QStringLiteral("Paid every two weeks with interest compounded with each payment: payment (the "
                            "interest accrues with each payment, default) or monthly (a servicer's plan on a "
                            "monthly note: each payment is held until a full monthly payment is in hand, which "
                            "is then applied, 13 a year; a month that receives two puts the second to principal; "
                            "the CSV adds a Held column)."),
             QStringLiteral("ACCRUAL")},
            {QStringLiteral("renewal"),
             QStringLiteral("Instead of the rows, where the loan stands at the end of a term of this many years "
                            "(1 to 50), when the balance is lent again: one row of the term, the payments made, the "
                            "last one's date, what was paid, the principal, interest and extra, and the balance. "
                            "With --xlsx the book has the rows, with these figures among its inputs."),
             QStringLiteral("YEARS")},
            {QStringLiteral("extra"), QStringLiteral("Extra amount paid with each payment ..."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("extra-from"), QStringLiteral("... from this payment on (default 1)."),
             QStringLiteral("NUMBER")},
            {QStringLiteral("lump"), QStringLiteral("One extra lump sum in this payment."),
             QStringLiteral("AMOUNT@MONTH")},
            {QStringLiteral("payoff-by"),
             QStringLiteral("Pay the loan off by this month or day: the schedule with the least extra with each "
                            "payment that does it (not with --extra)."),
             QStringLiteral("YYYY-MM[-DD]")},
            {QStringLiteral("loan"), QStringLiteral("Use this loan instead of the saved one."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("rate"), QStringLiteral("Use this annual interest rate, 0 to 999.9999, instead of the saved one."),
             QStringLiteral("PERCENT")},
            {QStringLiteral("years"), QStringLiteral("Use this term (1 to 50) instead of the saved one."),
             QStringLiteral("YEARS")},
            xlsxOption(),
            {QStringLiteral("program"),
             QStringLiteral("The loan program, in any case (default: the saved plan's Program, else conventional): conventional, fha, va, va-subsequent, va-exempt or usda. "
                            "The loan is then the base loan; the schedule's loan adds the fee the program finances, "
                            "and the CSV adds an MI column: the premium paid with each payment. Monthly payments "
                            "only."),
             QStringLiteral("PROGRAM")},
            {QStringLiteral("mi"),
             QStringLiteral("A conventional loan's mortgage insurance in percent of the loan a year (the lender's "
                            "rate; default: the saved plan's MortgageInsurance, else none); the CSV adds the MI column."),
             QStringLiteral("PERCENT")},
            {QStringLiteral("value"),
             QStringLiteral("The home's value for the program and mortgage insurance: the lower of the sales price "
                            "and the appraised value (default: the saved sales price, or the saved plan's lower Value)."),
             QStringLiteral("AMOUNT")},
            armOption(),
            indexOption(QStringLiteral("With --arm: the index held at this value at every change (a negative one "
                                       "counts as 0); the CSV adds a Rate column.")),
            {QStringLiteral("worst-case"),
             QStringLiteral("With --arm: every change up by its cap to the ceiling.")},
            {QStringLiteral("best-case"),
             QStringLiteral("With --arm: every change down by its cap to the floor.")},
        } + armTermOptions(),
        QStringLiteral("--schedule reads it unless --loan, --rate and --years are all given: the saved "
                       "worksheet fills in the rest, with its saved extra payments unless --extra, --extra-from "
                       "or --lump replace them. With --program or --mi and no --value it reads the saved sales "
                       "price. Where it reads the settings file it reads the saved plan too: its Program, its "
                       "MortgageInsurance and its Value (when lower than the price) unless --program, --mi or "
                       "--value give them; a schedule not monthly, not compounded with each payment or with --arm "
                       "leaves the saved program and insurance out and says so.") + QLatin1Char(' ') + programRulesNote(),
        {},
        QStringLiteral("no schedule"),
        &scheduleCommand,
        &scheduleCommandBook,
    };
    return job;
}

std::string scheduleCommand(const QCommandLineParser& parser)
{
    const WorkedSchedule job = workedSchedule(parser);
    if (job.renewal)
        return renewalCsv(*renewalOf(job.schedule, *job.renewal), job.schedule, job.first);
    if (job.program)
        return scheduleCsv(job.schedule, job.first, job.program->premiums);
    return scheduleCsv(job.schedule, job.first, job.rates.empty() ? nullptr : &job.rates);
}

Book scheduleCommandBook(const QCommandLineParser& parser)
{
    const WorkedSchedule job = workedSchedule(parser);
    Book book = job.program ? scheduleBook(job.input, job.schedule, job.first, job.programLoan, *job.program)
                            : scheduleBook(job.input, job.schedule, job.first);
    if (job.arm)
        addAdjustableRate(book, *job.arm, job.armPath, job.input.rate, job.rates);
    // The renewal's figures with the rows they come from, as the window's book has them.
    if (job.renewal)
        addRenewal(book, *renewalOf(job.schedule, *job.renewal), job.schedule, job.first);
    return book;
}
