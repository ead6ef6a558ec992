#include "CompareDocument.h"

#include "BidiIsolate.h"
#include "CompareSentences.h"
#include "DisplayMask.h"
#include "FieldText.h"
#include "LocalDecimal.h"
#include "MoneyText.h"
#include "MonthlyCost.h"
#include "SavedValuesNote.h"
#include "ScheduleDates.h"
#include "WideCents.h"


#include <algorithm>
#include <cmath>

using namespace std::chrono;

namespace {

// A name on one line without tabs, for the table, the clipboard and the file.
QString cleanName(QString name)
{
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return name.trimmed();
}

} // namespace

CompareDocument::CompareDocument(QObject* parent) : QObject(parent), first_(nextMonth())
{
}

double CompareDocument::fieldNumber(std::int64_t units, const DisplayMask& mask)
{
    return double(units) / std::pow(10.0, mask.decimals);
}

LoanOffer CompareDocument::offer(int offer) const
{
    const auto& units = offers_[std::size_t(offer)].units;
    LoanOffer shown;
    shown.loan = Money(units[LoanInput]);
    shown.rate = Rate(units[RateInput]);
    shown.years = int(units[YearsInput]);
    shown.points = Percent(units[PointsInput]);
    shown.fees = Money(units[FeesInput]);
    shown.mortgageInsurance = Percent(units[InsuranceInput]);
    return shown;
}

DisplayMask CompareDocument::mask(Input input)
{
    constexpr DisplayMask masks[InputCount] = {kMoneyMask, kRateMask, kYearsMask, kPointsMask, kMoneyMask, kPointsMask};
    return masks[input];
}

void CompareDocument::setChoices(const CompareChoices& choices)
{
    count_ = std::clamp(int(choices.offers.size()), kMinOffers, kMaxOffers);
    for (int o = 0; o < kMaxOffers; ++o) {
        const OfferChoice offer = o < int(choices.offers.size()) ? choices.offers[std::size_t(o)] : newOffer(o + 1);
        Offer& column = offers_[std::size_t(o)];
        column.name = QString::fromStdString(offer.name);
        column.nameAsRead = offer.name;
        column.ownValue = {offer.loan.has_value(), offer.rate.has_value(), offer.years.has_value(), true, true, true};
        column.keptValue = {offer.loan.has_value(), offer.rate.has_value(), offer.years.has_value(), false, false, false};
        // Insurance the file gives was typed here: the plan's does not replace it.
        column.insuranceTyped = offer.mortgageInsurance.has_value();
        column.units = {offer.loan.value_or(Money()).units(), offer.rate.value_or(Rate()).units(),
                        offer.years.value_or(0),              offer.points.units(),
                        offer.fees.units(),                   offer.mortgageInsurance.value_or(Percent()).units()};
    }
    ownHomeValue_ = choices.homeValue.has_value();
    keptHomeValue_ = ownHomeValue_;
    homeValue_ = choices.homeValue.value_or(Money());
    yearsKept_ = choices.yearsKept;
    compounding_ = choices.compounding;
    followWorksheet();
}

CompareChoices CompareDocument::choices() const
{
    CompareChoices choices;
    for (int o = 0; o < count_; ++o) {
        const Offer& column = offers_[std::size_t(o)];
        const LoanOffer shown = this->offer(o);
        OfferChoice offer;
        offer.name = column.nameAsRead ? *column.nameAsRead : cleanName(column.name).toStdString();
        if (column.ownValue[LoanInput])
            offer.loan = shown.loan;
        if (column.ownValue[RateInput])
            offer.rate = shown.rate;
        if (column.ownValue[YearsInput])
            offer.years = shown.years;
        offer.points = shown.points;
        offer.fees = shown.fees;
        // The plan's insurance is not the offer's own: it follows the plan next time too.
        if (column.insuranceTyped)
            offer.mortgageInsurance = shown.mortgageInsurance;
        choices.offers.push_back(std::move(offer));
    }
    if (ownHomeValue_)
        choices.homeValue = homeValue_;
    choices.yearsKept = yearsKept_;
    choices.compounding = compounding_;
    return choices;
}

