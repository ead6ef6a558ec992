#include "CompareCommand.h"

#include "CompareBook.h"
#include "ArmOptions.h"
#include "FieldText.h"
#include "OfferComparison.h"
#include "OptionValues.h"
#include "PlanSettings.h"
#include "ProgramOptions.h"
#include "SavedWorksheet.h"
#include "SettingsLocation.h"
#include "UsageError.h"

#include <algorithm>
#include <cstdio>

namespace {

// What --offer takes.
constexpr const char* kOfferSyntax = "RATE,YEARS[,POINTS[,FEES[,MI[,LOAN[,ARM]]]]]";

QString offerName(int number)
{
    return QStringLiteral("--offer %1").arg(number);
}

int wholeYears(const QString& text, const QString& what)
{
    return yearsOf(text, what, kMinOfferYears, kMaxOfferYears);
}

// An offer without a loan of its own takes `loan` (nothing: the saved one, filled in later).
LoanOffer offerFrom(const QString& text, int number, std::optional<Cents> loan, bool& needsLoan, bool& insuranceGiven,
                    std::optional<ArmTerms>& arm)
{
    const QString what = offerName(number);
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 7)
        throw OptionError(QStringLiteral("%1: \"%2\" is not %3, such as 6.125,30,1,2500")
                             .arg(what, text, QLatin1String(kOfferSyntax)));
    LoanOffer offer;
    offer.rate = lendingRate(parts[0], what); // as the window takes it
    offer.years = wholeYears(parts[1], what);
    if (parts.size() > 2)
        offer.points = percentOption(parts[2], what + QStringLiteral(" points"));
    if (parts.size() > 3) {
        offer.fees = amount(parts[3], (what + QStringLiteral(" fees")).toUtf8().constData());
        if (offer.fees < Money())
            throw OptionError(QStringLiteral("%1: the lender fees cannot be negative").arg(what));
    }
    insuranceGiven = parts.size() > 4;
    if (parts.size() > 4) {
        // A program's fee and premiums, or a conventional loan's insurance in percent.
        const std::optional<LoanProgram> program = programCalled(parts[4]);
        if (program && *program != LoanProgram::Conventional)
            offer.program = program;
        else if (!program)
            offer.mortgageInsurance = percentOption(parts[4], what + QStringLiteral(" mortgage insurance"),
                                                    QStringLiteral(" or a program: ") + programNames(false));
    }
    if (parts.size() > 6 && !parts[6].isEmpty()) {
        arm = armTermsFromText(parts[6].toStdString());
        if (!arm)
            throw OptionError(QStringLiteral("%1: \"%2\" is not an adjustable rate F/A:MARGIN:INITIAL/PERIODIC/"
                                             "LIFETIME with F one of 1, 3, 5, 7, 10 and A 1 or 6, such as 5/6:2.75:2/1/5")
                                  .arg(what, parts[6]));
        if (armFloor(*arm) > armCeiling(*arm, offer.rate))
            throw OptionError(QStringLiteral("%1: the margin (%2 %) is above the rate + the lifetime cap")
                                  .arg(what, QString::fromStdString(shortRateText(arm->margin))));
    }
    if (parts.size() > 5 && !parts[5].isEmpty()) {
        offer.loan = amount(parts[5], (what + QStringLiteral(" loan")).toUtf8().constData());
        if (offer.loan <= Money())
            throw OptionError(QStringLiteral("%1: the loan must be more than 0.00").arg(what));
    } else if (loan) {
        offer.loan = *loan;
    } else {
        needsLoan = true;
    }
    return offer;
}

