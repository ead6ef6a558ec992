#include "AffordBook.h"

#include "ScheduleBook.h"

namespace {

BookRow row(const char* caption, BookCell value)
{
    return BookRow{BookCell::of(caption), std::move(value)};
}

BookCell limit(const std::optional<Percent>& p)
{
    return p ? BookCell::of(*p) : BookCell::of("none");
}

} // namespace

Book affordabilityBook(const AffordInput& input, const Affordability& a,
                       const std::optional<AffordAdjustable>& adjustable)
{
    Book book;
    book.sheet = "Afford";
    book.title = "How Much Can I Afford?";
    if (input.monthlyBudget) {
        book.inputs.push_back(row("Monthly budget for housing", BookCell::of(*input.monthlyBudget)));
    } else {
        book.inputs.push_back(row("Gross annual income", BookCell::of(input.annualIncome.value_or(Money()))));
        book.inputs.push_back(row("Other debts a month", BookCell::of(input.debts)));
        book.inputs.push_back(row("Housing limit (%)", limit(input.housingLimit)));
        book.inputs.push_back(row("Total limit (%)", limit(input.totalLimit)));
    }
    book.inputs.push_back(row("Rate (% a year)", BookCell::of(adjustable ? adjustable->start : input.rate)));
    if (adjustable) {
        book.inputs.push_back(row("Adjustable rate (F/A:margin:caps)", BookCell::of(adjustable->terms)));
        book.inputs.push_back(row("Index today (%)", BookCell::of(adjustable->index)));
        book.inputs.push_back(row("Qualifying rate (% a year)", BookCell::of(input.rate)));
    }
    book.inputs.push_back(row("Interest compounded", BookCell::of(compoundingCaption(input.compounding))));
    book.inputs.push_back(row("Term (years)", BookCell::count(input.years)));
    book.inputs.push_back(input.downInPercent ? row("Down payment (% of the price)", BookCell::of(input.downPercent))
                                              : row("Down payment", BookCell::of(input.downPayment)));
    book.inputs.push_back(input.taxesAsRate ? row("Taxes (% of the price a year)", BookCell::of(input.taxRate))
                                            : row("Annual taxes", BookCell::of(input.annualTaxes)));
    book.inputs.push_back(row("Annual insurance", BookCell::of(input.annualInsurance)));
    book.inputs.push_back(row("HOA or condo dues a month", BookCell::of(input.monthlyDues)));
    book.inputs.push_back(row("Loan program", BookCell::of(programTitle(input.program))));
    if (input.program == LoanProgram::Conventional)
        book.inputs.push_back(row("Mortgage insurance (% a year)", BookCell::of(input.mortgageInsurance)));
    if (input.savings) {
        book.inputs.push_back(row("Savings for the cash to close", BookCell::of(*input.savings)));
        book.inputs.push_back(input.closingAsPercent
                                  ? row("Closing costs (% of the price)", BookCell::of(input.closingPercent))
                                  : row("Closing costs", BookCell::of(input.closingCosts)));
    }

    const PriceFigures& f = a.answer;
    book.columns = {"Figure", "Amount"};
    book.rows = {
        row("Highest price", BookCell::of(priceInCents(f.price))),
        row("Down payment", BookCell::of(f.downPayment)),
        row("Loan", BookCell::of(f.loan)),
        row(adjustable ? "Principal and interest at the qualifying rate" : "Principal and interest",
            BookCell::of(f.payment)),
        row("Taxes and insurance", BookCell::of(f.taxesAndInsurance)),
        row("Mortgage insurance", BookCell::of(f.mortgageInsurance)),
        row("HOA or condo dues", BookCell::of(f.dues)),
        row("Total housing payment", BookCell::of(f.housing)),
        row("Budget", BookCell::of(a.budget)),
        row("Budget set by", BookCell::of(a.binding == AffordBinding::Housing ? "your housing limit"
                                          : a.binding == AffordBinding::Total ? "your total limit"
                                                                              : "your budget")),
    };
    if (adjustable)
        book.rows.insert(book.rows.begin() + 4,
                         row("Principal and interest at the start rate", BookCell::of(adjustable->startPayment)));
    if (a.housingRatio)
        book.rows.push_back(row("Housing ratio (of gross monthly income)", BookCell::of(*a.housingRatio)));
    if (a.totalRatio)
        book.rows.push_back(row("Total ratio, with other debts", BookCell::of(*a.totalRatio)));
    book.rows.push_back(row("One dollar more would cost a month",
                            a.nextDollar ? BookCell::of(a.nextDollar->housing)
                                         : BookCell::of("(the highest price the worksheet takes)")));
    // The program's fee and the cash to close, as the CSV adds them.
    if (input.program != LoanProgram::Conventional || input.savings) {
        book.rows.push_back(row("Fee financed into the loan", BookCell::of(f.financedFee)));
        book.rows.push_back(row("Closing costs", BookCell::of(f.closingCosts)));
        book.rows.push_back(row("Cash to close", BookCell::of(f.cashToClose)));
        book.rows.push_back(row("Price set by", BookCell::of(limitName(a, input))));
    }
    return book;
}

