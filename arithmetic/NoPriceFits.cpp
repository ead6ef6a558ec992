#include "NoPriceFits.h"

std::string whyNoPriceFits(const AffordInput& input, const Affordability& a, const AffordFigureText& text)
{
    switch (a.status) {
    case AffordStatus::DebtsTakeLimit:
        return "your other debts already take " + text.percent(*a.debtsRatio) + " of your income; the total limit is "
               + text.percent(*input.totalLimit);
    case AffordStatus::NoBudget:
        return "a housing limit of " + text.percent(*input.housingLimit) + " leaves nothing for housing";
    case AffordStatus::DuesTakeBudget:
        return "the dues of " + text.money(input.monthlyDues) + " a month already take the whole budget of "
               + text.money(a.budget);
    case AffordStatus::NoLoan:
        return "the down payment of " + text.money(input.downPayment) + " pays for any price up to "
               + text.price(kMaxAffordPrice) + " without a loan";
    case AffordStatus::NothingFits:
        return "even a home of " + text.price(a.cheapest.price) + " costs " + text.money(a.cheapest.housing)
               + " a month, more than the budget of " + text.money(a.budget);
    case AffordStatus::NoFigures:
        return "the payment cannot be worked out at this rate";
    case AffordStatus::Ok:
    case AffordStatus::BadInput:
        break;
    }
    return {};
}
