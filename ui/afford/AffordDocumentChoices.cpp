// The affordability window's choices: each input as its field shows it, the
// modes and kinds, what follows the worksheet and what is wrong.
#include "AffordDocument.h"

#include "BidiIsolate.h"
#include "FieldText.h"
#include "LocalDecimal.h"
#include "MoneyText.h"

#include <algorithm>

namespace {

using enum AffordInputId;

constexpr std::size_t at(AffordInputId input)
{
    return std::size_t(input);
}

constexpr AffordInputId kFollowing[] = {RateInput, YearsInput, DownInput, TaxesInput, InsuranceInput};

} // namespace

std::int64_t AffordDocument::units(Input input, const DisplayMask& unit) const
{
    Q_ASSERT(affordField(input).mask.decimals == unit.decimals); // a Money of a money field ...
    return shown_[at(input)];
}

bool AffordDocument::setUnits(Input input, const DisplayMask& unit, std::int64_t units)
{
    Q_ASSERT(affordField(input).mask.decimals == unit.decimals);
    const std::size_t i = at(input);
    if (shown_[i] == units)
        return false;
    shown_[i] = units;
    for (Input amount : {DownInput, TaxesInput, ClosingInput})
        if (input == amount || input == percentOfPrice(amount))
            asTyped_[at(amount)] = false; // typed in the unit shown: it rules now
    if (affordField(input).followsWorksheet) {
        ownValue_[i] = true;
        keptValue_[i] = false;
    }
    used_ = true;
    if (input == HousingLimitInput || input == TotalLimitInput)
        limitsItem_ = presetOfLimits();
    recompute();
    return true;
}

void AffordDocument::setChoices(const AffordChoices& c)
{
    const auto set = [this](Input input, auto figure) { shown_[at(input)] = figure.units(); };
    const auto byDefault = [](Input input) { return Percent(affordField(input).byDefault); };
    useBudget_ = c.useBudget;
    set(IncomeInput, c.income);
    set(DebtsInput, c.debts);
    set(BudgetInput, c.budget);
    housingUsed_ = c.housingLimit.has_value();
    totalUsed_ = c.totalLimit.has_value();
    set(HousingLimitInput, c.housingLimit.value_or(byDefault(HousingLimitInput)));
    set(TotalLimitInput, c.totalLimit.value_or(byDefault(TotalLimitInput)));
    canada_ = c.canada && !c.useBudget; // the Canadian rules qualify an income
    limitsItem_ = presetOfLimits();
    compounding_ = c.compounding;
    set(HeatingInput, c.heating);
    ownValue_ = {};
    ownValue_[at(RateInput)] = c.rate.has_value();
    ownValue_[at(YearsInput)] = c.years.has_value();
    ownValue_[at(DownInput)] = c.down.has_value();
    ownValue_[at(TaxesInput)] = c.taxes.has_value();
    ownValue_[at(InsuranceInput)] = c.insurance.has_value();
    keptValue_ = ownValue_;
    set(RateInput, c.rate.value_or(Rate()));
    shown_[at(YearsInput)] = c.years.value_or(0);
    set(DownInput, c.down.value_or(Money()));
    set(TaxesInput, c.taxes.value_or(Money()));
    set(InsuranceInput, c.insurance.value_or(Money()));
    asTyped_ = {};
    downInPercent_ = c.downInPercent;
    set(DownPercentInput, c.downPercent);
    taxesAsRate_ = c.taxesAsRate;
    set(TaxRateInput, c.taxRate);
    set(SavingsInput, c.savings);
    closingInPercent_ = c.closingInPercent;
    set(ClosingPercentInput, c.closingPercent);
    used_ = false;
    followWorksheet();
    recompute();
}