// `savedLoan`: which offers took the saved worksheet's loan.
void checkFigures(const OfferComparisonInput& input, const OfferComparison& comparison,
                  const std::vector<bool>& savedLoan)
{
    for (int k = 0; k < static_cast<int>(comparison.offers.size()); ++k) {
        const QString what = offerName(k + 1);
        const OfferFigures& f = comparison.offers[k];
        const auto money = [](Cents c) { return QString::fromStdString(c.toText()); };
        switch (f.status) {
        case OfferStatus::Ok:
            break;
        case OfferStatus::NoLoan:
            // Only a saved loan can be 0 or less here: a typed one is refused as it is read.
            throw UsageError(savedLoan[std::size_t(k)]
                                 ? QStringLiteral("%1: the saved worksheet's Actual Loan (%2) is not more than 0.00; "
                                                  "give --loan")
                                       .arg(what, money(input.offers[k].loan))
                                 : QStringLiteral("%1: the loan (%2) is not more than 0.00")
                                       .arg(what, money(input.offers[k].loan)));
        case OfferStatus::NoAmountFinanced:
            throw UsageError(QStringLiteral("%1: points and fees leave no amount financed of the loan of %2")
                                 .arg(what, money(input.offers[k].loan)));
        case OfferStatus::BadTerm:
            throw UsageError(
                QStringLiteral("%1: the term is %2 to %3 years").arg(what).arg(kMinOfferYears).arg(kMaxOfferYears));
        case OfferStatus::Overflow:
            throw UsageError(QStringLiteral("%1: the figures leave the range of amounts").arg(what));
        case OfferStatus::NoApr:
            throw UsageError(QStringLiteral("%1: no annual percentage rate solves this offer").arg(what));
        }
    }
}

// The offers as the job read them, and their figures.
struct WorkedCompare {
    OfferComparisonInput input;
    OfferComparison comparison;
};