void CompareDocument::setWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    followWorksheet();
}

void CompareDocument::setFirstMonth(year_month first)
{
    first_ = first;
    recompute();
}

void CompareDocument::addOffer()
{
    if (count_ >= kMaxOffers)
        return;
    const int o = count_++;
    Offer fresh;
    fresh.name = QString::fromStdString(defaultOfferName(o + 1));
    offers_[std::size_t(o)] = fresh;
    armTexts_[std::size_t(o)].clear();
    used_ = true;
    followWorksheet();
}

void CompareDocument::removeOffer(int offer)
{
    if (count_ <= kMinOffers || offer < 0 || offer >= count_)
        return;
    for (int o = offer; o + 1 < count_; ++o) {
        offers_[std::size_t(o)] = offers_[std::size_t(o + 1)];
        armTexts_[std::size_t(o)] = armTexts_[std::size_t(o + 1)];
    }
    --count_;
    armTexts_[std::size_t(count_)].clear();
    offers_[std::size_t(count_)].messages = {};
    used_ = true;
    recompute();
}

void CompareDocument::setValue(int offer, Input input, Money value)
{
    Q_ASSERT(mask(input).decimals == Money::decimals);
    setUnits(offer, input, value.units());
}

void CompareDocument::setValue(int offer, Input input, Percent value)
{
    Q_ASSERT(mask(input).decimals == Percent::decimals);
    setUnits(offer, input, value.units());
}

void CompareDocument::setRate(int offer, Rate rate)
{
    setUnits(offer, RateInput, rate.units());
}

void CompareDocument::setYears(int offer, int years)
{
    setUnits(offer, YearsInput, years);
}

void CompareDocument::setUnits(int offer, Input input, std::int64_t units)
{
    Offer& column = offers_[std::size_t(offer)];
    column.units[input] = units;
    column.ownValue[input] = true;
    column.keptValue[input] = false;
    if (input == InsuranceInput)
        column.insuranceTyped = true;
    used_ = true;
    recompute();
}

void CompareDocument::setName(int offer, const QString& name)
{
    Offer& column = offers_[std::size_t(offer)];
    column.name = name;
    column.nameAsRead.reset();
    used_ = true;
    recompute();
}

void CompareDocument::setHomeValue(Money value)
{
    homeValue_ = value;
    ownHomeValue_ = true;
    keptHomeValue_ = false;
    used_ = true;
    recompute();
}

void CompareDocument::setYearsKept(int years)
{
    yearsKept_ = years;
    used_ = true;
    recompute();
}

void CompareDocument::setCompounding(Compounding compounding)
{
    compounding_ = compounding;
    used_ = true;
    recompute();
}

QString CompareDocument::caption(Input input)
{
    switch (input) {
    case LoanInput: return tr("&Loan amount:");
    case RateInput: return tr("&Rate (% a year):");
    case YearsInput: return tr("&Term (years):");
    case PointsInput: return tr("P&oints (% of the loan):");
    case FeesInput: return tr("Lender &fees:");
    case InsuranceInput: return tr("&Mortgage insurance (% a year):");
    case InputCount: break;
    }
    return {};
}

