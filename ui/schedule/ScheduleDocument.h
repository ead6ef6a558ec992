#pragma once

#include "BidiIsolate.h"
#include "RegionalSettings.h"
#include "Schedule.h"
#include "Worksheet.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// The schedule window's state, apart from any widget: the worksheet's input,
// the extra payments, the first payment month, both schedules (without and
// with the extras) and the sentences that describe them. The table, the chart
// and the window observe it through changed().
class ScheduleDocument : public QObject {
    Q_OBJECT
public:
    explicit ScheduleDocument(QObject* parent = nullptr);

    void setWorksheet(const WorksheetValues& values, const RegionalSettings& regional);
    void setExtras(const ExtraPayments& extras);
    void setFirstMonth(std::chrono::year_month first);

    const WorksheetValues& worksheet() const { return values_; }
    const RegionalSettings& regional() const { return regional_; }
    const ScheduleInput& input() const { return input_; }
    const ExtraPayments& extras() const { return extras_; }
    std::chrono::year_month firstMonth() const { return first_; }
    const Schedule& withExtras() const { return with_; }
    const Schedule& withoutExtras() const { return without_; }
    // The last payment of each schedule, when there is one.
    std::optional<ScheduleRow> lastRow() const { return with_.lastRow(); }
    std::optional<ScheduleRow> lastRowWithoutExtras() const { return without_.lastRow(); }

    // The sentences: each empty where it has nothing to say.
    QString summary() const;    // loan, rate, term and payment
    QString message() const;    // why there is no schedule, or that the balance grows
    QString payoff() const;     // when the last payment falls
    QString savings() const;    // what the extras save
    QString totals() const;
    QString reconciliation() const; // the schedule's interest against the main page's

    // An amount in the user's currency format, isolated from the text around it
    // so that a right-to-left currency symbol or separator cannot reorder the
    // sentence it sits in.
    QString money(Cents amount) const;

signals:
    void changed();

private:
    void recompute();
    QString when(int payment) const;

    WorksheetValues values_;
    RegionalSettings regional_;
    ScheduleInput input_;
    ExtraPayments extras_;
    std::chrono::year_month first_{std::chrono::year(2000), std::chrono::January};
    Schedule without_, with_;
};