Book canadianAffordabilityBook(const CanadianAffordInput& input, const CanadianAffordability& a)
{
    Book book;
    book.sheet = "Afford";
    book.title = "How Much Can I Afford? Canada: CMHC insured, stress test";
    book.inputs = {
        row("Gross annual income", BookCell::of(input.annualIncome)),
        row("Other debts a month", BookCell::of(input.debts)),
        row("GDS limit (%)", limit(input.gdsLimit)),
        row("TDS limit (%)", limit(input.tdsLimit)),
        row("Rate (% a year)", BookCell::of(input.rate)),
        row("Interest compounded", BookCell::of(compoundingCaption(input.compounding))),
        row("Amortization (years)", BookCell::count(input.years)),
        input.downInPercent ? row("Down payment (% of the price)", BookCell::of(input.downPercent))
                            : row("Down payment", BookCell::of(input.downPayment)),
        input.taxesAsRate ? row("Taxes (% of the price a year)", BookCell::of(input.taxRate))
                          : row("Annual taxes", BookCell::of(input.annualTaxes)),
        row("Heating a month", BookCell::of(input.heating)),
        row("Condo fees a month", BookCell::of(input.condoFees)),
        row("Qualifying rate (% a year)", BookCell::of(a.qualifyingRate)),
    };

    const CanadianPriceFigures& f = a.answer;
    const bool nextLends = a.nextDollar && a.nextDollar->refusal == PriceRefusal::None;
    book.columns = {"Figure", "Amount"};
    book.rows = {
        row("Highest price", BookCell::of(priceInCents(f.price))),
        row("Down payment", BookCell::of(f.downPayment)),
        row("Minimum down payment", BookCell::of(f.minimumDown)),
        row("Default insurance premium, added to the loan", BookCell::of(f.premium)),
        row("Premium (% of the loan)", BookCell::of(f.premiumRate)),
        row("Loan", BookCell::of(f.loan)),
        row("Payment at your rate", BookCell::of(f.payment)),
        row("Principal and interest at the qualifying rate", BookCell::of(f.qualifyingPayment)),
        row("Property taxes a month", BookCell::of(f.monthlyTaxes)),
        row("Heating", BookCell::of(f.heating)),
        row("Property taxes and heating", BookCell::of(f.monthlyTaxes + f.heating)),
        row("Mortgage insurance a month", BookCell::of(Money())),
        row("Half the condo fees", BookCell::of(f.condoShare)),
        row("GDS costs", BookCell::of(f.gdsCosts)),
        row("Budget", BookCell::of(a.budget)),
        row("Binding limit", BookCell::of(canadianLimitName(a.limit))),
        row("GDS ratio", BookCell::of(a.gdsRatio)),
        row("TDS ratio, with other debts", BookCell::of(a.tdsRatio)),
        row("One dollar more in price would need a month",
            nextLends    ? BookCell::of(a.nextDollar->gdsCosts)
            : a.nextDollar ? BookCell::of("(cannot be lent on: see the binding limit)")
                           : BookCell::of("(the highest price the worksheet takes)")),
    };
    if (a.gdsLimit)
        book.rows.insert(book.rows.end() - 4, row("GDS limit a month", BookCell::of(*a.gdsLimit)));
    if (a.tdsLimit)
        book.rows.insert(book.rows.end() - 4, row("TDS limit a month, less other debts", BookCell::of(*a.tdsLimit)));
    return book;
}
