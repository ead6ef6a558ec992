#pragma once

#include "RegionalSettings.h"

#include <cstdint>
#include <string>

// The worksheet as it is saved: its field names are the settings keys.
struct WorksheetValues {
    double SalesPrice = 100000;
    double DownPayment = 20000;
    double ActualLoan = 80000;
    double InterestRate = 6;
    std::int32_t Term = 30;
    double AnnualTaxes = 500;
    double AnnualInsurance = 500;
    double MonthlyPI = 0;
    double MonthlyPITI = 0;
    bool Run = false; // the first-run help topic has been shown

    bool operator==(const WorksheetValues&) const = default;
};

// The eight numeric fields of the worksheet, named as the window's controls.
enum class NumericFieldId {
    edtSalesPrice,
    edtDownPayment,
    edtActualLoan,
    edtInterestRate,
    edtMonthlyPI,
    edtAnnualTaxes,
    edtAnnualInsurance,
    edtMonthlyPITI,
};
enum class TermButtonId { rb15, rb20, rb30 };
enum class SummaryLabelId { lblSummary1, lblSummary2, lblSummary3 };

const char* controlName(NumericFieldId id);
const char* controlName(TermButtonId id);
const char* controlName(SummaryLabelId id);

// What the recalculation needs of the window. value() returns the number as the
// field shows it; setValue() shows a number through the field's display mask.
class WorksheetView {
public:
    virtual ~WorksheetView() = default;
    virtual double value(NumericFieldId field) const = 0;
    virtual void setValue(NumericFieldId field, double value) = 0;
    virtual bool isSelected(TermButtonId button) const = 0;
    virtual void setText(SummaryLabelId label, const std::string& text) = 0;
};

// The worksheet's own steps, from the numbers its fields show: the Actual Loan,
// the P&I of that loan over n months and the PITI of that P&I. Each throws
// MathError where it cannot be computed. Tools that work out the worksheet's
// figures for other prices use these, so their figures are the worksheet's.
double worksheetLoan(double salesPrice, double downPayment);
double worksheetMonthlyPI(double loan, double interestRate, std::int32_t months);
double worksheetMonthlyPITI(double monthlyPI, double annualTaxes, double annualInsurance);

// Recalculates the worksheet from the view's inputs into its outputs and into
// `values`. Throws MathError where a step cannot be computed; the fields set
// before that step keep their new values, the later ones their old.
void Calculate(WorksheetView& view, WorksheetValues& values, const RegionalSettings& regional);
