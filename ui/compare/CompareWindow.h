#pragma once

#include "CompareDocument.h"
#include "DisplayMask.h"
#include "ToolWindow.h"

#include <array>
#include <string>
#include <vector>

class AdjustableOffersDialog;
class Beeper;
class CompareChart;
class CompareModel;
class NumericField;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The "Compare Loan Offers" window: two to four offers side by side with the
// figures a lender's disclosure states (APR, finance charge, mortgage
// insurance) and what each costs over the years the buyer keeps the loan.
// Owned by the main window, which feeds it every recalculation: a loan, rate,
// term or home value the user has not changed here follows the worksheet.
class CompareWindow : public ToolWindow {
    Q_OBJECT
public:
    // The help's page on comparing offers.
    static constexpr int kHelpContext = 10200;

    using Input = CompareDocument::Input;
    using enum CompareDocument::Input;

    CompareWindow(const CompareChoices& choices, const MaskSeparators& separators, Beeper& beeper, QWidget* owner);

    // Notes the [Compare] keys that did not read (LoadCompareChoices's list)
    // until the user changes anything here or closes the window.
    void noteUnread(const std::vector<std::string>& keys) override;

    // The worksheet as the main window last worked it out.
    void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional) override;

    // The offers, their figures and what they mean.
    CompareDocument& document() const { return *document_; }
    // The offers as they stand, for the settings file.
    CompareChoices choices() const { return document_->choices(); }
    // Whether the user has changed anything here since the window was built.
    bool used() const { return document_->used(); }
    // The choices once the user has changed them: others keep their file as it was.
    std::vector<ProfileEntry> entriesToSave(const ProfileSnapshot& loaded) const override;
    std::vector<ProfileEntry> entriesAsRead(const ProfileSnapshot& loaded) const override;

    int offerCount() const { return document_->offerCount(); }
    // Adds an offer and puts the keyboard in its name, selected: typing names it.
    void addOffer();
    void removeOffer(int offer);

    NumericField* field(int offer, Input input) const { return offers_[std::size_t(offer)].fields[input]; }
    QLineEdit* nameEdit(int offer) const { return offers_[std::size_t(offer)].name; }
    NumericField* homeValueField() const { return edtHomeValue_; }
    // Which offers are adjustable, and the index: a dialog made on first use.
    AdjustableOffersDialog* showAdjustableOffers();
    // The adjustable offers' Loan Estimate lines, in a dialog of their own.
    void showLoanEstimate();
    NumericField* yearsKeptField() const { return edtYearsKept_; }
    // The message shown beside an input; empty when none is shown.
    QString message(int offer, Input input) const;
    QString homeValueMessage() const;
    QString yearsKeptMessage() const;

    CompareModel* model() const { return model_; }
    CompareChart* chart() const { return chart_; }
    QTableView* table() const { return table_; }

    bool hasReport() const override { return document_->hasFigures(); }
    QString whyNoReport() const override { return document_->problem(); }
    // The table, tab-separated, for a spreadsheet.
    QString copyText() const override;
    // The command line's CSV of these offers.
    std::string csv() const override { return document_->csv(); }
    Book book() const override;
    const RegionalSettings& moneyFormat() const override;

    // Every offer's loan, rate and term, and the home value, follow the worksheet again.
    void followWorksheetAgain() override;
    QComboBox* programBox() const { return cmbProgram_; }
    QComboBox* compoundingBox() const { return cmbCompounding_; }
    NumericField* duesField() const { return edtDues_; }
    // The first line: a value kept from an earlier run, then what comes from the worksheet.
    QLabel* followLabel() const { return lblSource_; }
    QPushButton* followButton() const { return btnFollow_; }
    // The worksheet's whole monthly cost with the plan.
    QLabel* costLabel() const { return lblCost_; }

protected:
    bool drawReport(QPagedPaintDevice& device) const override;
    void showPlan() override;

private:
    struct OfferColumn {
        QLineEdit* name = nullptr;
        QPushButton* remove = nullptr;
        std::array<NumericField*, CompareDocument::InputCount> fields{};
        std::array<QLabel*, CompareDocument::InputCount> messages{};
    };

    NumericField* makeField(const DisplayMask& mask, const QString& accessible);
    QLabel* makeMessage();
    void buildOffer(int offer, QGridLayout* grid);
    // A field left as it shows its value: the document takes that value in the field's unit.
    void fieldEdited(const NumericField* field);
    void showDocument();
    void showOfferCount();
    void showMessage(NumericField* field, QLabel* label, const QString& text);
    void fitTable();
    QStringList reportSummary() const;

    const MaskSeparators separators_;
    Beeper& beeper_;
    CompareDocument* document_ = nullptr;
    std::array<OfferColumn, kMaxOffers> offers_;
    bool applying_ = false;  // showing the document: the fields' changes are its own

    QLabel* lblSource_ = nullptr;
    NumericField* edtHomeValue_ = nullptr;
    QLabel* lblHomeValueMessage_ = nullptr;
    NumericField* edtYearsKept_ = nullptr;
    QLabel* lblYearsKeptMessage_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnAdjustable_ = nullptr;
    QPushButton* btnLoanEstimate_ = nullptr;
    AdjustableOffersDialog* adjustable_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QTableView* table_ = nullptr;
    CompareChart* chart_ = nullptr;
    QLabel* lblBreakEven_ = nullptr;   // what the figures mean, as the document says it
    QLabel* lblCheapest_ = nullptr;
    CompareModel* model_ = nullptr;
    QComboBox* cmbProgram_ = nullptr;
    QComboBox* cmbCompounding_ = nullptr;
    NumericField* edtDues_ = nullptr;
    QPushButton* btnFollow_ = nullptr;
    QLabel* lblCost_ = nullptr;
};
