#include "Worksheet.h"

#include "MathError.h"
#include "MoneyText.h"
#include "Payment.h"

#include <initializer_list>
#include <string_view>

const char* controlName(NumericFieldId id)
{
    switch (id) {
    case NumericFieldId::edtSalesPrice: return "edtSalesPrice";
    case NumericFieldId::edtDownPayment: return "edtDownPayment";
    case NumericFieldId::edtActualLoan: return "edtActualLoan";
    case NumericFieldId::edtInterestRate: return "edtInterestRate";
    case NumericFieldId::edtMonthlyPI: return "edtMonthlyPI";
    case NumericFieldId::edtAnnualTaxes: return "edtAnnualTaxes";
    case NumericFieldId::edtAnnualInsurance: return "edtAnnualInsurance";
    case NumericFieldId::edtMonthlyPITI: return "edtMonthlyPITI";
    }
    return "";
}

const char* controlName(TermButtonId id)
{
    switch (id) {
    case TermButtonId::rb15: return "rb15";
    case TermButtonId::rb20: return "rb20";
    case TermButtonId::rb30: return "rb30";
    }
    return "";
}

const char* controlName(SummaryLabelId id)
{
    switch (id) {
    case SummaryLabelId::lblSummary1: return "lblSummary1";
    case SummaryLabelId::lblSummary2: return "lblSummary2";
    case SummaryLabelId::lblSummary3: return "lblSummary3";
    }
    return "";
}

namespace {

// The pieces of a summary line in one string, built without temporaries.
std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::size_t length = 0;
    for (const std::string_view piece : pieces)
        length += piece.size();
    std::string line;
    line.reserve(length);
    for (const std::string_view piece : pieces)
        line += piece;
    return line;
}

// Rounds an extended result to double, raising a MathError for any invalid
// operation, division by zero or overflow since the last check.
double checked(long double x)
{
    const double rounded = static_cast<double>(x);
    throwOnMathFlags();
    return rounded;
}

} // namespace

double worksheetLoan(double salesPrice, double downPayment)
{
    clearMathFlags();
    return checked(static_cast<long double>(salesPrice) - downPayment);
}

double worksheetMonthlyPI(double loan, double interestRate, std::int32_t months)
{
    return CalcPayment(loan, interestRate, months, kMonthlyPeriodCode);
}

double worksheetMonthlyPITI(double monthlyPI, double annualTaxes, double annualInsurance)
{
    clearMathFlags();
    const double monthlyTaxes = annualTaxes / 12;
    const double monthlyInsurance = annualInsurance / 12;
    return checked(static_cast<long double>(monthlyPI) + monthlyTaxes + monthlyInsurance);
}

void Calculate(WorksheetView& view, WorksheetValues& values, const RegionalSettings& regional)
{
    using F = NumericFieldId;
    // The view's code (a window's text and layout) may leave flags raised that
    // are none of the calculation's: they are cleared right before each step.
    values.SalesPrice = view.value(F::edtSalesPrice);
    values.DownPayment = view.value(F::edtDownPayment);
    values.InterestRate = view.value(F::edtInterestRate);

    if (view.isSelected(TermButtonId::rb15))
        values.Term = 15;
    else if (view.isSelected(TermButtonId::rb20))
        values.Term = 20;
    else if (view.isSelected(TermButtonId::rb30))
        values.Term = 30;

    const double loan = worksheetLoan(values.SalesPrice, values.DownPayment);
    view.setValue(F::edtActualLoan, loan);
    values.ActualLoan = loan;

    // A term loaded from a file can be any 32-bit number: wrap, never overflow.
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(values.Term) * 12u);

    const double pi = worksheetMonthlyPI(loan, view.value(F::edtInterestRate), n);
    view.setValue(F::edtMonthlyPI, pi);
    values.MonthlyPI = pi;

    const double annualTaxes = view.value(F::edtAnnualTaxes);
    const double annualInsurance = view.value(F::edtAnnualInsurance);
    clearMathFlags();
    const double monthlyTaxes = annualTaxes / 12;
    values.AnnualTaxes = annualTaxes;
    const double monthlyInsurance = annualInsurance / 12;
    values.AnnualInsurance = annualInsurance;

    const double piti = worksheetMonthlyPITI(pi, values.AnnualTaxes, values.AnnualInsurance);
    view.setValue(F::edtMonthlyPITI, piti);
    values.MonthlyPITI = piti;

    clearMathFlags();
    const double totalPaid = checked(static_cast<long double>(n) * pi);
    const double totalInterest = checked(static_cast<long double>(totalPaid) - loan);
    const double totalTaxes = checked(static_cast<long double>(n) * monthlyTaxes);
    const double totalInsurance = checked(static_cast<long double>(n) * monthlyInsurance);
    const double totalCost = checked(static_cast<long double>(totalPaid) + totalTaxes + totalInsurance);

    view.setText(SummaryLabelId::lblSummary1,
                 joined({"During the ", std::to_string(values.Term),
                         " years of your mortgage loan you will pay a total of"}));
    view.setText(SummaryLabelId::lblSummary2,
                 joined({cur(totalInterest, regional), " in interest, ", cur(totalTaxes, regional),
                         " in taxes and ", cur(totalInsurance, regional), " in"}));
    view.setText(SummaryLabelId::lblSummary3,
                 joined({"insurance premiums, for a total cost of ", cur(totalCost, regional)}));
}
