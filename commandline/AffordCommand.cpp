#include "AffordCommand.h"

#include "AffordBook.h"
#include "Affordability.h"
#include "CanadianAffordability.h"
#include "ArmOptions.h"
#include "ArmQualifying.h"
#include "FieldText.h"
#include "LevelPayment.h"
#include "NoPriceFits.h"
#include "DisplayMask.h"
#include "OptionValues.h"
#include "PlanSettings.h"
#include "ProgramOptions.h"
#include "SavedWorksheet.h"
#include "SettingsLocation.h"
#include "UsageError.h"

#include <cstdio>


namespace {

QString option(const char* name)
{
    return QString::fromLatin1(name);
}

QString money(Cents cents)
{
    return QString::fromStdString(cents.toText());
}

QString percent(Percent percent)
{
    return QString::fromStdString(percentText(percent)) + QStringLiteral(" %");
}

// An amount that cannot be negative, or nothing when the option is not given.
std::optional<Cents> givenAmount(const QCommandLineParser& parser, const char* name)
{
    if (!parser.isSet(option(name)))
        return std::nullopt;
    const std::string flag = std::string("--") + name;
    const Cents cents = amount(parser.value(option(name)), flag.c_str());
    if (cents < Money())
        throw OptionError(QStringLiteral("--%1: the amount cannot be negative").arg(option(name)));
    return cents;
}

// A percentage with up to three decimals from 0 to `top`, or nothing when not given.
std::optional<Percent> givenPercent(const QCommandLineParser& parser, const char* name, Percent top, bool topIncluded)
{
    if (!parser.isSet(option(name)))
        return std::nullopt;
    const QString text = parser.value(option(name));
    const std::optional<std::int64_t> units = asTyped(text.toStdString(), kPointsMask);
    const std::optional<Percent> value = units ? std::optional<Percent>(Percent(*units)) : std::nullopt;
    if (!value || *value < Percent() || *value > top || (!topIncluded && *value == top))
        throw OptionError(QStringLiteral("--%1: \"%2\" is not a percentage from 0 to %3%4")
                              .arg(option(name), text, QString::fromStdString(percentText(top)),
                                   topIncluded ? QString() : QStringLiteral(" (%1 excluded)")
                                                                  .arg(QString::fromStdString(percentText(top)))));
    return value;
}

// HOUSING/TOTAL, either "-" for none.
void readLimits(const QString& text, AffordInput& input)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    const auto limit = [&](const QString& part) -> std::optional<Percent> {
        if (part == QLatin1String("-"))
            return std::nullopt;
        const std::optional<std::int64_t> value = asTyped(part.toStdString(), kPointsMask);
        if (!value || Percent(*value) < Percent() || Percent(*value) > kMaxLimitPercent)
            throw OptionError(QStringLiteral("--limits: \"%1\" is not a percentage from 0 to 100 or \"-\"").arg(part));
        return Percent(*value);
    };
    if (parts.size() != 2)
        throw OptionError(QStringLiteral("--limits: \"%1\" is not HOUSING/TOTAL, such as 28/36 or -/50").arg(text));
    input.housingLimit = limit(parts[0]);
    input.totalLimit = limit(parts[1]);
    if (!input.housingLimit && !input.totalLimit)
        throw OptionError(QStringLiteral("--limits: at least one of the two limits is needed"));
}

// Why no price fits, in one line.
QString whyNothingFits(const AffordInput& input, const Affordability& a)
{
    const std::string why = whyNoPriceFits(
        input, a,
        {[](Cents c) { return money(c).toStdString(); },
         [](std::int64_t dollars) { return money(priceInCents(dollars)).toStdString(); },
         [](Percent p) { return percent(p).toStdString(); }});
    return why.empty() ? QStringLiteral("no price fits") : QStringLiteral("no price fits: ") + QString::fromStdString(why);
}