AffordChoices AffordDocument::choices() const
{
    AffordChoices c;
    c.useBudget = useBudget_;
    c.income = money(IncomeInput);
    c.debts = money(DebtsInput);
    c.budget = money(BudgetInput);
    c.housingLimit = housingUsed_ ? std::optional(percent(HousingLimitInput)) : std::nullopt;
    c.totalLimit = totalUsed_ ? std::optional(percent(TotalLimitInput)) : std::nullopt;
    const auto own = [this](Input input, auto figure) { return ownValue(input) ? std::optional(figure) : std::nullopt; };
    c.rate = own(RateInput, rate());
    c.years = own(YearsInput, years());
    c.downInPercent = typedInPercent(DownInput, downInPercent_);
    c.down = own(DownInput, money(DownInput));
    c.downPercent = percent(DownPercentInput);
    c.taxesAsRate = typedInPercent(TaxesInput, taxesAsRate_);
    c.taxes = own(TaxesInput, money(TaxesInput));
    c.taxRate = percent(TaxRateInput);
    c.insurance = own(InsuranceInput, money(InsuranceInput));
    c.compounding = compounding_;
    c.canada = canada_;
    c.heating = money(HeatingInput);
    c.savings = money(SavingsInput);
    c.closingInPercent = typedInPercent(ClosingInput, closingInPercent_);
    c.closingPercent = percent(ClosingPercentInput);
    return c;
}

void AffordDocument::setWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    worksheet_ = values;
    regional_ = regional;
    followWorksheet();
    recompute(true); // the first line names the worksheet's values, and the spelling may change
}

void AffordDocument::followWorksheet()
{
    // Each as its field shows it (the worksheet's terms are 15, 20 and 30 years).
    const auto follow = [this](Input input, auto figure) {
        if (!ownValue(input))
            shown_[at(input)] = figure.units();
    };
    follow(RateInput, rateAsShown(worksheet_.InterestRate));
    if (!ownValue(YearsInput))
        shown_[at(YearsInput)] = worksheet_.Term;
    follow(DownInput, centsAsShown(worksheet_.DownPayment));
    follow(TaxesInput, centsAsShown(worksheet_.AnnualTaxes));
    follow(InsuranceInput, centsAsShown(worksheet_.AnnualInsurance));
}

void AffordDocument::followWorksheetAgain()
{
    for (Input input : kFollowing) {
        ownValue_[at(input)] = false;
        keptValue_[at(input)] = false;
    }
    used_ = true; // saved as following, so that the next run follows too
    followWorksheet();
    recompute(true);
}

void AffordDocument::setPlan(const PlanValues& plan)
{
    if (program_ == plan.program && money(DuesInput) == plan.hoa && percent(InsurancePercentInput) == plan.mortgageInsurance
        && money(ClosingInput) == plan.closingCosts)
        return;
    program_ = plan.program;
    shown_[at(DuesInput)] = plan.hoa.units();
    shown_[at(InsurancePercentInput)] = plan.mortgageInsurance.units();
    shown_[at(ClosingInput)] = plan.closingCosts.units();
    recompute();
}

PlanValues AffordDocument::plan() const
{
    PlanValues plan;
    plan.program = program_;
    plan.hoa = money(DuesInput);
    plan.mortgageInsurance = percent(InsurancePercentInput);
    plan.closingCosts = money(ClosingInput);
    return plan;
}

template <class Mode>
void AffordDocument::changeMode(Mode& mode, Mode value)
{
    if (mode == value)
        return;
    mode = value;
    used_ = true;
    recompute();
}

void AffordDocument::setUseBudget(bool budget)
{
    changeMode(useBudget_, budget);
}

void AffordDocument::setLimitUsed(Input limit, bool used)
{
    bool& mode = limit == HousingLimitInput ? housingUsed_ : totalUsed_;
    if (mode == used)
        return;
    mode = used;
    limitsItem_ = presetOfLimits();
    used_ = true;
    recompute();
}

void AffordDocument::setTaxesAsRate(bool rate)
{
    switchUnit(TaxesInput, taxesAsRate_, rate);
}

void AffordDocument::setClosingInPercent(bool percent)
{
    switchUnit(ClosingInput, closingInPercent_, percent);
}

void AffordDocument::setDownInPercent(bool percent)
{
    switchUnit(DownInput, downInPercent_, percent);
}

