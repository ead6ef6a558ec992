#include "AffordFields.h"

#include <QtGlobal>

#include <array>

namespace {

using enum AffordInputId;

#define CAPTION(text) QT_TRANSLATE_NOOP("AffordWindow", text)

constexpr std::array<AffordField, kAffordInputs> kFields{{
    {IncomeInput, "Income", "edtIncome", CAPTION("Gross &annual income (before tax):"),
     CAPTION("Gross annual income, before tax"), kMoneyMask, 0, false, IncomeInput},
    {DebtsInput, "Debts", "edtDebts", CAPTION("Other debts a m&onth:"), CAPTION("Other debts, payments a month"), kMoneyMask, 0,
     false, DebtsInput},
    {BudgetInput, "Budget", "edtBudget", CAPTION("Housing b&udget a month:"), CAPTION("Housing budget a month"), kMoneyMask, 0,
     false, BudgetInput},
    {HousingLimitInput, "HousingLimit", "edtHousingLimit", CAPTION("&Housing limit (%):"),
     CAPTION("Housing limit, percent of gross monthly income"), kPointsMask, 28'000, false, HousingLimitInput},
    {TotalLimitInput, "TotalLimit", "edtTotalLimit", CAPTION("&Total limit (%):"),
     CAPTION("Total limit with other debts, percent of gross monthly income"), kPointsMask, 36'000, false,
     TotalLimitInput},
    {RateInput, "Rate", "edtAffordRate", CAPTION("&Rate (% a year):"), CAPTION("Interest rate, percent a year"), kRateMask, 0,
     true, RateInput},
    {YearsInput, "Years", "edtAffordYears", CAPTION("Ter&m (years):"), CAPTION("Term in years, 1 to 50"), kYearsMask, 0, true,
     YearsInput},
    {DownInput, "Down", "edtAffordDown", CAPTION("Do&wn payment:"), CAPTION("Down payment"), kMoneyMask, 0, true, DownInput},
    {DownPercentInput, "DownPercent", "edtAffordDownPercent", CAPTION("Do&wn payment:"), CAPTION("Down payment, percent of the price"),
     kPointsMask, 20'000, false, DownInput},
    {TaxesInput, "Taxes", "edtAffordTaxes", CAPTION("Property ta&xes a year:"), CAPTION("Property taxes a year"), kMoneyMask, 0,
     true, TaxesInput},
    {TaxRateInput, "TaxRate", "edtAffordTaxRate", CAPTION("Property ta&xes a year:"),
     CAPTION("Property taxes, percent of the price a year"), kPointsMask, 1'000, false, TaxesInput},
    {InsuranceInput, "Insurance", "edtAffordInsurance", CAPTION("Home i&nsurance a year:"), CAPTION("Home insurance a year"),
     kMoneyMask, 0, true, InsuranceInput},
    {DuesInput, nullptr, "edtDues", CAPTION("HOA or condo due&s a month:"), CAPTION("HOA or condo dues a month"), kMoneyMask, 0,
     false, DuesInput},
    {InsurancePercentInput, nullptr, "edtMortgageInsurance", CAPTION("Mort&gage insurance (% a year):"),
     CAPTION("Mortgage insurance, percent of the loan a year"), kPointsMask, 0, false, InsurancePercentInput},
    {HeatingInput, "Heating", "edtHeating", CAPTION("Heating a month (&your lender's figure):"), CAPTION("Heating a month"),
     kMoneyMask, 0, false, HeatingInput},
    {SavingsInput, "Savings", "edtSavings", CAPTION("Savings for the down payment and closing:"),
     CAPTION("Savings for the down payment and closing"), kMoneyMask, 0, false, SavingsInput},
    {ClosingInput, nullptr, "edtClosingCosts", CAPTION("Closing costs, with points:"), CAPTION("Closing costs"), kMoneyMask,
     0, false, ClosingInput},
    {ClosingPercentInput, "ClosingPercent", "edtClosingPercent", CAPTION("Closing costs, with points:"),
     CAPTION("Closing costs, percent of the price"), kPointsMask, 0, false, ClosingInput},
}};

#undef CAPTION

// Each entry in its input's place.
constexpr bool inOrder()
{
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i].input != AffordInputId(i))
            return false;
    return true;
}
static_assert(inOrder());

} // namespace

const AffordField& affordField(AffordInputId input)
{
    return kFields[std::size_t(input)];
}

AffordInputId percentOfPrice(AffordInputId amount)
{
    for (const AffordField& field : kFields)
        if (field.amount == amount && field.input != amount)
            return field.input;
    Q_ASSERT(false); // an amount with no percent of the price
    return amount;
}