WorkedCompare workedCompare(const QCommandLineParser& parser)
{
    const QStringList texts = parser.values(QStringLiteral("offer"));
    if (texts.size() < kMinOffers || texts.size() > kMaxOffers)
        throw OptionError(QStringLiteral("--compare takes %1 to %2 --offer %3, not %4")
                             .arg(kMinOffers)
                             .arg(kMaxOffers)
                             .arg(QLatin1String(kOfferSyntax))
                             .arg(texts.size()));

    std::optional<Cents> loan;
    if (parser.isSet(QStringLiteral("loan"))) {
        loan = amount(parser.value(QStringLiteral("loan")), "--loan");
        if (*loan <= Money())
            throw OptionError(QStringLiteral("--loan: the loan must be more than 0.00"));
    }
    OfferComparisonInput input;
    bool needsLoan = false;
    std::vector<bool> insuranceGiven(std::size_t(texts.size()), false); // the offer's MI field is there
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
        bool given = false;
        input.offers.push_back(offerFrom(texts[k], k + 1, loan, needsLoan, given, input.adjustable.emplace_back()));
        insuranceGiven[std::size_t(k)] = given;
    }
    if (parser.isSet(QStringLiteral("compounding"))) {
        const Compounding compounding = compoundingOf(parser.value(QStringLiteral("compounding")), "--compounding");
        for (LoanOffer& offer : input.offers)
            offer.compounding = compounding;
        const bool adjustable = std::any_of(input.adjustable.begin(), input.adjustable.end(),
                                            [](const std::optional<ArmTerms>& arm) { return arm.has_value(); });
        if (adjustable && compounding != Compounding::WithEachPayment)
            throw OptionError(QStringLiteral("--compounding: an adjustable offer's rate is compounded with each "
                                             "payment, as its note sets it; compare it without --compounding"));
    }
    const bool valueGiven = parser.isSet(QStringLiteral("value"));
    // Mortgage insurance ends at 78 % of the home's value: without a value it
    // would run to the middle of the term.
    // FHA's table and VA's fee need it too.
    const auto needsValue = [](const LoanOffer& o) {
        return o.mortgageInsurance > Percent()
               || (o.program && *o.program != LoanProgram::Usda && *o.program != LoanProgram::VaExempt);
    };
    bool insured = std::any_of(input.offers.begin(), input.offers.end(), needsValue);
    if (valueGiven) {
        input.homeValue = amount(parser.value(QStringLiteral("value")), "--value");
        if (input.homeValue < Money())
            throw OptionError(QStringLiteral("--value: the home's value cannot be negative"));
        if (insured && input.homeValue == Money())
            throw OptionError(QStringLiteral("--value: with mortgage insurance the home's value must be more than "
                                             "0.00"));
    }
    const bool adjustable = std::any_of(input.adjustable.begin(), input.adjustable.end(),
                                        [](const std::optional<ArmTerms>& arm) { return arm.has_value(); });
    if (adjustable != parser.isSet(QStringLiteral("index")))
        throw OptionError(adjustable ? QStringLiteral("an adjustable offer needs --index PERCENT, the index today")
                                     : QStringLiteral("--index goes with an adjustable offer (its ARM field)"));
    if (adjustable)
        input.index = indexOptionValue(parser);
    if (parser.isSet(QStringLiteral("horizon")))
        input.yearsKept = wholeYears(parser.value(QStringLiteral("horizon")), QStringLiteral("--horizon"));

    // Only what is not given comes from the settings file: the Actual Loan and
    // the sales price as the window would show them.
    std::vector<bool> savedLoan(input.offers.size(), false);
    std::optional<Cents> planValue;
    if (needsLoan || !valueGiven) {
        // The Actual Loan is the sales price less the down payment; no other saved value is used.
        const ProfileSnapshot file = loadSettingsFile(settingsFilePath());
        const WorksheetValues saved = savedWorksheet(file, needsLoan ? std::vector<std::string>{"SalesPrice", "DownPayment"}
                                                                     : std::vector<std::string>{"SalesPrice"});
        // The saved plan: its program or insurance for each offer without an MI field, its value.
        std::vector<std::string> unreadPlan;
        const PlanValues plan = LoadPlan(file, &unreadPlan);
        const bool planUsed = std::find(insuranceGiven.begin(), insuranceGiven.end(), false) != insuranceGiven.end();
        for (const std::string& key : unreadPlan)
            if (((key == "Program" || key == "MortgageInsurance") && planUsed) || (key == "Value" && !valueGiven))
                noteUnreadPlanValue(key);
        for (std::size_t k = 0; k < input.offers.size(); ++k)
            if (!insuranceGiven[k]) {
                if (plan.program != LoanProgram::Conventional)
                    input.offers[k].program = plan.program;
                else
                    input.offers[k].mortgageInsurance = plan.mortgageInsurance;
            }
        insured = std::any_of(input.offers.begin(), input.offers.end(), needsValue);
        if (!valueGiven && plan.value && asShown(saved.SalesPrice, kMoneyMask).whole)
            planValue = originalValue(plan, centsAsShown(saved.SalesPrice));
        // A loan or price the field cannot show whole is not the one the user sees.
        if ((needsLoan && !asShown(saved.ActualLoan, kMoneyMask).whole)
            || (!valueGiven && !asShown(saved.SalesPrice, kMoneyMask).whole))
            throw UsageError(QStringLiteral("the saved loan or sales price is more than the worksheet's fields can "
                                            "show; give --loan and --value"));
        for (std::size_t k = 0; k < input.offers.size(); ++k)
            if (input.offers[k].loan == Money()) {
                input.offers[k].loan = centsAsShown(saved.ActualLoan);
                savedLoan[k] = true;
            }
        if (!valueGiven) {
            input.homeValue = planValue.value_or(centsAsShown(saved.SalesPrice));
            if (insured && input.homeValue <= Money())
                throw UsageError(QStringLiteral("the saved sales price (%1) is not more than 0.00, and mortgage "
                                                "insurance needs the home's value; give --value")
                                     .arg(QString::fromStdString(input.homeValue.toText())));
        }
    }

    // The saved plan's program may need the value the options set to 0.
    if (insured && input.homeValue <= Money())
        throw UsageError(QStringLiteral("the saved plan's program needs the home's value; give --value more than "
                                        "0.00"));
    const OfferComparison comparison = compareOffers(input);
    checkFigures(input, comparison, savedLoan);
    return {input, comparison};
}

} // namespace