std::optional<AffordDocument::ShownFigure> AffordDocument::shownFigure(Input amount) const
{
    // The price shown and its figures: the Canadian answer's under the Canadian rules.
    if (canada_) {
        const CanadianAffordability canadian = canadianAffordability(canadianInput());
        if (!canadian.ok() || canadian.answer.price <= 0)
            return std::nullopt;
        const CanadianPriceFigures& f = canadian.answer;
        if (amount == DownInput)
            return ShownFigure{f.price, f.downPayment};
        if (amount == TaxesInput)
            return ShownFigure{f.price, f.annualTaxes};
        return std::nullopt; // the Canadian answer has no closing costs
    }
    if (!answer_.ok() || answer_.answer.price <= 0)
        return std::nullopt;
    const PriceFigures& f = answer_.answer;
    const Cents figure = amount == DownInput ? f.downPayment : amount == TaxesInput ? f.annualTaxes : f.closingCosts;
    return ShownFigure{f.price, figure};
}

void AffordDocument::switchUnit(Input amount, bool& inPercent, bool percent)
{
    if (percent == inPercent)
        return;
    bool& asTyped = asTyped_[at(amount)];
    if (asTyped) {
        // Back to the unit the figure was typed in: that field still holds it.
        asTyped = false;
    } else if (showInOtherUnit(amount, percent)) {
        asTyped = true; // the answer keeps resting on the figure typed, until one is typed in this unit
    }
    changeMode(inPercent, percent);
}

bool AffordDocument::showInOtherUnit(Input amount, bool percent)
{
    // The same figure in the other unit, at the price the answer shows.
    const std::optional<ShownFigure> shown = shownFigure(amount);
    if (!shown)
        return false;
    if (percent)
        shown_[at(percentOfPrice(amount))] = std::int64_t(roundedQuotient(Wide(shown->figure.units()) * 1000, shown->price));
    else
        shown_[at(amount)] = shown->figure.units();
    return true;
}

bool AffordDocument::typedInPercent(Input amount, bool inPercent) const
{
    return inPercent != asTyped_[at(amount)];
}

void AffordDocument::showFiguresAsTyped()
{
    const std::pair<Input, bool> switched[] = {
        {DownInput, downInPercent_}, {TaxesInput, taxesAsRate_}, {ClosingInput, closingInPercent_}};
    for (const auto& [amount, percent] : switched)
        if (asTyped_[at(amount)])
            showInOtherUnit(amount, percent);
}

void AffordDocument::setCompounding(Compounding compounding)
{
    changeMode(compounding_, compounding);
}

void AffordDocument::setProgram(LoanProgram program)
{
    changeMode(program_, program);
}

int AffordDocument::limitsItem() const
{
    // Under the Canadian rules that item stays, whatever GDS and TDS limits are typed.
    return canada_ ? kLimitPresets : limitsItem_;
}

int AffordDocument::presetOfLimits() const
{
    return int(presetOf(housingUsed_ ? std::optional(percent(HousingLimitInput)) : std::nullopt,
                        totalUsed_ ? std::optional(percent(TotalLimitInput)) : std::nullopt));
}

void AffordDocument::chooseLimits(int item)
{
    const bool canada = item == kLimitPresets;
    if (!canada)
        limitsItem_ = item;
    const std::optional<PresetLimits> limits =
        canada ? std::optional(PresetLimits{kGdsLimit, kTdsLimit}) : presetLimits(static_cast<LimitPreset>(item));
    // The FHA and VA limits are those programs' own: their loans come with them.
    if (item == int(LimitPreset::Fha))
        program_ = LoanProgram::Fha;
    if (item == int(LimitPreset::Va) && program_ != LoanProgram::Va && program_ != LoanProgram::VaSubsequent
        && program_ != LoanProgram::VaExempt)
        program_ = LoanProgram::Va;
    if (canada != canada_) {
        canada_ = canada;
        used_ = true;
        // Canadian fixed rates are quoted compounded semi-annually.
        compounding_ = canada ? Compounding::SemiAnnually : Compounding::WithEachPayment;
    }
    if (limits) { // Custom: the limits stay as they are, to be changed
        housingUsed_ = limits->housing.has_value();
        totalUsed_ = limits->total.has_value();
        if (limits->housing)
            shown_[at(HousingLimitInput)] = limits->housing->units();
        if (limits->total)
            shown_[at(TotalLimitInput)] = limits->total->units();
        used_ = true;
    }
    recompute(true);
}