QList<UnreadValue> CompareDocument::unreadValues(const std::vector<std::string>& keys) const
{
    const auto unread = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    const QString follows = tr("follows the worksheet");
    QList<UnreadValue> values;
    if (unread("Offers"))
        values.append({tr("Number of offers"), QString::number(kMinOffers)});
    const QStringList offerNames = names();
    // The keys of the inputs, top to bottom.
    const char* const keyOf[InputCount] = {"Loan", "Rate", "Years", "Points", "Fees", "MI"};
    for (int o = 0; o < count_; ++o)
        for (int i = 0; i < InputCount; ++i) {
            if (!unread(offerKey(o + 1, keyOf[i])))
                continue;
            // Points as their field shows 0, with the percent sign; the insurance as the plan gives it.
            const Percent shown = i == InsuranceInput ? offer(o).mortgageInsurance : Percent();
            const QString instead = i == LoanInput || i == RateInput || i == YearsInput ? follows
                                    : i == FeesInput ? isolated(money(Money()))
                                                     : isolated(localText(shown, regional_))
                                                           + QStringLiteral(" %");
            values.append({tr("%1, %2").arg(isolated(offerNames.value(o)), plainCaption(caption(Input(i)))), instead});
        }
    if (unread("HomeValue"))
        values.append({tr("Home value"), follows});
    if (unread("YearsKept"))
        values.append({tr("Years you expect to keep the loan"), QString::number(CompareChoices{}.yearsKept)});
    if (unread("Compounding"))
        values.append({tr("Interest compounded"), tr("with each payment")});
    return values;
}

QString CompareDocument::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, regional_));
}

void CompareDocument::followWorksheet()
{
    for (Offer& column : offers_) {
        const double worksheet[] = {values_.ActualLoan, values_.InterestRate, double(values_.Term)};
        for (const Input i : {LoanInput, RateInput, YearsInput})
            if (!column.ownValue[i])
                column.units[i] = asShown(worksheet[i], mask(i)).units;
    }
    followPlan();
    const Cents escrow = centsAsShown(values_.AnnualTaxes) + centsAsShown(values_.AnnualInsurance);
    worksheetShownWhole_ = asShown(values_.ActualLoan, kMoneyMask).whole && asShown(values_.SalesPrice, kMoneyMask).whole;
    source_ = worksheetShownWhole_
                  ? tr("From the worksheet: a loan of %1 on a home of %2, taxes and insurance of %3 a year.")
                        .arg(isolated(money(centsAsShown(values_.ActualLoan))),
                             isolated(money(centsAsShown(values_.SalesPrice))), isolated(money(escrow)))
                  : tr("From the worksheet: taxes and insurance of %1 a year.").arg(isolated(money(escrow)));
    recompute();
}

void CompareDocument::followPlan()
{
    // An offer's insurance not typed here is the plan's: a program's own premiums, or the conventional rate.
    const bool conventional = plan_.program == LoanProgram::Conventional;
    for (Offer& column : offers_)
        if (!column.insuranceTyped)
            column.units[InsuranceInput] = conventional ? plan_.mortgageInsurance.units() : 0;
    if (!ownHomeValue_)
        homeValue_ = planValueUsed() ? *plan_.value : centsAsShown(values_.SalesPrice);
}

bool CompareDocument::planValueUsed() const
{
    return !ownHomeValue_ && plan_.value && *plan_.value < centsAsShown(values_.SalesPrice);
}

void CompareDocument::setPlan(const PlanValues& plan)
{
    plan_ = plan;
    followPlan();
    recompute();
}

void CompareDocument::followWorksheetAgain()
{
    for (Offer& column : offers_)
        for (const Input i : {LoanInput, RateInput, YearsInput}) {
            column.ownValue[i] = false;
            column.keptValue[i] = false;
        }
    ownHomeValue_ = false;
    keptHomeValue_ = false;
    plan_.value.reset(); // the window gives the plan's up too: the home is worth its price again
    used_ = true; // saved as following, so that the next run follows too
    followWorksheet();
}

bool CompareDocument::anyOwnValue() const
{
    for (int o = 0; o < count_; ++o)
        for (const Input i : {LoanInput, RateInput, YearsInput})
            if (offers_[std::size_t(o)].ownValue[i])
                return true;
    return ownHomeValue_ || planValueUsed();
}