// Why no price qualifies under the Canadian rules, in one line.
QString whyNothingQualifies(const CanadianAffordInput& input, const CanadianAffordability& a)
{
    const CanadianPriceFigures& c = a.cheapest;
    switch (a.status) {
    case CanadianStatus::DebtsTakeLimit:
        return QStringLiteral("no price fits: your other debts already take %1 of your income; the TDS limit is %2")
            .arg(percent(a.debtsRatio), percent(*input.tdsLimit));
    case CanadianStatus::NoBudget:
        return QStringLiteral("no price fits: a GDS limit of %1 leaves nothing for housing")
            .arg(percent(*input.gdsLimit));
    case CanadianStatus::CostsTakeBudget:
        return QStringLiteral("no price fits: heating and half the condo fees already take the whole budget of %1")
            .arg(money(a.budget));
    case CanadianStatus::NoLoan:
        return QStringLiteral("no price fits: the down payment of %1 pays for every price up to %2 without a loan")
            .arg(money(input.downPayment), money(priceInCents(kMaxAffordPrice)));
    case CanadianStatus::Refused:
        switch (c.refusal) {
        case PriceRefusal::DownBelowMinimum:
            if (input.downInPercent)
                return QStringLiteral("no price fits: %1 down is below the minimum down payment (5 % of the first "
                                      "%2 and 10 % of the rest)")
                    .arg(percent(input.downPercent), money(priceInCents(500'000)));
            return QStringLiteral("no price fits: a down payment of %1 on a home of %2 is less than the minimum of %3 "
                                  "(5 % of the first %4 and 10 % of the rest, 20 % from %5 up)")
                .arg(money(c.downPayment), money(priceInCents(c.price)), money(c.minimumDown),
                     money(priceInCents(500'000)), money(priceInCents(kInsuredPriceCap)));
        case PriceRefusal::UninsurablePrice:
            return QStringLiteral("no price fits: a home of %1 or more cannot be insured and needs 20 % down")
                .arg(money(priceInCents(kInsuredPriceCap)));
        case PriceRefusal::UninsurableYears:
            return QStringLiteral("no price fits: with less than 20 % down the loan must be insured, over at most "
                                  "%1 years")
                .arg(kMaxInsuredYears);
        case PriceRefusal::None:
            break;
        }
        break;
    case CanadianStatus::NothingFits:
        return QStringLiteral("no price fits: even a home of %1 costs %2 a month at the qualifying rate of %3 %, "
                              "more than the budget of %4")
            .arg(money(priceInCents(c.price)), money(c.gdsCosts), QString::fromStdString(a.qualifyingRate.toText()),
                 money(a.budget));
    case CanadianStatus::NoFigures:
        return QStringLiteral("no price fits: the payment cannot be worked out at this rate");
    case CanadianStatus::Ok:
    case CanadianStatus::BadInput:
        break;
    }
    return QStringLiteral("no price fits");
}

struct CanadianAnswer {
    CanadianAffordInput input;
    CanadianAffordability answer;
};

// The Canadian answer for what the command line read into the US input.
CanadianAnswer canadianAfford(const QCommandLineParser& parser, const AffordInput& us)
{
    CanadianAffordInput input;
    input.annualIncome = *us.annualIncome;
    input.debts = us.debts;
    if (parser.isSet(option("limits"))) {
        input.gdsLimit = us.housingLimit;
        input.tdsLimit = us.totalLimit;
    }
    input.rate = us.rate;
    input.years = us.years;
    input.downInPercent = us.downInPercent;
    input.downPayment = us.downPayment;
    input.downPercent = us.downPercent;
    input.taxesAsRate = us.taxesAsRate;
    input.annualTaxes = us.annualTaxes;
    input.taxRate = us.taxRate;
    input.compounding = us.compounding;
    input.heating = givenAmount(parser, "heating").value_or(Money());
    input.condoFees = givenAmount(parser, "condo-fees").value_or(Money());
    const CanadianAffordability answer = canadianAffordability(input);
    if (answer.status == CanadianStatus::BadInput)
        throw UsageError(QStringLiteral("the figures are outside the ranges the job takes"));
    if (!answer.ok())
        throw NoAnswer(whyNothingQualifies(input, answer));
    return {input, answer};
}

// The figures the job was given, and the answer.
struct WorkedAfford {
    AffordInput input;
    Affordability answer;
    std::optional<CanadianAnswer> canadian; // --canada: the Canadian answer, which takes the place of `answer`
    std::optional<ArmTerms> arm; // --arm: `input.rate` is then the qualifying rate ...
    Rate start;                  // ... and this the start rate
    Rate index;                  // the index today, with --arm
};

WorkedAfford workedAfford(const QCommandLineParser& parser)
{
    AffordInput input;
    const bool canada = parser.isSet(option("canada"));
    if (canada) {
        if (parser.isSet(option("budget")))
            throw OptionError(QStringLiteral("--canada qualifies an income: give --income, not --budget"));
        for (const char* name : {"insurance", "hoa", "mi"})
            if (parser.isSet(option(name)))
                throw OptionError(
                    QStringLiteral("--%1 is not used with --canada: home insurance is not counted, the condo fees "
                                   "are --condo-fees and the default insurance premium is worked out")
                        .arg(option(name)));
    } else {
        for (const char* name : {"heating", "condo-fees"})
            if (parser.isSet(option(name)))
                throw OptionError(QStringLiteral("--%1 is used with --canada").arg(option(name)));
    }
    const std::optional<Cents> income = givenAmount(parser, "income");
    const std::optional<Cents> budget = givenAmount(parser, "budget");
    if (income.has_value() == budget.has_value())
        throw OptionError(QStringLiteral("--afford takes either --income or --budget"));
    if (income && *income <= Money())
        throw OptionError(QStringLiteral("--income: the income must be more than 0.00"));
    if (budget && *budget <= Money())
        throw OptionError(QStringLiteral("--budget: the budget must be more than 0.00"));
    input.annualIncome = income;
    input.monthlyBudget = budget;
    input.debts = givenAmount(parser, "debts").value_or(Money());
    if (parser.isSet(option("limits")))
        readLimits(parser.value(option("limits")), input);

    std::optional<Rate> rate;
    if (parser.isSet(option("rate")))
        rate = lendingRate(parser.value(option("rate")), QStringLiteral("--rate"));
    std::optional<int> years;
    if (parser.isSet(option("years"))) {
        years = yearsOf(parser.value(option("years")), QStringLiteral("--years"), kMinAffordYears, kMaxAffordYears);
    }
    if (parser.isSet(option("down")) && parser.isSet(option("down-percent")))
        throw OptionError(QStringLiteral("--down and --down-percent: give one of them"));
    if (parser.isSet(option("taxes")) && parser.isSet(option("tax-rate")))
        throw OptionError(QStringLiteral("--taxes and --tax-rate: give one of them"));
    const std::optional<Cents> down = givenAmount(parser, "down");
    const std::optional<Percent> downPercent = givenPercent(parser, "down-percent", kMaxLimitPercent, false);
    const std::optional<Cents> taxes = givenAmount(parser, "taxes");
    const std::optional<Percent> taxRate = givenPercent(parser, "tax-rate", kMaxAffordPercent, true);
    const std::optional<Cents> insurance = givenAmount(parser, "insurance");
    input.monthlyDues = givenAmount(parser, "hoa").value_or(Money());
    input.mortgageInsurance = givenPercent(parser, "mi", kMaxAffordPercent, true).value_or(Percent());
    // Canadian fixed rates are quoted compounded semi-annually.
    input.compounding = parser.isSet(option("compounding"))
                            ? compoundingOf(parser.value(option("compounding")), "--compounding")
                            : canada ? Compounding::SemiAnnually : Compounding::WithEachPayment;
    if (parser.isSet(option("program"))) {
        input.program = programNamed(parser.value(option("program")), QStringLiteral("--program"));
        if (input.program != LoanProgram::Conventional && parser.isSet(option("mi")))
            throw OptionError(QStringLiteral("--mi is a conventional loan's mortgage insurance: --program %1 has "
                                             "premiums of its own")
                                  .arg(parser.value(option("program"))));
    }
    if (parser.isSet(option("closing-costs")) && parser.isSet(option("closing-percent")))
        throw OptionError(QStringLiteral("--closing-costs and --closing-percent: give one of them"));
    input.savings = givenAmount(parser, "savings");
    if (!input.savings && (parser.isSet(option("closing-costs")) || parser.isSet(option("closing-percent"))))
        throw OptionError(QStringLiteral("--closing-costs and --closing-percent go with --savings: the cash to "
                                         "close must fit the savings"));
    input.closingCosts = givenAmount(parser, "closing-costs").value_or(Money());
    const std::optional<Percent> closingPercent = givenPercent(parser, "closing-percent", kMaxLimitPercent, true);
    input.closingAsPercent = closingPercent.has_value();
    input.closingPercent = closingPercent.value_or(Percent());

    // Only what is not given comes from the settings file, as the worksheet shows it.
    if (!rate || !years || (!down && !downPercent) || (!taxes && !taxRate) || (!insurance && !canada)) {
        std::vector<std::string> used;
        if (!rate)
            used.push_back("InterestRate");
        if (!years)
            used.push_back("Term");
        if (!down && !downPercent)
            used.push_back("DownPayment");
        if (!taxes && !taxRate)
            used.push_back("AnnualTaxes");
        if (!insurance && !canada)
            used.push_back("AnnualInsurance");
        const ProfileSnapshot file = loadSettingsFile(settingsFilePath());
        const WorksheetValues saved = savedWorksheet(file, used);
        // The saved plan: program, insurance, dues and closing costs no option gives.
        std::vector<std::string> unreadPlan;
        const PlanValues plan = LoadPlan(file, &unreadPlan);
        const bool programGiven = parser.isSet(option("program")) || parser.isSet(option("mi"));
        const bool closingGiven = parser.isSet(option("closing-costs")) || parser.isSet(option("closing-percent"));
        for (const std::string& key : unreadPlan)
            if (((key == "Program" || key == "MortgageInsurance") && !programGiven)
                || (key == "HOA" && !parser.isSet(option("hoa")))
                || (key == "ClosingCosts" && input.savings && !closingGiven))
                noteUnreadPlanValue(key);
        if (!programGiven) {
            input.program = plan.program;
            if (plan.program == LoanProgram::Conventional)
                input.mortgageInsurance = plan.mortgageInsurance;
        }
        if (!parser.isSet(option("hoa")))
            input.monthlyDues = plan.hoa;
        if (!closingGiven)
            input.closingCosts = plan.closingCosts;
        const auto shown = [](double value, const char* what, const char* instead) {
            if (!asShown(value, kMoneyMask).whole || centsAsShown(value) < Money())
                throw UsageError(QStringLiteral("the saved %1 is not an amount the worksheet shows whole and not "
                                                "negative; give %2")
                                     .arg(QLatin1String(what), QLatin1String(instead)));
            return centsAsShown(value);
        };
        if (!rate) {
            if (!asShown(saved.InterestRate, kRateMask).whole)
                throw UsageError(QStringLiteral("the saved interest rate is more than its field shows; give --rate"));
            rate = savedLendingRate(rateAsShown(saved.InterestRate));
        }
        if (!years)
            years = saved.Term;
        if (!down && !downPercent)
            input.downPayment = shown(saved.DownPayment, "down payment", "--down");
        if (!taxes && !taxRate)
            input.annualTaxes = shown(saved.AnnualTaxes, "annual taxes", "--taxes");
        if (!insurance && !canada)
            input.annualInsurance = shown(saved.AnnualInsurance, "annual insurance", "--insurance");
    }
    input.rate = *rate;
    input.years = *years;
    if (down)
        input.downPayment = *down;
    input.downInPercent = downPercent.has_value();
    input.downPercent = downPercent.value_or(Percent());
    if (taxes)
        input.annualTaxes = *taxes;
    input.taxesAsRate = taxRate.has_value();
    input.taxRate = taxRate.value_or(Percent());
    if (insurance)
        input.annualInsurance = *insurance;
    if (canada) {
        if (parser.isSet(option("arm")))
            throw OptionError(QStringLiteral("--arm does not go with --canada: the stress test sets the qualifying rate"));
        return {input, {}, canadianAfford(parser, input), std::nullopt, Rate(), Rate()};
    }

    if (const Percent least = minimumDownPayment(input.program); downPercent && *downPercent < least)
        throw OptionError(QStringLiteral("--down-percent: an %1 loan needs a down payment of at least %2")
                              .arg(QLatin1String(programTitle(input.program)), percent(least)));
    // An adjustable rate qualifies at the rate the lender's rule sets for it.
    const std::optional<ArmTerms> arm = armTermsOption(parser);
    if (arm.has_value() != parser.isSet(option("index")))
        throw OptionError(arm ? QStringLiteral("--arm needs --index PERCENT, the index today")
                              : QStringLiteral("--index goes with --arm"));
    const Rate start = input.rate;
    const Rate index = arm ? indexOptionValue(parser) : Rate();
    if (arm) {
        input.rate = qualifyingRate(*arm, start, index);
        if (input.rate > kMaxRateMagnitude)
            throw UsageError(QStringLiteral("--arm: the qualifying rate is more than 999.9999 %"));
    }

    const Affordability answer = affordability(input);
    if (answer.status == AffordStatus::BadInput)
        throw UsageError(QStringLiteral("the figures are outside the ranges the job takes"));
    if (answer.status == AffordStatus::NothingFits && (answer.cashShort || answer.downShort)) {
        const PriceFigures& c = answer.cheapest;
        throw NoAnswer(answer.cashShort
                           ? QStringLiteral("no price fits: the cash to close of the cheapest price with a loan "
                                            "(%1: down payment %2, closing costs %3) is more than the savings, %4")
                                 .arg(money(priceInCents(c.price)), money(c.downPayment), money(c.closingCosts),
                                      money(*input.savings))
                           : QStringLiteral("no price fits: the down payment, %1, is below the %2 an %3 loan "
                                            "needs of every price with a loan")
                                 .arg(money(input.downPayment), percent(minimumDownPayment(input.program)),
                                      QLatin1String(programTitle(input.program))));
    }
    if (!answer.ok())
        throw NoAnswer(whyNothingFits(input, answer));
    return {input, answer, std::nullopt, arm, start, index};
}

AffordAdjustable adjustableOf(const WorkedAfford& job)
{
    return affordAdjustable(armTermsText(*job.arm), job.input, job.answer, job.start, job.index);
}

} // namespace

std::string affordCommand(const QCommandLineParser& parser)
{
    const WorkedAfford job = workedAfford(parser);
    if (job.canadian)
        return canadianAffordabilityCsv(job.canadian->answer);
    std::string csv = affordabilityCsv(job.answer, job.input,
                                       job.input.program != LoanProgram::Conventional || job.input.savings.has_value());
    return job.arm ? withAdjustableColumns(csv, job.input.rate, adjustableOf(job)) : csv;
}

Book affordCommandBook(const QCommandLineParser& parser)
{
    const WorkedAfford job = workedAfford(parser);
    if (job.canadian)
        return canadianAffordabilityBook(job.canadian->input, job.canadian->answer);
    return affordabilityBook(job.input, job.answer,
                             job.arm ? std::optional(adjustableOf(job)) : std::nullopt);
}

const CommandJob& affordJob()
{
    static const CommandJob job{
        QStringLiteral("Afford options"),
        QStringLiteral("--afford (--income AMOUNT | --budget AMOUNT) [afford options]"),
        QList<QCommandLineOption>{
            {QStringLiteral("afford"),
             QStringLiteral("Find the highest home price an income or a monthly budget carries, with taxes, "
                            "insurance, mortgage insurance and dues, as CSV on standard output and exit.")},
            {QStringLiteral("income"), QStringLiteral("Gross annual income, before tax."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("budget"),
             QStringLiteral("A monthly budget for housing, instead of an income and its limits."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("debts"),
             QStringLiteral("Monthly payments on other debts: car, student loans, cards, support (default 0)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("limits"),
             QStringLiteral("Housing and total payments as percents of gross monthly income, \"-\" for no "
                            "limit (default 28/36)."),
             QStringLiteral("HOUSING/TOTAL")},
            {QStringLiteral("rate"), QStringLiteral("Annual interest rate, 0 to 999.9999 (default: the saved one)."),
             QStringLiteral("PERCENT")},
            {QStringLiteral("years"), QStringLiteral("Term, 1 to 50 years (default: the saved one)."),
             QStringLiteral("YEARS")},
            {QStringLiteral("down"), QStringLiteral("Down payment (default: the saved one) ..."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("down-percent"), QStringLiteral("... or the down payment in percent of the price."),
             QStringLiteral("PERCENT")},
            {QStringLiteral("taxes"), QStringLiteral("Annual property taxes (default: the saved ones) ..."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("tax-rate"), QStringLiteral("... or the taxes in percent of the price a year."),
             QStringLiteral("PERCENT")},
            {QStringLiteral("insurance"), QStringLiteral("Annual home insurance (default: the saved one)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("hoa"), QStringLiteral("Monthly HOA or condo dues (default: the saved plan's HOA, else 0)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("mi"),
             QStringLiteral("Mortgage insurance in percent of the loan a year, while the loan is above 80 % "
                            "of the price (default: the saved plan's MortgageInsurance, else 0)."),
             QStringLiteral("PERCENT")},
            xlsxOption(),
            {QStringLiteral("compounding"),
             QStringLiteral("How the rate is compounded: payment (with each payment, default), semi-annual "
                            "(default with --canada) or monthly."),
             QStringLiteral("COMPOUNDING")},
            {QStringLiteral("canada"),
             QStringLiteral("Qualify the income as Canadian lenders do: the payment compounded semi-annually, GDS "
                            "and TDS (default limits 39/44) at the minimum qualifying rate, the greater of the rate "
                            "+ 2 % and 5.25 %, home insurance not counted; below 20 % down the minimum down payment "
                            "(5 % of the first 500,000, 10 % of the rest, no insured price of 1,500,000 or more) and "
                            "the default insurance premium added to the loan. The CSV adds QualifyingRate, "
                            "QualifyingPayment and Premium.")},
            {QStringLiteral("heating"), QStringLiteral("With --canada: heating a month (default 0)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("condo-fees"),
             QStringLiteral("With --canada: condo fees a month, half of which count (default 0)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("program"),
             QStringLiteral("The loan program, in any case (conventional, fha, va, va-subsequent, va-exempt, usda; "
                            "default: the saved plan's Program, else conventional): its fee financed into the loan, its first year's monthly premium in "
                            "the housing payment and, for fha, a down payment of at least 3.5 % of the price."),
             QStringLiteral("PROGRAM")},
            {QStringLiteral("savings"),
             QStringLiteral("The cash you have to close with: the down payment and closing costs must fit it, a "
                            "second limit on the price."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("closing-costs"), QStringLiteral("Closing costs with --savings (default: the saved plan's ClosingCosts, else 0) ..."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("closing-percent"), QStringLiteral("... or in percent of the price."),
             QStringLiteral("PERCENT")},
            armOption(),
            indexOption(QStringLiteral("With --arm: the index today, for the fully indexed rate of the qualifying "
                                       "rate (Fannie Mae B3-6-04): a 5-year ARM qualifies at the greater of the rate "
                                       "+ 2 % and the fully indexed rate, a 7- or 10-year one at the greater of the "
                                       "rate and the fully indexed rate, one fixed for 3 years or less at the "
                                       "highest rate of its first five years. The CSV adds QualifyingRate, "
                                       "StartRate, StartPayment and Kind.")),
        } + armTermOptions(),
        QStringLiteral("--afford reads it unless --rate, --years, the down payment, the taxes and "
                       "--insurance (not with --canada) are all given: the saved worksheet fills in the rest, and the saved plan its "
                       "Program, MortgageInsurance, HOA and ClosingCosts unless --program, --mi, --hoa or the "
                       "closing options give them. With --program or "
                       "--savings the CSV adds Program, FinancedFee, ClosingCosts, CashToClose and Limit, the "
                       "limit that stops the price (\"the cash you have\", \"your 28 % housing limit\" ...)."),
        QStringLiteral("no price fits"),
        {},
        &affordCommand,
        &affordCommandBook,
    };
    return job;
}