AffordInput AffordDocument::worksheetInput() const
{
    AffordInput in;
    if (useBudget_) {
        in.monthlyBudget = money(BudgetInput);
    } else {
        in.annualIncome = money(IncomeInput);
        in.debts = money(DebtsInput);
        in.housingLimit = housingUsed_ ? std::optional(percent(HousingLimitInput)) : std::nullopt;
        in.totalLimit = totalUsed_ ? std::optional(percent(TotalLimitInput)) : std::nullopt;
    }
    in.rate = rate();
    in.years = years();
    in.downInPercent = typedInPercent(DownInput, downInPercent_);
    in.downPayment = money(DownInput);
    in.downPercent = percent(DownPercentInput);
    in.taxesAsRate = typedInPercent(TaxesInput, taxesAsRate_);
    in.annualTaxes = money(TaxesInput);
    in.taxRate = percent(TaxRateInput);
    in.annualInsurance = money(InsuranceInput);
    in.monthlyDues = money(DuesInput);
    in.mortgageInsurance = percent(InsurancePercentInput);
    in.compounding = compounding_;
    in.program = program_;
    // Savings of 0, or none typed, set no cash limit.
    if (money(SavingsInput) != Money())
        in.savings = money(SavingsInput);
    in.closingAsPercent = typedInPercent(ClosingInput, closingInPercent_);
    in.closingCosts = money(ClosingInput);
    in.closingPercent = percent(ClosingPercentInput);
    return in;
}

CanadianAffordInput AffordDocument::canadianInput() const
{
    const AffordInput in = worksheetInput();
    CanadianAffordInput c;
    c.annualIncome = money(IncomeInput);
    c.debts = in.debts;
    c.gdsLimit = in.housingLimit;
    c.tdsLimit = in.totalLimit;
    c.rate = in.rate;
    c.compounding = in.compounding;
    c.years = in.years;
    c.downInPercent = in.downInPercent;
    c.downPayment = in.downPayment;
    c.downPercent = in.downPercent;
    c.taxesAsRate = in.taxesAsRate;
    c.annualTaxes = in.annualTaxes;
    c.taxRate = in.taxRate;
    c.heating = money(HeatingInput);
    c.condoFees = in.monthlyDues;
    return c;
}

void AffordDocument::findProblems()
{
    // The input that is out of range, marked with what it takes.
    problems_ = {};
    const AffordInput& in = input_;
    if (const std::optional<AffordProblem> problem = affordInputProblem(in)) {
        using P = AffordProblem;
        switch (*problem) {
        case P::NoIncomeOrBudget:
        case P::IncomeNotPositive:
        case P::BudgetNotPositive:
            break; // the sentence asks for it
        case P::NegativeAmount:
            for (Input i : {IncomeInput, DebtsInput, BudgetInput, DownInput, TaxesInput, InsuranceInput, DuesInput,
                            SavingsInput, ClosingInput})
                if (money(i) < Money())
                    problems_[at(i)] = tr("Enter an amount of %1 or more.").arg(money(Money()));
            break;
        case P::LimitOutOfRange:
            for (Input i : {HousingLimitInput, TotalLimitInput})
                if (percent(i) < Percent() || percent(i) > kMaxLimitPercent)
                    problems_[at(i)] = tr("Enter a limit from 0 to 100 %.");
            break;
        case P::NoLimit:
            problems_[at(TotalLimitInput)] = tr("Choose at least one limit.");
            break;
        case P::RateOutOfRange:
            problems_[at(RateInput)] = tr("Enter a rate the worksheet takes.");
            break;
        case P::YearsOutOfRange:
            problems_[at(YearsInput)] = tr("Enter %1 to %2 whole years.").arg(kMinAffordYears).arg(kMaxAffordYears);
            break;
        case P::DownPercentOutOfRange:
            problems_[at(DownPercentInput)] = tr("Enter a down payment of 0 % or more and below 100 %.");
            break;
        case P::TaxRateOutOfRange:
            if (in.taxesAsRate && percent(TaxRateInput) < Percent())
                problems_[at(TaxRateInput)] = tr("Enter a tax rate of 0 % or more.");
            else
                problems_[at(ClosingPercentInput)] = tr("Enter closing costs from 0 to 100 % of the price.");
            break;
        case P::MortgageInsuranceOutOfRange:
            problems_[at(InsurancePercentInput)] = tr("Enter 0 % or more (0: no mortgage insurance).");
            break;
        }
    }
    if (in.rate < Rate())
        problems_[at(RateInput)] = tr("Enter a rate of 0 % or more."); // as the comparison asks
    if (canada_ && money(HeatingInput) < Money())
        problems_[at(HeatingInput)] = tr("Enter an amount of %1 or more.").arg(money(Money()));
}