QString CompareDocument::keptValue() const
{
    const QStringList names = this->names();
    const QString own = tr("%1: %2, this window's own; the worksheet says %3.");
    for (int o = 0; o < count_; ++o) {
        const Offer& column = offers_[std::size_t(o)];
        const QString offer = isolated(names.value(o));
        const LoanOffer shown = this->offer(o);
        if (column.keptValue[LoanInput] && shown.loan != centsAsShown(values_.ActualLoan))
            return own.arg(tr("%1, loan").arg(offer), isolated(money(shown.loan)),
                           isolated(money(centsAsShown(values_.ActualLoan))));
        const Rate worksheetRate = Rate::nearest(values_.InterestRate).value_or(Rate());
        if (column.keptValue[RateInput] && shown.rate != worksheetRate)
            return own.arg(tr("%1, rate").arg(offer), localText(shown.rate, regional_) + QStringLiteral(" %"),
                           localText(worksheetRate, regional_) + QStringLiteral(" %"));
        if (column.keptValue[YearsInput] && shown.years != values_.Term)
            return own.arg(tr("%1, term").arg(offer), tr("%1 years").arg(shown.years), QString::number(values_.Term));
    }
    // The plan's appraised value, where it is the lesser, was typed in an earlier run or another window.
    if ((keptHomeValue_ || planValueUsed()) && homeValue_ != centsAsShown(values_.SalesPrice))
        return tr("Home value: %1, this window's own; the worksheet's price is %2.")
            .arg(isolated(money(homeValue_)), isolated(money(centsAsShown(values_.SalesPrice))));
    return {};
}

QString CompareDocument::exampleValues() const
{
    const WorksheetValues example;
    // The loan, home value, rate and term, where an offer or the home value follows them.
    bool followed = !ownHomeValue_ && !planValueUsed();
    for (int o = 0; o < count_; ++o)
        for (const Input i : {LoanInput, RateInput, YearsInput})
            followed = followed || !offers_[std::size_t(o)].ownValue[i];
    const bool loan = followed && values_.SalesPrice == example.SalesPrice && values_.ActualLoan == example.ActualLoan
                      && values_.InterestRate == example.InterestRate && values_.Term == example.Term;
    // The taxes and insurance always follow the worksheet.
    const bool costs =
        values_.AnnualTaxes == example.AnnualTaxes && values_.AnnualInsurance == example.AnnualInsurance;
    if (loan && costs)
        return tr("The loan, home value, rate, term, taxes and insurance are the worksheet's examples: enter your own.");
    if (loan)
        return tr("The loan, home value, rate and term are the worksheet's examples: enter your own.");
    if (costs)
        return tr("The taxes and insurance are the worksheet's examples (%1 a year each): enter your own.")
            .arg(isolated(money(centsAsShown(example.AnnualTaxes))));
    return {};
}

namespace {

// Sentences each said once for the offers it fits, in the offers' order:
// "Offer 1 and Offer 2: ...".
class NamedSentences {
public:
    void add(const QString& sentence, const QString& offer)
    {
        const qsizetype k = sentences_.indexOf(sentence);
        if (k < 0) {
            sentences_ << sentence;
            offers_ << QStringList{offer};
        } else {
            offers_[k] << offer;
        }
    }
    QStringList lines() const
    {
        QStringList lines;
        for (qsizetype k = 0; k < sentences_.size(); ++k) {
            QStringList named = offers_[k];
            const QString last = named.takeLast();
            const QString who = named.isEmpty() ? last
                                                : CompareDocument::tr("%1 and %2").arg(named.join(QStringLiteral(", ")), last);
            lines << CompareDocument::tr("%1: %2").arg(who, sentences_[k]);
        }
        return lines;
    }

private:
    QStringList sentences_;
    QList<QStringList> offers_;
};

} // namespace