std::string compareCommand(const QCommandLineParser& parser)
{
    const WorkedCompare job = workedCompare(parser);
    return comparisonCsv(job.input, job.comparison);
}

Book compareCommandBook(const QCommandLineParser& parser)
{
    const WorkedCompare job = workedCompare(parser);
    // Named as the window names an offer without a name of its own.
    std::vector<std::string> names;
    for (std::size_t k = 0; k < job.input.offers.size(); ++k)
        names.push_back("Offer " + std::to_string(k + 1));
    return comparisonBook(names, job.input, job.comparison);
}

const CommandJob& compareJob()
{
    static const CommandJob job{
        QStringLiteral("Compare options"),
        QStringLiteral("--compare --offer OFFER --offer OFFER ... [compare options]"),
        {
            {QStringLiteral("compare"),
             QStringLiteral("Compare 2 to 4 loan offers (payment, mortgage insurance, APR, finance charge, cost "
                            "over the years kept, break-even) as CSV on standard output and exit.")},
            {QStringLiteral("offer"),
             QStringLiteral("An offer: RATE,YEARS[,POINTS[,FEES[,MI[,LOAN[,ARM]]]]]: the rate in percent, the "
                            "term in years (1 to 50), discount points in percent of the loan, the lender's fees "
                            "that are finance charges (not an application fee every applicant pays, whether or "
                            "not the loan is made, and not prepaid interest), mortgage insurance in percent of "
                            "the loan a year (0 to 999.999) or a loan program in any case (fha, va, va-subsequent, va-exempt, usda: the "
                            "offer's loan is then the base loan), a loan of its own (may be left empty), and an "
                            "adjustable rate F/A:MARGIN:INITIAL/PERIODIC/LIFETIME starting at RATE (its APR the "
                            "composite one; the CSV then adds a Kind column)."),
             QStringLiteral("OFFER")},
            {QStringLiteral("loan"),
             QStringLiteral("The loan of every offer without one of its own (default: the saved loan)."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("value"),
             QStringLiteral("The home's value for mortgage insurance: the lower of the sales price and the "
                            "appraised value (default: the saved sales price, or the saved plan's lower Value); more than 0 when an offer has "
                            "mortgage insurance, which is charged only on a loan above 80 % of it."),
             QStringLiteral("AMOUNT")},
            {QStringLiteral("horizon"),
             QStringLiteral("Years you expect to keep the loan (1 to 50, default 5)."), QStringLiteral("YEARS")},
            xlsxOption(),
            {QStringLiteral("compounding"),
             QStringLiteral("How every offer's rate is compounded: payment (default), semi-annual (Canadian fixed "
                            "rates) or monthly. The APR stays the US disclosure's measure (Regulation Z: 12 times "
                            "the monthly rate that discounts the payments to the amount financed), not Canada's "
                            "cost-of-borrowing APR."),
             QStringLiteral("COMPOUNDING")},
            indexOption(QStringLiteral("With an adjustable offer: the index today, held at every change for its "
                                       "schedule, costs and composite APR (a negative one counts as 0).")),
        },
        QStringLiteral("--compare reads it unless every offer has a loan (--loan or its own) and --value "
                       "is given: the saved Actual Loan and sales price fill in the rest, and the saved plan "
                       "its Program or MortgageInsurance for each offer without an MI field, and its Value when "
                       "lower than the price. With a program the "
                       "CSV's Loan adds the financed fee and PMI is the first monthly premium. As the disclosure "
                       "rules count them (Regulation Z, 12 CFR 1026.4(b)(5), 1026.18 and 1026.22): the financed fee "
                       "(FHA's upfront premium, VA's funding fee, USDA's guarantee fee), points and lender fees are "
                       "prepaid finance charges, in the finance charge and not in the amount financed; the monthly "
                       "premiums are finance charges paid with the payments, in the finance charge, the total of "
                       "payments and the APR's cash flow."),
        {},
        QStringLiteral("no comparison"),
        &compareCommand,
        &compareCommandBook,
    };
    return job;
}
