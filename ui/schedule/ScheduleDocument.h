#pragma once

#include "AdjustableRate.h"
#include "BidiIsolate.h"
#include "LoanProgram.h"
#include "MonthlyCost.h"
#include "PlanSettings.h"
#include "RegionalSettings.h"
#include "Schedule.h"
#include "ScheduleSettings.h"
#include "Worksheet.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// The schedule window's state, apart from any widget: the worksheet's input,
// the user's choices (the term and whether it is an earlier run's, how often
// the loan is paid, how its rate is compounded and the payments applied, the
// extra payments, the first payment and whether it was chosen, the view, the
// renewal term), both schedules (without and with the extras), the same loan
// paid monthly, and the sentences that describe them. The table, the chart
// and the window observe it through changed().
class ScheduleDocument : public QObject {
    Q_OBJECT
public:
    explicit ScheduleDocument(QObject* parent = nullptr);

    void setWorksheet(const WorksheetValues& values, const RegionalSettings& regional);

    // The user's choices. Each setter that returns a bool says whether the
    // choice changed: a window that shows the document in its boxes hears its
    // own showing back as no change.
    // The choices a settings file kept: an earlier run's term is the window's
    // own until it is changed or given up.
    void setOptions(const ScheduleOptions& options);
    // What the user chose, for [Schedule] (the first payment only once chosen).
    ScheduleOptions options() const;
    void setExtras(const ExtraPayments& extras);
    // The extras a settings file kept: an earlier run's until changed.
    void keepExtras(const ExtraPayments& extras);
    // The choices an earlier run saved and not changed since, other than the
    // term: how often the loan is paid and compounded, the extras ("Kept from
    // an earlier run: every two weeks, $200.00 with each payment."); empty when none.
    QString keptChoices() const;
    bool setExtraMonthly(Cents amount);
    bool setExtraFrom(int payment);
    bool setLump(Cents amount);
    bool setLumpMonth(int payment); // 0: none
    void setFirstMonth(std::chrono::year_month first);
    // The first payment's day; monthly payments fall on that day of each month.
    void setFirstDay(std::chrono::year_month_day first);
    // The same, chosen by the user: saved from now on.
    bool chooseFirstDay(std::chrono::year_month_day first);
    // years: 1 to 50, or 0 for the worksheet's term.
    void setPaymentPlan(PaymentFrequency frequency, Compounding compounding, int years);
    // A term of the user's, 1 to 50 years.
    bool setYears(int years);
    // The worksheet's term again, giving up one kept here.
    void followWorksheetTerm();
    int shownYears() const;        // the term the schedule runs over
    // The term is an earlier run's, neither changed nor given up since, and not the worksheet's.
    bool keptYears() const { return keptYears_ && years_ > 0 && years_ != values_.Term; }
    bool setFrequency(PaymentFrequency frequency);
    bool setCompounding(Compounding compounding);
    // Every two weeks in the US: interest with each payment, or held and
    // applied to the monthly note. The choice counts where it can be made.
    bool setAccrual(Accrual accrual);
    Accrual accrualChoice() const { return accrual_; }
    bool accrualChoosable() const;
    bool appliedMonthly() const { return ::appliedMonthly(input_); }
    // One row for each calendar year instead of each payment.
    bool setYearly(bool yearly);
    bool yearly() const { return yearly_; }
    // The plan the tool windows share: its program's fee and premiums (paid
    // monthly, compounded with each payment), its dues in the monthly total.
    void setPlan(const PlanValues& plan);
    const PlanValues& plan() const { return plan_; }
    // The program's costs of this schedule's loan, where it has a fee or a
    // premium and the loan is paid monthly with each payment's compounding.
    const std::optional<ProgramCosts>& program() const { return program_; }
    // The loan `program` was worked out for: its base loan, value and rate.
    const ProgramLoan& programLoan() const { return programLoan_; }
    // The premium paid with a payment (1-based); 0 without one.
    Cents premiumWith(int payment) const { return program_ ? program_->premiumWith(payment) : Cents(); }
    // The plan in sentences: a premium's rate asked for, the whole monthly
    // cost with when the insurance ends, what the worksheet's PITI leaves out.
    QStringList costLines() const;
    // Where the plan would add lines to a monthly, fixed-rate schedule and this
    // one is paid otherwise: what its lines need; empty otherwise.
    QString planOff() const;
    // The plan's program and premium count for this schedule's payments and rate.
    bool planChoosable() const;
    // The plan's appraised value, below the price, is what this schedule's insurance is worked out on.
    bool planValueUsed() const;
    // The term at whose end the balance is lent again, 1 to 50 years.
    bool setRenewalYears(int years);
    int renewalYears() const { return renewalYears_; }
    // An adjustable rate from the worksheet's rate on, on an index path (none: fixed).
    void setAdjustable(const std::optional<ArmTerms>& terms, const ArmPath& path);
    const std::optional<ArmTerms>& adjustable() const { return arm_; }
    const ArmPath& adjustablePath() const { return armPath_; }
    // The rate of each payment of the schedule with the extras.
    std::vector<Rate> rates() const;
    // The adjustable rate's largest payment and when it can come (empty for a fixed rate).
    QString largestPayment() const;