QStringList CompareDocument::costLines() const
{
    if (!worksheetShownWhole_)
        return {};
    const PlanLoan loan = planLoanOf(values_, values_.Term * 12, centsAsShown(values_.MonthlyPI));
    if (!hasFigures()) {
        MonthlyCost cost = monthlyCost(plan_, loan, regional_);
        // The offers' loans are named where they need a rate (insuranceAskedFor), the worksheet's is not.
        cost.warning.clear();
        // The table has the premiums and when they end.
        return cost.lines(true);
    }
    // Each offer's whole monthly cost as the table has it: its own P&I and
    // premium, the worksheet's taxes and insurance, the plan's dues. Offers of
    // the same cost share one sentence, in the offers' order.
    const Cents escrow = loan.piti - loan.payment;
    const Cents dues = plan_.hoa;
    const QStringList names = this->names();
    NamedSentences named;
    for (int o = 0; o < count_ && o < int(comparison_.offers.size()); ++o) {
        const OfferFigures& f = comparison_.offers[std::size_t(o)];
        const LoanOffer& shown = input_.offers[std::size_t(o)];
        if (f.premium <= Cents() && f.financedFee <= Cents() && dues <= Cents())
            continue; // the plan adds nothing to the offer's PITI
        // The worksheet's PITI is this offer's where the offer borrows the worksheet's loan on its terms.
        const bool worksheetLoan = shown.loan == loan.baseLoan && shown.rate == loan.rate && shown.years * 12 == loan.months
                                   && compounding_ == Compounding::WithEachPayment;
        QString sentence = tr("the whole monthly cost, with taxes, insurance, mortgage insurance and dues, is %1.")
                               .arg(isolated(money(f.payment + f.premium + escrow + dues)));
        if (worksheetLoan) {
            const Cents financed = f.financedFee > Cents() ? f.payment - loan.payment : Cents();
            const QString leftOut = pitiLeavesOut(f.premium, f.financedFee, financed, dues, regional_);
            if (!leftOut.isEmpty())
                sentence += u' ' + leftOut;
        }
        named.add(sentence, isolated(names.value(o)));
    }
    return named.lines();
}

QStringList CompareDocument::insuranceAskedFor() const
{
    const QStringList names = this->names();
    const Money value = homeValue_;
    // Offers whose loans are the same share of the value share one sentence, in the offers' order.
    NamedSentences named;
    for (int o = 0; o < count_; ++o) {
        const Offer& column = offers_[std::size_t(o)];
        // An offer of the plan's program has that program's own premiums.
        if (plan_.program != LoanProgram::Conventional && !column.insuranceTyped)
            continue;
        const LoanOffer shown = offer(o);
        if (shown.mortgageInsurance != Percent())
            continue;
        const QString asked = ::insuranceAskedFor(shown.loan, value, regional_);
        if (asked.isEmpty())
            continue;
        named.add(asked, isolated(names.value(o)));
    }
    return named.lines();
}

bool CompareDocument::followsWorksheetLoan() const
{
    for (int o = 0; o < count_; ++o)
        if (!offers_[std::size_t(o)].ownValue[LoanInput])
            return true;
    return !ownHomeValue_;
}

QString CompareDocument::message(int offer, Input input) const
{
    return offer < count_ ? offers_[std::size_t(offer)].messages[input] : QString();
}

bool CompareDocument::checkInputs()
{
    const QString years = tr("Enter %1 to %2 whole years.").arg(kMinOfferYears).arg(kMaxOfferYears);
    bool ok = true;
    bool insured = false;
    for (int o = 0; o < kMaxOffers; ++o) {
        Offer& column = offers_[std::size_t(o)];
        if (o >= count_) {
            column.messages = {};
            continue;
        }
        const LoanOffer offer = this->offer(o);
        const int term = offer.years;
        column.messages = {
            offer.loan <= Money() ? tr("Enter a loan above %1.").arg(money(Money())) : QString(),
            offer.rate < Rate() ? tr("Enter a rate of 0 % or more.") : QString(),
            term < kMinOfferYears || term > kMaxOfferYears ? years : QString(),
            offer.points < Percent() ? tr("Enter 0 points or more.") : QString(),
            offer.fees < Money() ? tr("Enter fees of %1 or more.").arg(money(Money())) : QString(),
            offer.mortgageInsurance < Percent() ? tr("Enter 0 % or more (0: no mortgage insurance).") : QString(),
        };
        for (const QString& m : column.messages)
            ok = ok && m.isEmpty();
        insured = insured || offer.mortgageInsurance > Percent();
    }
    // Mortgage insurance ends at 78 % of the home's value: without one it would run to the midpoint.
    const Money homeValue = homeValue_;
    homeValueMessage_ = homeValue < Money() ? tr("Enter a value of %1 or more.").arg(money(Money()))
                        : insured && homeValue == Money()
                            ? tr("Enter the home's value: mortgage insurance ends at 78 % of it.")
                            : QString();
    const int kept = yearsKept_;
    yearsKeptMessage_ = kept < 1 || kept > kMaxOfferYears ? years : QString();
    return ok && homeValueMessage_.isEmpty() && yearsKeptMessage_.isEmpty();
}

