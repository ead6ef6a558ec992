#pragma once

#include "AffordFields.h"
#include "AffordSettings.h"
#include "DisplayMask.h"
#include "RegionalSettings.h"
#include "Worksheet.h"

#include "ToolWindow.h"

#include <array>
#include <string>
#include <vector>

class AffordChart;
class AffordDocument;
class AffordModel;
class CanadianAfford;
class Beeper;
class NumericField;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

// The "How Much Can I Afford?" window: the highest whole-dollar price a gross
// income under debt-to-income limits, or a monthly budget, carries, with its
// monthly breakdown, the ratios and a picture of the price against the rate.
// Owned by the main window, which feeds it every recalculation: a rate, term,
// down payment, taxes or insurance the user has not changed here follows the
// worksheet. "Use This Price" hands the price back to the worksheet.
class AffordWindow : public ToolWindow {
    Q_OBJECT
public:
    // The help's page on this window.
    static constexpr int kHelpContext = 10300;

    // The inputs, as AffordFields declares them.
    using Input = AffordInputId;
    using enum AffordInputId;

    AffordWindow(const AffordChoices& choices, const MaskSeparators& separators, Beeper& beeper, QWidget* owner);

    // Notes the [Afford] keys that did not read (LoadAffordChoices's list)
    // until the user changes anything here or closes the window.
    void noteUnread(const std::vector<std::string>& keys) override;

    // The worksheet as the main window last worked it out.
    void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional) override;
    // The choices as they stand, for the settings file.
    AffordChoices choices() const;
    // Whether the user has changed anything here since the window was built.
    bool used() const;
    // The choices once the user has changed them: others keep their file as it was.
    std::vector<ProfileEntry> entriesToSave(const ProfileSnapshot& loaded) const override;
    std::vector<ProfileEntry> entriesAsRead(const ProfileSnapshot& loaded) const override;

    const AffordDocument& document() const { return *document_; }
    NumericField* field(Input input) const { return fields_[std::size_t(input)]; }
    QComboBox* presetBox() const { return cmbPreset_; }
    QLabel* sentenceLabel() const { return lblSentence_; }
    QPushButton* usePriceButton() const { return btnUsePrice_; }
    QLabel* usePriceNote() const { return lblUseNote_; }
    AffordModel* model() const { return model_; }
    AffordChart* chart() const { return chart_; }
    // Under "Canada: CMHC insured, stress test", the Canadian answer and its table.
    bool canadian() const;
    const CanadianAfford& canadianAnswer() const { return *canadian_; }
    QTableView* table() const { return table_; }

    bool hasReport() const override;
    QString whyNoReport() const override;
    // The CSV's header and row, tab-separated.
    QString copyText() const override;
    std::string csv() const override;
    Book book() const override;
    const RegionalSettings& moneyFormat() const override;

    void usePrice();
    // The rate, term, down payment, taxes and insurance follow the worksheet again.
    void followWorksheetAgain() override;
    QComboBox* programBox() const { return cmbProgram_; }
    QComboBox* closingKindBox() const { return cmbClosingKind_; }
    // The first line: a value kept from an earlier run, and the action to follow the worksheet.
    QLabel* followLabel() const { return lblFollow_; }
    QPushButton* followButton() const { return btnFollow_; }
    // The whole monthly cost of the answer and what the worksheet's PITI leaves out.
    QLabel* costLabel() const { return lblCost_; }

protected:
    bool drawReport(QPagedPaintDevice& device) const override;
    void showPlan() override;

private:
    NumericField* makeField(Input input);
    QLabel* fieldLabel(Input input);
    double documentValue(Input input) const;
    void fieldEdited(Input input);
    void presetChosen(int index);
    void showChoices();
    void showModes();
    void showDocument();
    void showFollowing();
    QStringList reportSummary() const;

    const MaskSeparators separators_;
    Beeper& beeper_;
    AffordDocument* document_ = nullptr;
    AffordModel* model_ = nullptr;

    std::array<NumericField*, kAffordInputs> fields_{};
    QComboBox* cmbProgram_ = nullptr;
    QLabel* lblFollow_ = nullptr;
    QPushButton* btnFollow_ = nullptr;
    QLabel* lblCost_ = nullptr;
    QRadioButton* rbIncome_ = nullptr;
    QRadioButton* rbBudget_ = nullptr;
    QComboBox* cmbPreset_ = nullptr;
    QCheckBox* chkHousing_ = nullptr;
    QCheckBox* chkTotal_ = nullptr;
    QComboBox* cmbDownKind_ = nullptr;
    QComboBox* cmbTaxKind_ = nullptr;
    QComboBox* cmbClosingKind_ = nullptr;   // the closing costs as an amount or a percent of the price
    // Their letters go to whichever of the two fields is shown.
    QLabel* lblDown_ = nullptr;
    QLabel* lblTaxes_ = nullptr;
    QLabel* lblClosing_ = nullptr;
    QLabel* lblSource_ = nullptr;
    QLabel* lblSentence_ = nullptr;
    QLineEdit* edtAdjustable_ = nullptr;   // an adjustable rate's terms, or empty: fixed
    QDoubleSpinBox* edtIndex_ = nullptr;   // the index today, for its qualifying rate
    QLabel* lblAdjustable_ = nullptr;      // what it qualifies at
    QLabel* lblMessage_ = nullptr;
    QTableView* table_ = nullptr;
    AffordChart* chart_ = nullptr;
    QPushButton* btnUsePrice_ = nullptr;
    QLabel* lblUseNote_ = nullptr;
    // The Canadian rules: the last item of the limits.
    QComboBox* cmbCompounding_ = nullptr;
    QLabel* lblHeating_ = nullptr;
    CanadianAfford* canadian_ = nullptr;
};
