#pragma once

#include "RegionalSettings.h"
#include "Schedule.h"
#include "ScheduleSettings.h"
#include "Worksheet.h"

#include "ToolWindow.h"

#include <QFont>
#include <QHash>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AdjustableRatePanel;
class AmountSpinBox;
class RatePaymentChart;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPageSize;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;
class ScheduleChart;
class ScheduleDocument;
class ScheduleModel;

// The "Amortization Schedule" window: the worksheet as last calculated, month
// by month to the cent, with extra payments, a picture, and export, copy and
// print. Owned by the main window, which feeds it every recalculation; while
// closed it only keeps the latest worksheet, and lists it when shown again.
class ScheduleWindow : public ToolWindow {
    Q_OBJECT
public:
    // The help's page on the schedule.
    static constexpr int kHelpContext = 10100;

    ScheduleWindow(const ExtraPayments& choices, QWidget* owner);

    // The worksheet as the main window last calculated it.
    void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional) override;

    ExtraPayments extras() const;
    void setExtras(const ExtraPayments& extras);
    std::chrono::year_month firstMonth() const;
    void setFirstMonth(std::chrono::year_month month);
    std::chrono::year_month_day firstDay() const;

    // The term, frequency, compounding, first payment and view: what the
    // user chose (the first payment only once changed), for [Schedule].
    ScheduleOptions options() const;
    // The extras and the options, each key saved as ScheduleEntries and ScheduleOptionEntries say.
    std::vector<ProfileEntry> entriesToSave(const ProfileSnapshot& loaded) const override;
    std::vector<ProfileEntry> entriesAsRead(const ProfileSnapshot& loaded) const override;
    void setOptions(const ScheduleOptions& options);
    // Notes the [Schedule] keys that did not read (LoadScheduleChoices's and
    // LoadScheduleOptions's lists) until the user changes anything here or
    // closes the window.
    void noteUnread(const std::vector<std::string>& keys) override;
    // Fills the extra with each payment with the least that pays the loan off by the chosen date.
    void fillPayOffExtra();

    const ScheduleDocument& document() const { return *document_; }
    const Schedule& schedule() const;               // with the extras
    const Schedule& scheduleWithoutExtras() const;
    ScheduleModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    ScheduleChart* chart() const { return chart_; }
    AdjustableRatePanel* adjustablePanel() const { return armPanel_; }
    RatePaymentChart* rateChart() const { return armChart_; } // none until the rate is first adjustable

    bool hasReport() const override;
    QString whyNoReport() const override;
    // The selected rows, or all.
    QString copyText() const override;
    // The rows the view shows (months, or years in the yearly view).
    std::string csv() const override;
    Book book() const override;
    const RegionalSettings& moneyFormat() const override;

    // The term and the plan's appraised value follow the worksheet again; the
    // frequency, compounding and extras, this window's own choices, stay.
    void followWorksheetAgain() override;
    // The first line: a term, the plan's value and the choices kept from an
    // earlier run, and the action to follow the worksheet.
    QLabel* followLabel() const { return lblFollow_; }
    QPushButton* followButton() const { return btnFollow_; }
    // The whole monthly cost with the plan, and when its insurance ends.
    QLabel* costLabel() const { return lblCost_; }
    // The plan's program and a conventional loan's mortgage insurance, shared with every tool window.
    QComboBox* programChoice() const { return cboProgram_; }
    QDoubleSpinBox* insuranceBox() const { return edtInsurance_; }

protected:
    bool drawReport(QPagedPaintDevice& device) const override;
    void showEvent(QShowEvent* event) override;
    void showPlan() override;

private:
    void applyWorksheet();
    void showChoices();
    void showFirstPaymentFormat();
    void showDocument();
    void showMonthDates();
    void sizeColumns();
    void keepWithinScreen();
    QStringList reportSummary() const;

    ScheduleDocument* document_ = nullptr;
    // The worksheet last given, listed once the window is shown.
    std::optional<std::pair<WorksheetValues, RegionalSettings>> pending_;

    QLabel* lblSummary_ = nullptr;
    QSpinBox* edtYears_ = nullptr;
    QComboBox* cboFrequency_ = nullptr;
    QComboBox* cboCompounding_ = nullptr;
    QComboBox* cboApplied_ = nullptr; // every two weeks in the US: interest with each payment, or held
    QDateEdit* edtFirst_ = nullptr;
    QDateEdit* edtPayOffBy_ = nullptr;
    QPushButton* btnPayOff_ = nullptr;
    QLabel* lblCompare_ = nullptr;
    QLabel* lblPayoff_ = nullptr;
    AmountSpinBox* edtExtra_ = nullptr;
    QSpinBox* edtExtraFrom_ = nullptr;
    QLabel* lblExtraFrom_ = nullptr;
    QLabel* lblExtraYearly_ = nullptr; // what the extra with each payment comes to a year
    AmountSpinBox* edtLump_ = nullptr;
    QSpinBox* edtLumpMonth_ = nullptr;
    QLabel* lblLumpMonth_ = nullptr;
    QLabel* lblSavings_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QTableView* table_ = nullptr;
    ScheduleChart* chart_ = nullptr;
    QCheckBox* chkYearly_ = nullptr;
    QLabel* lblTotals_ = nullptr;
    QLabel* lblReconcile_ = nullptr;
    QSpinBox* edtRenewal_ = nullptr;
    QLabel* lblRenewal_ = nullptr;
    ScheduleModel* model_ = nullptr;
    AdjustableRatePanel* armPanel_ = nullptr; // fixed or adjustable, the terms and the index path
    RatePaymentChart* armChart_ = nullptr;    // made when the rate is first adjustable
    QSize leastSize_;                         // the least size of what the window last showed
    QFont columnFont_;                        // the font columnWidths_ were measured in
    QHash<QString, int> columnWidths_;        // each column text's room, as sizeColumns() measured it
    QLabel* lblLargest_ = nullptr;            // the adjustable rate's largest payment
    void adjustableEdited();
    QLabel* lblFollow_ = nullptr;
    QPushButton* btnFollow_ = nullptr;
    QString followCaption_; // with its letter, which the rate's kind takes while its terms show
    QLabel* lblCost_ = nullptr;
    QComboBox* cboProgram_ = nullptr;
    QDoubleSpinBox* edtInsurance_ = nullptr; // percent of the loan a year, a conventional loan's
    void insuranceEdited();
    void showPlanFields();
    void showFollowing();
};