bool AffordDocument::anyOwnValue() const
{
    return std::any_of(std::begin(kFollowing), std::end(kFollowing), [this](Input input) { return ownValue(input); });
}

QString AffordDocument::followingLine() const
{
    // The first value kept from an earlier run that the worksheet no longer has.
    struct Kept {
        Input input;
        QString what;
        QString own;
        QString worksheet;
    };
    const auto amount = [this](double value) { return money(centsAsShown(value)); };
    const Kept kept[] = {
        {RateInput, tr("Rate"), localText(rate(), regional_) + QStringLiteral(" %"),
         localText(Rate::nearest(worksheet_.InterestRate).value_or(Rate()), regional_) + QStringLiteral(" %")},
        {YearsInput, tr("Term"), tr("%1 years").arg(years()), QString::number(worksheet_.Term)},
        {DownInput, tr("Down payment"), money(money(DownInput)), amount(worksheet_.DownPayment)},
        {TaxesInput, tr("Property taxes"), money(money(TaxesInput)), amount(worksheet_.AnnualTaxes)},
        {InsuranceInput, tr("Home insurance"), money(money(InsuranceInput)), amount(worksheet_.AnnualInsurance)},
    };
    QString line;
    for (const Kept& k : kept) {
        if (line.isEmpty() && keptValue_[at(k.input)] && k.own != k.worksheet
            && !(k.input == YearsInput && years() == worksheet_.Term))
            line = tr("%1: %2, this window's own; the worksheet says %3.").arg(k.what, isolated(k.own), isolated(k.worksheet));
    }
    // The worksheet's examples, never the buyer's, are said to be so: only
    // those this window still takes from it (not taxes or insurance typed
    // here, nor taxes as a rate of the price).
    const WorksheetValues example;
    const bool exampleWorksheet = worksheet_.AnnualTaxes == example.AnnualTaxes
                                  && worksheet_.AnnualInsurance == example.AnnualInsurance;
    const bool exampleTaxes = exampleWorksheet && !ownValue(TaxesInput) && !taxesAsRate_;
    const bool exampleInsurance = exampleWorksheet && !ownValue(InsuranceInput);
    QString examples;
    if (exampleTaxes && exampleInsurance)
        examples = tr("The taxes and insurance are the worksheet's examples (%1 a year each): enter your own.")
                       .arg(amount(example.AnnualTaxes));
    else if (exampleTaxes)
        examples = tr("The taxes are the worksheet's example (%1 a year): enter your own.").arg(amount(example.AnnualTaxes));
    else if (exampleInsurance)
        examples = tr("The insurance is the worksheet's example (%1 a year): enter your own.")
                       .arg(amount(example.AnnualInsurance));
    if (!examples.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + examples;
    if (line.isEmpty() && anyOwnValue())
        line = tr("Some of the rate, term, down payment, taxes and insurance are this window's own.");
    return line;
}
