#include "CompareBook.h"

#include "ScheduleBook.h"

#include <functional>

Book comparisonBook(const std::vector<std::string>& names, const OfferComparisonInput& input,
                    const OfferComparison& comparison)
{
    const std::size_t count = std::min(input.offers.size(), comparison.offers.size());
    // A row with a caption and one cell for each offer.
    const auto across = [count](const std::string& caption, const std::function<BookCell(std::size_t)>& cell) {
        BookRow row{BookCell::of(caption)};
        for (std::size_t k = 0; k < count; ++k)
            row.push_back(cell(k));
        return row;
    };
    const auto offer = [&](std::size_t k) -> const LoanOffer& { return input.offers[k]; };
    const auto figures = [&](std::size_t k) -> const OfferFigures& { return comparison.offers[k]; };
    const auto money = [&](Cents OfferFigures::*member) {
        return [&, member](std::size_t k) { return BookCell::of(figures(k).*member); };
    };

    Book book;
    book.sheet = "Comparison";
    book.title = "Compare Loan Offers";
    book.inputs = {
        across("Offer", [](std::size_t k) { return BookCell::count(std::int64_t(k) + 1); }),
        across("Name", [&](std::size_t k) { return BookCell::of(k < names.size() ? names[k] : std::string()); }),
        across("Loan amount", [&](std::size_t k) { return BookCell::of(offer(k).loan); }),
        across("Rate (% a year)", [&](std::size_t k) { return BookCell::of(offer(k).rate); }),
        across("Term (years)", [&](std::size_t k) { return BookCell::count(offer(k).years); }),
        across("Points (% of the loan)", [&](std::size_t k) { return BookCell::of(offer(k).points); }),
        across("Lender fees", [&](std::size_t k) { return BookCell::of(offer(k).fees); }),
        across("Loan program",
               [&](std::size_t k) {
                   return BookCell::of(programTitle(offer(k).program.value_or(LoanProgram::Conventional)));
               }),
        // A program's offer has its own premiums: no rate of its own to show.
        across("Mortgage insurance (% a year)",
               [&](std::size_t k) {
                   const LoanOffer& o = offer(k);
                   return o.program ? BookCell{} : BookCell::of(o.mortgageInsurance);
               }),
        across("Interest compounded", [&](std::size_t k) { return BookCell::of(compoundingCaption(offer(k).compounding)); }),
        {BookCell::of("Home value"), BookCell::of(input.homeValue)},
        {BookCell::of("Years kept"), BookCell::count(input.yearsKept)},
    };

    const std::string years = input.yearsKept == 1 ? "1 year" : std::to_string(input.yearsKept) + " years";
    book.columns = {"Figure"};
    for (std::size_t k = 0; k < count; ++k)
        book.columns.push_back(k < names.size() ? names[k] : std::string());
    book.rows = {
        across("Monthly payment with mortgage insurance",
               [&](std::size_t k) {
                   const OfferFigures& f = figures(k);
                   return BookCell::of(f.payment + (f.premiums > 0 ? f.premium : Money()));
               }),
        across("APR", [&](std::size_t k) { return BookCell::of(figures(k).apr); }),
        across("Cost in " + years, money(&OfferFigures::costAtHorizon)),
        across("Paid in " + years, money(&OfferFigures::paidAtHorizon)),
        // In months; the base offer has none, an offer that never breaks even
        // says so, and one with the base's upfront cost has nothing to pay back.
        across("Break-even",
               [&](std::size_t k) {
                   const OfferFigures& f = figures(k);
                   if (f.isBase)
                       return BookCell::of("base: lowest upfront cost");
                   if (comparison.base >= 0 && f.upfrontCost == figures(std::size_t(comparison.base)).upfrontCost)
                       return BookCell::of(!f.breakEven        ? std::string("same upfront cost; never at or below")
                                           : *f.breakEven == 1 ? std::string("same upfront cost")
                                                               : "same upfront cost; at or below from month "
                                                                     + std::to_string(*f.breakEven));
                   return f.breakEven ? BookCell::count(*f.breakEven) : BookCell::of("never");
               }),
        across("At or below the base until month",
               [&](std::size_t k) {
                   const std::optional<int>& m = figures(k).aheadUntil;
                   return m ? BookCell::count(*m) : BookCell{};
               }),
        across("Loan, with any financed fee", money(&OfferFigures::loan)),
        across("Fee financed into the loan", money(&OfferFigures::financedFee)),
        across("Amount financed", money(&OfferFigures::amountFinanced)),
        across("Finance charge", money(&OfferFigures::financeCharge)),
        across("Total of payments", money(&OfferFigures::totalOfPayments)),
        across("Total interest percentage",
               [&](std::size_t k) { return BookCell::of(figures(k).totalInterestPercentage); }),
        across("Principal and interest", money(&OfferFigures::payment)),
        across("Mortgage insurance", money(&OfferFigures::premium)),
        across("Mortgage insurance premiums", [&](std::size_t k) { return BookCell::count(figures(k).premiums); }),
        across("Upfront cost (points and fees)", money(&OfferFigures::upfrontCost)),
        across("Cost of the points", money(&OfferFigures::pointsCost)),
        across("Total interest", money(&OfferFigures::totalInterest)),
        across("Principal paid in " + years, money(&OfferFigures::principalAtHorizon)),
    };
    return book;
}
