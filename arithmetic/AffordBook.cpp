#include "AffordBook.h"

Book affordabilityBook(const AffordInput& input, const Affordability& a)
{
    const auto row = [](const char* caption, BookCell value) { return BookRow{BookCell::of(caption), std::move(value)}; };
    const auto limit = [](const std::optional<Percent>& p) { return p ? BookCell::of(*p) : BookCell::of("none"); };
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
    book.inputs.push_back(row("Rate (% a year)", BookCell::of(input.rate)));
    book.inputs.push_back(row("Term (years)", BookCell::count(input.years)));
    book.inputs.push_back(input.downInPercent ? row("Down payment (% of the price)", BookCell::of(input.downPercent))
                                              : row("Down payment", BookCell::of(input.downPayment)));
    book.inputs.push_back(input.taxesAsRate ? row("Taxes (% of the price a year)", BookCell::of(input.taxRate))
                                            : row("Annual taxes", BookCell::of(input.annualTaxes)));
    book.inputs.push_back(row("Annual insurance", BookCell::of(input.annualInsurance)));
    book.inputs.push_back(row("HOA or condo dues a month", BookCell::of(input.monthlyDues)));
    book.inputs.push_back(row("Mortgage insurance (% a year)", BookCell::of(input.mortgageInsurance)));

    const PriceFigures& f = a.answer;
    book.columns = {"Figure", "Amount"};
    book.rows = {
        row("Highest price", BookCell::of(priceInCents(f.price))),
        row("Down payment", BookCell::of(f.downPayment)),
        row("Loan", BookCell::of(f.loan)),
        row("Principal and interest", BookCell::of(f.payment)),
        row("Taxes and insurance", BookCell::of(f.taxesAndInsurance)),
        row("Mortgage insurance", BookCell::of(f.mortgageInsurance)),
        row("HOA or condo dues", BookCell::of(f.dues)),
        row("Total housing payment", BookCell::of(f.housing)),
        row("Budget", BookCell::of(a.budget)),
        row("Budget set by", BookCell::of(a.binding == AffordBinding::Housing ? "your housing limit"
                                          : a.binding == AffordBinding::Total ? "your total limit"
                                                                              : "your budget")),
    };
    if (a.housingRatio)
        book.rows.push_back(row("Housing ratio (of gross monthly income)", BookCell::of(*a.housingRatio)));
    if (a.totalRatio)
        book.rows.push_back(row("Total ratio, with other debts", BookCell::of(*a.totalRatio)));
    book.rows.push_back(row("One dollar more would cost a month",
                            a.nextDollar ? BookCell::of(a.nextDollar->housing)
                                         : BookCell::of("(the highest price the worksheet takes)")));
    return book;
}
