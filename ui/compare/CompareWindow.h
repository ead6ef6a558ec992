#pragma once

#include "CompareSettings.h"
#include "DisplayMask.h"
#include "OfferComparison.h"
#include "RegionalSettings.h"
#include "Worksheet.h"

#include "ReportWindow.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>

class Beeper;
class CompareChart;
class CompareModel;
class NumericField;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTableView;

// The "Compare Loan Offers" window: two to four offers side by side with the
// figures a lender's disclosure states (APR, finance charge, mortgage
// insurance) and what each costs over the years the buyer keeps the loan.
// Owned by the main window, which feeds it every recalculation: a loan, rate,
// term or home value the user has not changed here follows the worksheet.
class CompareWindow : public ReportWindow {
    Q_OBJECT
public:
    // The help's page on comparing offers.
    static constexpr int kHelpContext = 10200;

    // The inputs of one offer, top to bottom.
    enum Input { LoanInput, RateInput, YearsInput, PointsInput, FeesInput, InsuranceInput, InputCount };

    CompareWindow(const CompareChoices& choices, const MaskSeparators& separators, Beeper& beeper, QWidget* owner);

    // The worksheet as the main window last worked it out.
    void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional);
    // The offers as they stand, for the settings file.
    CompareChoices choices() const;
    // Whether the user has changed anything here since the window was built.
    bool used() const { return used_; }

    int offerCount() const { return count_; }
    void addOffer();
    void removeOffer(int offer);

    // The first payment's month, for the break-even dates (next month by default).
    void setFirstMonth(std::chrono::year_month first);

    NumericField* field(int offer, Input input) const { return offers_[std::size_t(offer)].fields[input]; }
    QLineEdit* nameEdit(int offer) const { return offers_[std::size_t(offer)].name; }
    // The message beside an input; empty when the input is fine.
    QString message(int offer, Input input) const;
    NumericField* homeValueField() const { return edtHomeValue_; }
    NumericField* yearsKeptField() const { return edtYearsKept_; }
    QString homeValueMessage() const;
    QString yearsKeptMessage() const;

    // Whether all inputs are fine and the figures are shown.
    bool hasFigures() const { return comparison_.ok() && !comparison_.offers.empty(); }
    const OfferComparisonInput& input() const { return input_; }
    const OfferComparison& comparison() const { return comparison_; }
    CompareModel* model() const { return model_; }
    CompareChart* chart() const { return chart_; }
    QTableView* table() const { return table_; }
    QStringList sentences() const;

    bool hasReport() const override { return hasFigures(); }
    QString whyNoReport() const override;
    // The table, tab-separated, for a spreadsheet.
    QString copyText() const override;
    // The command line's CSV of these offers.
    std::string csv() const override;
    QString csvText() const;

signals:
    void recalculated();

protected:
    bool drawReport(QPagedPaintDevice& device) const override;

private:
    struct Entry {
        NumericField* field = nullptr;
        QLabel* message = nullptr;
    };
    struct OfferColumn {
        QLineEdit* name = nullptr;
        QPushButton* remove = nullptr;
        QLabel* heading = nullptr;
        std::array<NumericField*, InputCount> fields{};
        std::array<QLabel*, InputCount> messages{};
        // Loan, rate and term the user set here; the others follow the worksheet.
        std::array<bool, InputCount> ownValue{};
        // The name as the settings file had it, until the user types in the
        // name field: the field cannot hold every name whole (its length,
        // blanks at the ends, bytes that are not UTF-8), so an untouched name
        // is saved from here.
        std::optional<std::string> nameAsRead;
    };
    struct OfferState {
        QString name;
        std::optional<std::string> nameAsRead;
        std::array<double, InputCount> values{};
        std::array<bool, InputCount> ownValue{};
    };

    NumericField* makeField(const DisplayMask& mask, const QString& accessible);
    QLabel* makeMessage();
    void buildOffer(int offer, QGridLayout* grid);
    void applyChoices(const CompareChoices& choices);
    OfferState state(int offer) const;
    void setState(int offer, const OfferState& state);
    void showOfferCount();
    void followWorksheet();
    void userChanged(int offer, int input);
    bool checkInputs();
    void fitTable();
    void recompute();
    // Whether a shown offer takes its loan, or the home value is taken, from the worksheet.
    bool followsWorksheetLoan() const;
    QString money(Cents amount) const;
    QStringList reportSummary() const;
    QStringList names() const;

    const MaskSeparators separators_;
    Beeper& beeper_;
    WorksheetValues values_;
    RegionalSettings regional_;
    std::chrono::year_month first_;
    std::array<OfferColumn, kMaxOffers> offers_;
    int count_ = kMinOffers;
    bool ownHomeValue_ = false;
    bool used_ = false;
    bool applying_ = false;

    OfferComparisonInput input_;
    OfferComparison comparison_;

    QLabel* lblSource_ = nullptr;
    QString source_;                   // what the window took from the worksheet, for the report
    bool worksheetShownWhole_ = true;  // its loan and price as their fields show them
    NumericField* edtHomeValue_ = nullptr;
    QLabel* lblHomeValueMessage_ = nullptr;
    NumericField* edtYearsKept_ = nullptr;
    QLabel* lblYearsKeptMessage_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QTableView* table_ = nullptr;
    CompareChart* chart_ = nullptr;
    QLabel* lblBreakEven_ = nullptr;   // what the figures mean, as CompareSentences says it
    QLabel* lblCheapest_ = nullptr;
    CompareModel* model_ = nullptr;
};
