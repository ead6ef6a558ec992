#include "CanadianAfford.h"

#include "AffordDocument.h"

CanadianAfford::CanadianAfford(const AffordDocument& formats, QObject* parent)
    : FigureTable(parent), formats_(formats)
{
    // The figures stay when only their spelling changes.
    connect(&formats_, &AffordDocument::changed, this, &CanadianAfford::rebuild);
}

void CanadianAfford::setInput(const CanadianAffordInput& input)
{
    if (computed_ && input == input_)
        return;
    input_ = input;
    answer_ = canadianAffordability(input_);
    computed_ = true;
    rebuild();
}

QString CanadianAfford::limitName() const
{
    switch (answer_.limit) {
    case CanadianLimit::Gds:
        return tr("GDS");
    case CanadianLimit::Tds:
        return tr("TDS");
    case CanadianLimit::MinimumDown:
        return tr("Minimum down payment");
    case CanadianLimit::PriceCap:
        return tr("Insured price below %1").arg(formats_.wholeDollars(kInsuredPriceCap));
    case CanadianLimit::InsuredYears:
        return tr("Insured amortization of at most %1 years").arg(kMaxInsuredYears);
    }
    return {};
}

// The end of the Ok sentence: what stops the price.
QString CanadianAfford::limitClause() const
{
    const auto& d = formats_;
    switch (answer_.limit) {
    case CanadianLimit::Gds:
    case CanadianLimit::Tds:
        return tr("%1 binds at the qualifying rate of %2.").arg(limitName(), d.rate(answer_.qualifyingRate));
    case CanadianLimit::MinimumDown:
        return tr("the minimum down payment stops the price there (5 % of the first %1 and 10 % of the rest), "
                  "not GDS or TDS.")
            .arg(d.wholeDollars(500'000));
    case CanadianLimit::PriceCap:
        return tr("with less than 20 % down the price must stay below %1 to be insured, not GDS or TDS.")
            .arg(d.wholeDollars(kInsuredPriceCap));
    case CanadianLimit::InsuredYears:
        return tr("a dollar more would need default insurance, which runs at most %1 years, not GDS or TDS.")
            .arg(kMaxInsuredYears);
    }
    return {};
}

void CanadianAfford::rebuild()
{
    beginResetModel();
    rows_.clear();
    const CanadianAffordability& a = answer_;
    if (a.ok()) {
        const CanadianPriceFigures& f = a.answer;
        const auto add = [&](const QString& figure, const QString& amount, bool total = false) {
            rows_.append({figure, amount, total});
        };
        const auto& d = formats_;
        add(tr("Highest price"), d.money(priceInCents(f.price)), true);
        add(tr("Down payment (the minimum: %1)").arg(d.money(f.minimumDown)), d.money(f.downPayment));
        add(f.premiumRate > Percent() ? tr("Default insurance premium (%1 of the loan), added to it")
                                            .arg(d.percent(f.premiumRate))
                                      : tr("Default insurance premium (20 % down or more: none)"),
            d.money(f.premium));
        add(tr("Loan"), d.money(f.loan));
        add(tr("Payment at your rate of %1").arg(d.rate(input_.rate)), d.money(f.payment), true);
        add(tr("Principal and interest at the qualifying rate of %1").arg(d.rate(a.qualifyingRate)),
            d.money(f.qualifyingPayment));
        add(tr("Property taxes a month"), d.money(f.monthlyTaxes));
        add(tr("Heating"), d.money(f.heating));
        add(tr("Half the condo fees"), d.money(f.condoShare));
        add(tr("GDS costs"), d.money(f.gdsCosts), true);
        if (a.gdsLimit)
            add(tr("GDS limit (%1)").arg(d.percent(*input_.gdsLimit)), d.money(*a.gdsLimit));
        if (a.tdsLimit)
            add(tr("TDS limit (%1) less other debts").arg(d.percent(*input_.tdsLimit)), d.money(*a.tdsLimit));
        add(tr("GDS ratio"), d.ratio(a.gdsRatio));
        add(tr("TDS ratio, with other debts"), d.ratio(a.tdsRatio));
        add(tr("Binding limit"), limitName(), true);
        const bool nextLends = a.nextDollar && a.nextDollar->refusal == PriceRefusal::None;
        // One unit of the user's currency more in price ("$1.00", "1,00 $"), a month.
        add(tr("%1 more in price would need a month").arg(d.money(Cents(100))),
            nextLends ? d.money(a.nextDollar->gdsCosts)
            : a.nextDollar ? tr("(cannot be lent on: see the binding limit)")
                           : tr("(the highest price the worksheet takes)"));
    }
    endResetModel();
}

QString CanadianAfford::sentence() const
{
    const CanadianAffordability& a = answer_;
    const auto& d = formats_;
    const CanadianPriceFigures& c = a.cheapest;
    switch (a.status) {
    case CanadianStatus::Ok: {
        const QString down = input_.downInPercent ? tr("%1 down").arg(d.percent(input_.downPercent))
                                                  : tr("%1 down").arg(d.money(input_.downPayment));
        QString sentence = tr("You qualify for a home of up to %1 with %2: %3 a month at your rate; %4")
                               .arg(d.wholeDollars(a.answer.price), down, d.money(a.answer.payment), limitClause());
        // Insurers allow an amortization beyond 25 years only to some buyers (canada.md's sources).
        if (a.answer.premium > Money() && input_.years > kSurchargeAfterYears)
            sentence += QLatin1Char(' ')
                        + tr("An insured loan over more than %1 years is open only to a first-time buyer or for a new "
                             "build, at a premium 0.20 % higher; otherwise it runs at most %1 years.")
                              .arg(kSurchargeAfterYears);
        return sentence;
    }
    case CanadianStatus::BadInput:
        if (input_.annualIncome <= Money())
            return tr("Enter your gross annual income.");
        return tr("Correct the inputs marked in red to see the highest price.");
    case CanadianStatus::DebtsTakeLimit:
        return tr("Your other debts already take %1 of your income; the TDS limit is %2.")
            .arg(d.ratio(a.debtsRatio), d.percent(*input_.tdsLimit));
    case CanadianStatus::NoBudget:
        return tr("A GDS limit of %1 leaves nothing for housing.").arg(d.percent(*input_.gdsLimit));
    case CanadianStatus::CostsTakeBudget:
        return tr("Heating and half the condo fees already take the whole limit of %1.").arg(d.money(a.budget));
    case CanadianStatus::NoLoan:
        return tr("The down payment of %1 pays for any price up to %2 without a loan.")
            .arg(d.money(input_.downPayment), d.wholeDollars(kMaxAffordPrice));
    case CanadianStatus::Refused:
        switch (c.refusal) {
        case PriceRefusal::DownBelowMinimum:
            if (input_.downInPercent)
                return tr("No price fits: %1 down is below the minimum down payment (5 % of the first %2 and 10 % "
                          "of the rest).")
                    .arg(d.percent(input_.downPercent), d.wholeDollars(500'000));
            return tr("No price fits: %1 down on a home of %2 is less than the minimum of %3 (5 % of the first %4 "
                      "and 10 % of the rest).")
                .arg(d.money(c.downPayment), d.wholeDollars(c.price), d.money(c.minimumDown), d.wholeDollars(500'000));
        case PriceRefusal::UninsurablePrice:
            return tr("No price fits: a home of %1 or more cannot be insured and needs 20 % down.")
                .arg(d.wholeDollars(kInsuredPriceCap));
        case PriceRefusal::UninsurableYears:
            return tr("No price fits: with less than 20 % down the loan must be insured, over at most %1 years.")
                .arg(kMaxInsuredYears);
        case PriceRefusal::None:
            break;
        }
        break;
    case CanadianStatus::NothingFits:
        return tr("No price fits: even a home of %1 needs %2 a month at the qualifying rate, more than the limit of "
                  "%3.")
            .arg(d.wholeDollars(c.price), d.money(c.gdsCosts), d.money(a.budget));
    case CanadianStatus::NoFigures:
        return tr("No price fits: the payment cannot be worked out at this rate.");
    }
    return {};
}

QString CanadianAfford::inputsText() const
{
    const CanadianAffordInput& in = input_;
    const auto& d = formats_;
    const auto limit = [&](const std::optional<Percent>& l) { return l ? d.percent(*l) : tr("none"); };
    const QString down = in.downInPercent ? tr("%1 of the price").arg(d.percent(in.downPercent))
                                          : d.money(in.downPayment);
    const QString taxes = in.taxesAsRate ? tr("%1 of the price").arg(d.percent(in.taxRate)) : d.money(in.annualTaxes);
    return tr("Canadian rules: gross income %1 a year, other debts %2 a month, GDS limit %3, TDS limit %4; %5 for %6 "
              "years, down payment %7, taxes %8 a year, heating %9 a month, condo fees %10 a month.")
        .arg(d.money(in.annualIncome), d.money(in.debts), limit(in.gdsLimit), limit(in.tdsLimit), d.rate(in.rate))
        .arg(in.years)
        .arg(down, taxes, d.money(in.heating), d.money(in.condoFees));
}

std::string CanadianAfford::csv() const
{
    return answer_.ok() ? canadianAffordabilityCsv(answer_) : std::string();
}
