#pragma once

#include "RegionalSettings.h"
#include "Schedule.h"
#include "Worksheet.h"

#include <QWidget>

#include <chrono>

class QAction;
class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class ScheduleChart;
class ScheduleModel;

// The "Amortization Schedule" window: the worksheet as last calculated, month
// by month to the cent, with extra payments, a picture, and export, copy and
// print. Owned by the main window, which feeds it every recalculation.
class ScheduleWindow : public QWidget {
    Q_OBJECT
public:
    ScheduleWindow(const ExtraPayments& choices, QWidget* owner);

    // The worksheet as the main window last calculated it.
    void showWorksheet(const WorksheetValues& values, const RegionalSettings& regional);

    // Centred over `owner`, within the screen.
    void placeOver(const QWidget* owner);
    // Centred over `owner` (a frame rectangle), made smaller where needed so
    // that it and a title bar fit `available`.
    void placeWithin(const QRect& owner, const QRect& available);

    ExtraPayments extras() const;
    void setExtras(const ExtraPayments& extras);
    std::chrono::year_month firstMonth() const;
    void setFirstMonth(std::chrono::year_month month);

    const Schedule& schedule() const { return with_; }            // with the extras
    const Schedule& scheduleWithoutExtras() const { return without_; }
    ScheduleModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    ScheduleChart* chart() const { return chart_; }

    // The text Copy puts on the clipboard: the selected rows, or all.
    QString copyText() const;
    // Writes the CSV file; on failure returns false with the reason in `error`.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // Writes the printed report as a PDF file; on failure returns false with
    // the reason in `error`, the file at `path` left as it was.
    bool writePdf(const QString& path, QString* error = nullptr) const;

    void copy();
    void exportCsv();
    void print();
    void saveAsPdf();

signals:
    void recalculated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recompute();
    void showMonthDates();
    QString money(Cents amount) const;
    QStringList reportSummary() const;

    WorksheetValues values_;
    RegionalSettings regional_;
    ScheduleInput input_;
    Schedule without_, with_;

    QLabel* lblSummary_ = nullptr;
    QDateEdit* edtFirst_ = nullptr;
    QLabel* lblPayoff_ = nullptr;
    QDoubleSpinBox* edtExtra_ = nullptr;
    QSpinBox* edtExtraFrom_ = nullptr;
    QLabel* lblExtraFrom_ = nullptr;
    QDoubleSpinBox* edtLump_ = nullptr;
    QSpinBox* edtLumpMonth_ = nullptr;
    QLabel* lblLumpMonth_ = nullptr;
    QLabel* lblSavings_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QTableView* table_ = nullptr;
    ScheduleChart* chart_ = nullptr;
    QCheckBox* chkYearly_ = nullptr;
    QLabel* lblTotals_ = nullptr;
    QLabel* lblReconcile_ = nullptr;
    ScheduleModel* model_ = nullptr;
    bool updating_ = false;
};
