#include "AffordDocument.h"

#include "BidiIsolate.h"
#include "LocalDecimal.h"
#include "MoneyText.h"
#include "DisplayMask.h"

AffordDocument::AffordDocument(QObject* parent) : QObject(parent)
{
    input_ = worksheetInput();
    computeAnswer();
    findProblems();
}

void AffordDocument::recompute(bool force)
{
    const AffordInput input = worksheetInput();
    if (force || input != input_ || answer_.status == AffordStatus::BadInput) {
        input_ = input;
        computeAnswer();
    }
    showFiguresAsTyped();
    findProblems();
    emit changed();
}

void AffordDocument::computeAnswer()
{
    // No lender lends at a negative rate: no price for one, and none on the chart.
    if (input_.rate < Rate()) {
        answer_ = {};
        byRate_.clear();
        return;
    }
    const AffordInput qualifying = qualifyingInput(); // an adjustable rate is qualified at its qualifying rate
    answer_ = affordability(qualifying);
    byRate_ = affordInputProblem(qualifying) ? std::vector<RatePoint>{} : highestPriceByRate(qualifying);
    std::erase_if(byRate_, [](const RatePoint& p) { return p.rate < Rate(); });
}

QString AffordDocument::money(Cents amount) const
{
    return isolated(QString::fromStdString(curCents(amount, regional_)));
}

QString AffordDocument::wholeDollars(std::int64_t dollars) const
{
    // The currency format of a whole amount, without decimals (prices stay far
    // below the 2^53 a double holds exactly).
    return isolated(QString::fromStdString(curDecimals(double(dollars), 0, regional_)));
}

QString AffordDocument::percent(Percent percent) const
{
    const QString text = withLocalDecimal(QString::fromStdString(percentText(percent)), regional_);
    return isolated(text + QStringLiteral("\u00a0%"));
}

AffordFigureText AffordDocument::figureText() const
{
    return {[this](Cents amount) { return money(amount).toStdString(); },
            [this](std::int64_t dollars) { return wholeDollars(dollars).toStdString(); },
            [this](Percent p) { return percent(p).toStdString(); }};
}

QString AffordDocument::ratio(Percent percent) const
{
    return isolated(localText(percent, regional_) + QStringLiteral("\u00a0%"));
}

QString AffordDocument::rate(Rate rate) const
{
    QString text = QString::fromStdString(rate.toText());
    while (text.endsWith(u'0') && text.contains(u'.'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return isolated(withLocalDecimal(text, regional_) + QStringLiteral("\u00a0%"));
}

QString AffordDocument::bindingText() const
{
    switch (answer_.binding) {
    case AffordBinding::Housing:
        return tr("your %1 housing limit").arg(percent(*input_.housingLimit));
    case AffordBinding::Total:
        return tr("your %1 total limit").arg(percent(*input_.totalLimit));
    case AffordBinding::Budget:
        break;
    }
    return tr("your budget");
}

QString AffordDocument::limitText() const
{
    switch (answer_.limit) {
    case PriceLimit::Cash:
        return tr("the cash you have");
    case PriceLimit::MinimumDown:
        return tr("the %1 least down payment").arg(percent(minimumDownPayment(input_.program)));
    case PriceLimit::Payment:
        break;
    }
    return bindingText();
}

bool AffordDocument::hasCashFigures() const
{
    return input_.program != LoanProgram::Conventional || input_.savings.has_value();
}

QString AffordDocument::sentence() const
{
    const Affordability& a = answer_;
    switch (a.status) {
    case AffordStatus::Ok: {
        const QString down = input_.downInPercent ? tr("%1 down").arg(percent(input_.downPercent))
                                                  : tr("%1 down").arg(money(input_.downPayment));
        return tr("You can afford a home of up to %1 with %2: %3 a month, within %4.")
            .arg(wholeDollars(a.answer.price), down, money(a.answer.housing), limitText());
    }
    case AffordStatus::BadInput:
        if (!input_.monthlyBudget && input_.annualIncome.value_or(Money()) < Money())
            return tr("The income cannot be negative: enter your gross annual income, or choose a monthly budget.");
        if (!input_.monthlyBudget && input_.annualIncome.value_or(Money()) <= Money())
            return tr("Enter your gross annual income, or choose a monthly budget.");
        if (input_.monthlyBudget && *input_.monthlyBudget <= Money())
            return tr("Enter the monthly budget for housing.");
        return tr("Correct the inputs marked in red to see the highest price.");
    case AffordStatus::DebtsTakeLimit:
    case AffordStatus::NoBudget:
    case AffordStatus::DuesTakeBudget:
    case AffordStatus::NoLoan: {
        QString why = QString::fromStdString(whyNoPriceFits(input_, a, figureText()));
        why[0] = why[0].toUpper();
        return why + QLatin1Char('.');
    }
    case AffordStatus::NothingFits:
        if (a.cashShort)
            return tr("No price fits: the cash to close of the cheapest price with a loan (%1: down payment %2, "
                      "closing costs %3) is more than the savings, %4.")
                .arg(wholeDollars(a.cheapest.price), money(a.cheapest.downPayment), money(a.cheapest.closingCosts),
                     money(*input_.savings));
        [[fallthrough]];
    case AffordStatus::NoFigures:
        return tr("No price fits: %1.").arg(QString::fromStdString(whyNoPriceFits(input_, a, figureText())));
    }
    return {};
}

std::string AffordDocument::csv() const
{
    if (!answer_.ok())
        return {};
    const std::string csv = affordabilityCsv(answer_, input_, hasCashFigures());
    const std::optional<AffordAdjustable> adjustable = adjustableFigures();
    return adjustable ? withAdjustableColumns(csv, qualifyingRate(), *adjustable) : csv;
}

QString AffordDocument::inputsText() const
{
    const AffordInput& in = input_;
    const auto limit = [this](const std::optional<Percent>& l) { return l ? percent(*l) : tr("none"); };
    const QString budget = in.monthlyBudget
                               ? tr("A budget of %1 a month for housing.").arg(money(*in.monthlyBudget))
                               : tr("Gross income %1 a year, other debts %2 a month, housing limit %3, total limit %4.")
                                     .arg(money(in.annualIncome.value_or(Money())), money(in.debts),
                                          limit(in.housingLimit), limit(in.totalLimit));
    const QString down = in.downInPercent ? tr("%1 of the price").arg(percent(in.downPercent)) : money(in.downPayment);
    const QString taxes = in.taxesAsRate ? tr("%1 of the price").arg(percent(in.taxRate)) : money(in.annualTaxes);
    return budget + u' '
           + tr("%1 for %2 years, down payment %3, taxes %4 a year, insurance %5 a year, dues %6 a month, mortgage "
                "insurance %7 of the loan a year above 80 %.")
                 .arg(rate(in.rate))
                 .arg(in.years)
                 .arg(down, taxes, money(in.annualInsurance), money(in.monthlyDues), percent(in.mortgageInsurance))
           + (in.savings ? u' '
                               + tr("Savings %1 for the down payment and closing costs of %2.")
                                     .arg(money(*in.savings), in.closingAsPercent
                                                                  ? tr("%1 of the price").arg(percent(in.closingPercent))
                                                                  : money(in.closingCosts))
                         : QString());
}
