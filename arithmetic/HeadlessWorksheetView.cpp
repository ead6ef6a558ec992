#include "HeadlessWorksheetView.h"

const DisplayMask& maskOf(NumericFieldId field)
{
    return field == NumericFieldId::edtInterestRate ? kRateMask : kMoneyMask;
}

namespace {
template <typename Id>
std::size_t at(Id id)
{
    return static_cast<std::size_t>(id);
}
} // namespace

HeadlessWorksheetView::HeadlessWorksheetView(MaskSeparators separators)
    : separators_(separators.normalised())
{
    for (std::size_t i = 0; i < fieldTexts_.size(); ++i) {
        const auto field = static_cast<NumericFieldId>(i);
        setValue(field, 0.0);
    }
}

double HeadlessWorksheetView::value(NumericFieldId field) const
{
    return fieldValues_[at(field)];
}

void HeadlessWorksheetView::setValue(NumericFieldId field, double value)
{
    std::string& text = fieldTexts_[at(field)];
    text = formatMasked(value, maskOf(field), separators_);
    fieldValues_[at(field)] = parseMasked(text, separators_);
}

bool HeadlessWorksheetView::isSelected(TermButtonId button) const
{
    return selected_[at(button)];
}

void HeadlessWorksheetView::setText(SummaryLabelId label, const std::string& text)
{
    summaryTexts_[at(label)] = text;
}

const std::string& HeadlessWorksheetView::text(NumericFieldId field) const
{
    return fieldTexts_[at(field)];
}

const std::string& HeadlessWorksheetView::text(SummaryLabelId label) const
{
    return summaryTexts_[at(label)];
}

void HeadlessWorksheetView::select(TermButtonId button)
{
    selected_ = {false, false, false};
    selected_[at(button)] = true;
}

void recalculateAsShown(WorksheetValues& values, const RegionalSettings& regional)
{
    HeadlessWorksheetView view;
    using F = NumericFieldId;
    view.setValue(F::edtSalesPrice, values.SalesPrice);
    view.setValue(F::edtDownPayment, values.DownPayment);
    view.setValue(F::edtActualLoan, values.ActualLoan);
    view.setValue(F::edtInterestRate, values.InterestRate);
    view.setValue(F::edtAnnualTaxes, values.AnnualTaxes);
    view.setValue(F::edtAnnualInsurance, values.AnnualInsurance);
    view.setValue(F::edtMonthlyPI, values.MonthlyPI);
    view.setValue(F::edtMonthlyPITI, values.MonthlyPITI);
    view.select(values.Term == 15 ? TermButtonId::rb15 : values.Term == 20 ? TermButtonId::rb20 : TermButtonId::rb30);
    Calculate(view, values, regional);
}

void HeadlessWorksheetView::clearTermSelection()
{
    selected_ = {false, false, false};
}