    const WorksheetValues& worksheet() const { return values_; }
    const RegionalSettings& regional() const { return regional_; }
    const ScheduleInput& input() const { return input_; }
    const ExtraPayments& extras() const { return extras_; }
    std::chrono::year_month firstMonth() const { return first_.year() / first_.month(); }
    std::chrono::year_month_day firstDay() const { return first_; }
    PaymentFrequency frequency() const { return frequency_; }
    Compounding compounding() const { return compounding_; }
    int chosenYears() const { return years_; }     // 0: the worksheet's term
    int worksheetYears() const { return values_.Term; }
    int paymentCount() const { return paymentCountOf(input_); }
    // The date of a payment (1-based) as the table shows it; and in an English sentence.
    QString dateText(int payment) const;
    QString when(int payment) const;
    // "in May 2048" for a month, "on May 22, 2048" for a day.
    QString paidOffWhen(int payment) const;
    // Payments named by their month alone: monthly ones from the 1st.
    bool datedByMonth() const;
    // The least extra with each payment that pays the loan off by `target`
    // (the extras' first payment and lump sum as they are).
    std::optional<Cents> payOffExtra(std::chrono::year_month_day target) const;
    const Schedule& withExtras() const { return with_; }
    const Schedule& withoutExtras() const { return without_; }
    // The last payment of each schedule, when there is one.
    std::optional<ScheduleRow> lastRow() const { return with_.lastRow(); }
    std::optional<ScheduleRow> lastRowWithoutExtras() const { return without_.lastRow(); }

    // The sentences: each empty where it has nothing to say.
    QString summary() const;    // loan, rate, term and payment
    QString message() const;    // why there is no schedule, or that the balance grows
    QString payoff() const;     // when the last payment falls
    QString savings() const;    // what the extras save (paid other than monthly: on top of paying so)
    QString extraPerYear() const; // what the extra with each payment comes to a year
    QString totals() const;
    QString reconciliation() const; // the schedule's interest against the main page's
    QString comparison() const;     // paid other than monthly, against paying monthly
    QString lumpNotPaid() const;    // a lump sum in a payment after the last one
    QString renewal() const;        // the balance at the end of the term and what was paid by then
    // The worksheet's example values (its defaults) the schedule is built from,
    // said to be so, with a request for the buyer's own; empty when none.
    QString exampleNote() const;

    // An amount in the user's currency format, isolated from the text around it
    // so that a right-to-left currency symbol or separator cannot reorder the
    // sentence it sits in.
    QString money(Cents amount) const;

signals:
    void changed();

private:
    void recompute();
    // One of the extras; whether it changed.
    template <class T>
    bool setExtra(T ExtraPayments::*field, T value);
    // The adjustable rate's changes of `input`, or none with armProblem_ set.
    std::vector<RateChange> adjustableChanges(const ScheduleInput& input);
    QString adjustableMessage() const;

    WorksheetValues values_;
    bool worksheetGiven_ = false; // nothing is worked out before the worksheet comes
    RegionalSettings regional_;
    ScheduleInput input_;
    ExtraPayments extras_;
    std::chrono::year_month_day first_;
    bool firstChosen_ = false; // the first payment was set by the user or the file
    PaymentFrequency frequency_ = PaymentFrequency::Monthly;
    Compounding compounding_ = Compounding::WithEachPayment;
    Accrual accrual_ = Accrual::WithEachPayment; // as chosen
    int years_ = 0;
    bool keptYears_ = false; // years_ is an earlier run's, neither changed nor given up since
    // The same for the frequency, the compounding, the extra with each payment and the lump sum.
    bool keptFrequency_ = false;
    bool keptCompounding_ = false;
    bool keptExtra_ = false;
    bool keptLump_ = false;
    bool yearly_ = false;
    int renewalYears_ = ScheduleOptions{}.renewalYears;
    PlanValues plan_;
    std::optional<ProgramCosts> program_;
    ProgramLoan programLoan_;
    void applyPlan();
    // The whole monthly cost with the plan, where it applies.
    std::optional<MonthlyCost> wholeCost() const;
    // The same, as a monthly schedule at a fixed rate would show it.
    std::optional<MonthlyCost> costPaidMonthly() const;
    // The plan's programs price a monthly loan at a fixed rate, compounded with each payment.
    bool planApplies() const;
    // The plan has a program other than a plain conventional loan, or a premium's rate.
    bool planAdds() const;
    Schedule without_, with_;
    Schedule monthly_; // the same loan paid monthly, without extras, when paid otherwise
    std::optional<ArmTerms> arm_;
    ArmPath armPath_;
    std::optional<ArmProblem> armProblem_;
};

