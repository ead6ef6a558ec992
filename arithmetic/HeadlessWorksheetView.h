#pragma once

#include "DisplayMask.h"
#include "Worksheet.h"

#include <array>
#include <string>

// A worksheet view without a window: each field keeps the text a masked entry
// field would show, so values read back exactly as on screen.
class HeadlessWorksheetView : public WorksheetView {
public:
    explicit HeadlessWorksheetView(MaskSeparators separators = {});

    double value(NumericFieldId field) const override;
    void setValue(NumericFieldId field, double value) override;
    bool isSelected(TermButtonId button) const override;
    void setText(SummaryLabelId label, const std::string& text) override;

    const std::string& text(NumericFieldId field) const;
    const std::string& text(SummaryLabelId label) const;
    void select(TermButtonId button); // selects one button, clearing the others
    void clearTermSelection();

private:
    MaskSeparators separators_;
    std::array<std::string, 8> fieldTexts_;
    std::array<double, 8> fieldValues_{}; // each parsed from its text when set
    std::array<std::string, 3> summaryTexts_;
    std::array<bool, 3> selected_{false, false, true};
};

// The display mask a worksheet field uses: the rate field's, or money.
const DisplayMask& maskOf(NumericFieldId field);

// Recalculates `values` as the window does when it shows them: each value put
// into its field, the term's button (30 years for any other term), then
// Calculate. Throws MathError where a step cannot be computed; the values
// worked out before it are new, the later ones as they were.
void recalculateAsShown(WorksheetValues& values, const RegionalSettings& regional);
