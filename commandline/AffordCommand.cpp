#include "AffordCommand.h"

#include "Affordability.h"
#include "ArmOptions.h"
#include "ArmQualifying.h"
#include "FieldText.h"
#include "LevelPayment.h"
#include "NoPriceFits.h"
#include "OfferComparison.h"
#include "OptionValues.h"
#include "SavedWorksheet.h"
#include "SettingsLocation.h"
#include "UsageError.h"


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
    const std::optional<std::int64_t> units = valueAsTyped(text.toStdString(), kPointsMask);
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
        const std::optional<std::int64_t> value = valueAsTyped(part.toStdString(), kPointsMask);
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

} // namespace

std::string affordCommand(const QCommandLineParser& parser)
{
    AffordInput input;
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

    // Only what is not given comes from the settings file, as the worksheet shows it.
    if (!rate || !years || (!down && !downPercent) || (!taxes && !taxRate) || !insurance) {
        std::vector<std::string> used;
        if (!rate)
            used.push_back("InterestRate");
        if (!years)
            used.push_back("Term");
        if (!down && !downPercent)
            used.push_back("DownPayment");
        if (!taxes && !taxRate)
            used.push_back("AnnualTaxes");
        if (!insurance)
            used.push_back("AnnualInsurance");
        const WorksheetValues saved = savedWorksheet(loadSettingsFile(settingsFilePath()), used);
        const auto shown = [](double value, const char* what, const char* instead) {
            if (!shownWhole(value, kMoneyMask) || centsAsShown(value) < Money())
                throw UsageError(QStringLiteral("the saved %1 is not an amount the worksheet shows whole and not "
                                                "negative; give %2")
                                     .arg(QLatin1String(what), QLatin1String(instead)));
            return centsAsShown(value);
        };
        if (!rate) {
            if (!shownWhole(saved.InterestRate, kRateMask))
                throw UsageError(QStringLiteral("the saved interest rate is more than its field shows; give --rate"));
            rate = savedLendingRate(rateAsShown(saved.InterestRate));
        }
        if (!years)
            years = saved.Term;
        if (!down && !downPercent)
            input.downPayment = shown(saved.DownPayment, "down payment", "--down");
        if (!taxes && !taxRate)
            input.annualTaxes = shown(saved.AnnualTaxes, "annual taxes", "--taxes");
        if (!insurance)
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

    // An adjustable rate qualifies at the rate the lender's rule sets for it.
    const std::optional<ArmTerms> arm = armTermsOption(parser);
    if (arm.has_value() != parser.isSet(option("index")))
        throw OptionError(arm ? QStringLiteral("--arm needs --index PERCENT, the index today")
                              : QStringLiteral("--index goes with --arm"));
    const Rate start = input.rate;
    if (arm) {
        input.rate = qualifyingRate(*arm, start, indexOptionValue(parser));
        if (input.rate > kMaxRateMagnitude)
            throw UsageError(QStringLiteral("--arm: the qualifying rate is more than 999.9999 %"));
    }

    const Affordability answer = affordability(input);
    if (answer.status == AffordStatus::BadInput)
        throw UsageError(QStringLiteral("the figures are outside the ranges the job takes"));
    if (!answer.ok())
        throw NoAnswer(whyNothingFits(input, answer));
    if (!arm)
        return affordabilityCsv(answer);
    // The payment of the price found at the start rate, beside the qualifying one.
    AffordInput atStart = input;
    atStart.rate = start;
    const PriceFigures first = priceFigures(atStart, answer.answer.price);
    std::string csv = affordabilityCsv(answer);
    const std::size_t headerEnd = csv.find("\r\n");
    csv.insert(headerEnd, ",QualifyingRate,StartRate,StartPayment,Kind");
    csv.insert(csv.size() - 2,
               ',' + input.rate.toText() + ',' + start.toText() + ',' + first.payment.toText() + ',' + armTermsText(*arm));
    return csv;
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
            {QStringLiteral("hoa"), QStringLiteral("Monthly HOA or condo dues (default 0)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("mi"),
             QStringLiteral("Mortgage insurance in percent of the loan a year, while the loan is above 80 % "
                            "of the price (default 0)."),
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
                       "--insurance are all given: the saved worksheet fills in the rest."),
        QStringLiteral("no price fits"),
        {},
        &affordCommand,
    };
    return job;
}