QStringList CompareDocument::names() const
{
    QStringList names;
    for (int o = 0; o < count_; ++o) {
        const QString name = cleanName(offers_[std::size_t(o)].name);
        names << (name.isEmpty() ? QString::fromStdString(defaultOfferName(o + 1)) : name);
    }
    return names;
}

Cents CompareDocument::monthlyEscrow() const
{
    const Cents escrowYear = centsAsShown(values_.AnnualTaxes) + centsAsShown(values_.AnnualInsurance);
    // Rounded half away from zero.
    return moneyOf(roundedQuotient(escrowYear.units(), 12));
}

void CompareDocument::fail(const QString& problem)
{
    comparison_ = {};
    problem_ = problem;
    sentences_.clear();
    emit changed();
}

void CompareDocument::recompute()
{
    if (!checkInputs() || !adjustableRead()) {
        fail(tr("Correct the inputs marked in red to see the figures."));
        return;
    }
    if (compounding_ != Compounding::WithEachPayment && anyAdjustable()) {
        fail(tr("An adjustable offer's rate is compounded with each payment: choose \"with each payment\" under "
                "Interest compounded, or make every offer fixed."));
        return;
    }
    if (!worksheetShownWhole_ && followsWorksheetLoan()) {
        fail(tr("The worksheet's loan or sales price is more than its fields can show: type the loan of each "
                "offer and the home value here."));
        return;
    }
    input_ = {};
    for (int o = 0; o < count_; ++o) {
        LoanOffer offer = this->offer(o);
        // The plan's program, for an offer whose insurance is not its own.
        if (plan_.program != LoanProgram::Conventional && !offers_[std::size_t(o)].insuranceTyped)
            offer.program = plan_.program;
        offer.compounding = compounding_;
        input_.offers.push_back(offer);
    }
    input_.homeValue = homeValue_;
    input_.yearsKept = yearsKept_;
    for (int o = 0; o < count_; ++o)
        input_.adjustable.push_back(armTermsFromText(armTexts_[std::size_t(o)].trimmed().toStdString()));
    input_.index = index_;
    comparison_ = compareOffers(input_);

    const QStringList names = this->names();
    if (!comparison_.ok()) {
        QStringList problems;
        for (int o = 0; o < int(comparison_.offers.size()); ++o) {
            const QString name = isolated(names[o]);
            switch (comparison_.offers[std::size_t(o)].status) {
            case OfferStatus::Ok: break;
            case OfferStatus::NoLoan: problems << tr("%1 has no loan.").arg(name); break;
            case OfferStatus::NoAmountFinanced:
                problems << tr("%1: the points and fees take up the whole loan, so nothing is financed.").arg(name);
                break;
            case OfferStatus::BadTerm: problems << tr("%1: the term must be 1 to 50 years.").arg(name); break;
            case OfferStatus::Overflow:
                problems << tr("%1: these figures are too large to be worked out to the cent.").arg(name);
                break;
            case OfferStatus::NoApr:
                problems << tr("%1: these payments give no annual percentage rate.").arg(name);
                break;
            }
        }
        fail(problems.join(u' '));
        return;
    }
    problem_.clear();
    const CompareSentences said =
        compareSentences(names, input_, comparison_, first_, [this](Cents amount) { return money(amount); });
    sentences_ = {said.breakEven, said.cheapest};
    emit changed();
}

std::string CompareDocument::csv() const
{
    return comparisonCsv(input_, comparison_);
}
