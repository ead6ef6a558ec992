#include "ScheduleDocument.h"

#include "EnglishDates.h"
#include "FieldText.h"
#include "LocalDecimal.h"
#include "MathError.h"
#include "MoneyText.h"
#include "MonthlyCost.h"
#include "MonthText.h"
#include "Renewal.h"
#include "ScheduleDates.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace std::chrono;

ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent), first_(nextMonth() / 1) {}

void ScheduleDocument::setWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    worksheetGiven_ = true;
    recompute();
}

void ScheduleDocument::recompute()
{
    // The saved plan and extras arrive before the worksheet when the window is
    // built: working them out on the default worksheet would be thrown away.
    if (!worksheetGiven_)
        return;
    if (years_ > 0 && years_ != values_.Term) {
        // Another term: the worksheet's payment for it, as the command line works it out.
        try {
            input_ = scheduleInputFor(values_, years_);
        } catch (const MathError&) {
            WorksheetValues unpaid = values_;
            unpaid.Term = years_;
            unpaid.MonthlyPI = qInf(); // not shown whole: no schedule
            input_ = scheduleInputFromWorksheet(unpaid);
        }
    } else {
        input_ = scheduleInputFromWorksheet(values_);
    }
    input_.frequency = frequency_;
    input_.compounding = compounding_;
    input_.accrual = accrualChoosable() ? accrual_ : Accrual::WithEachPayment;
    input_.first = first_;
    armProblem_.reset();
    applyPlan();
    ScheduleInput plain = input_;
    plain.extras = {};
    if (arm_)
        input_.rateChanges = plain.rateChanges = adjustableChanges(plain);
    without_ = buildSchedule(plain);
    if (extras_.any()) {
        ScheduleInput extra = input_;
        extra.extras = extras_;
        if (arm_) // recast on the balance the extras leave
            input_.rateChanges = extra.rateChanges = adjustableChanges(extra);
        with_ = buildSchedule(extra);
    } else {
        with_ = without_;
    }
    if (frequency_ != PaymentFrequency::Monthly) {
        plain.frequency = PaymentFrequency::Monthly;
        monthly_ = buildSchedule(plain);
    } else {
        monthly_ = {};
    }
    // The worksheet's rate field takes a negative rate; no lender lends at one,
    // and the command line refuses it: no schedule (message() says why).
    if (input_.shownWhole && input_.rate < Rate()) {
        without_ = with_ = monthly_ = {};
        without_.status = with_.status = ScheduleStatus::NotShown;
    }
    if (armProblem_) {
        without_ = with_ = monthly_ = {};
        without_.status = with_.status = ScheduleStatus::NotShown;
    }
    emit changed();
}

QString ScheduleDocument::money(Cents amount) const
{
    return isolated(QString::fromStdString(curCents(amount, regional_)));
}

bool ScheduleDocument::datedByMonth() const
{
    return frequency_ == PaymentFrequency::Monthly && first_.day() == day(1);
}

QString ScheduleDocument::when(int payment) const
{
    const year_month_day day = paymentDate(frequency_, first_, payment);
    if (datedByMonth())
        return isolated(englishMonth(day.year() / day.month()));
    return isolated(englishDay(day));
}

QString ScheduleDocument::paidOffWhen(int payment) const
{
    return (datedByMonth() ? tr("in %1") : tr("on %1")).arg(when(payment));
}

QString ScheduleDocument::dateText(int payment) const
{
    const year_month_day day = paymentDate(frequency_, first_, payment);
    if (datedByMonth())
        return monthText(day.year() / day.month());
    return dayText(day);
}

std::optional<Cents> ScheduleDocument::payOffExtra(year_month_day target) const
{
    ScheduleInput in = input_;
    in.extras = extras_;
    return extraToPayOffBy(in, first_, target);
}

namespace {

QString frequencyText(PaymentFrequency frequency)
{
    switch (frequency) {
    case PaymentFrequency::Monthly: return ScheduleDocument::tr("monthly");
    case PaymentFrequency::TwiceMonthly: return ScheduleDocument::tr("twice a month");
    case PaymentFrequency::EveryTwoWeeks: return ScheduleDocument::tr("every two weeks");
    case PaymentFrequency::EveryTwoWeeksAccelerated: return ScheduleDocument::tr("every two weeks, accelerated");
    case PaymentFrequency::Weekly: return ScheduleDocument::tr("weekly");
    case PaymentFrequency::WeeklyAccelerated: return ScheduleDocument::tr("weekly, accelerated");
    }
    return {};
}

QString compoundingText(Compounding compounding)
{
    switch (compounding) {
    case Compounding::WithEachPayment: return ScheduleDocument::tr("compounded with each payment");
    case Compounding::SemiAnnually: return ScheduleDocument::tr("compounded semi-annually");
    case Compounding::Monthly: return ScheduleDocument::tr("compounded monthly");
    }
    return {};
}

// "3 years 7 months", "1 year", "2 months".
QString spanText(int months)
{
    QStringList parts;
    if (months / 12 > 0)
        parts << (months / 12 == 1 ? ScheduleDocument::tr("1 year") : ScheduleDocument::tr("%1 years").arg(months / 12));
    if (months % 12 > 0)
        parts << (months % 12 == 1 ? ScheduleDocument::tr("1 month") : ScheduleDocument::tr("%1 months").arg(months % 12));
    return parts.join(u' ');
}

} // namespace

QString ScheduleDocument::keptChoices() const
{
    QStringList kept;
    if (keptFrequency_ && frequency_ != PaymentFrequency::Monthly)
        kept << frequencyText(frequency_);
    if (keptCompounding_ && compounding_ != Compounding::WithEachPayment)
        kept << compoundingText(compounding_);
    if (keptExtra_ && extras_.monthly > Cents())
        kept << (extras_.monthlyFrom > 1 ? tr("%1 with each payment from payment %2")
                                               .arg(money(extras_.monthly))
                                               .arg(extras_.monthlyFrom)
                                         : tr("%1 with each payment").arg(money(extras_.monthly)));
    if (keptLump_ && extras_.lump > Cents())
        kept << (extras_.lumpMonth > 0
                     ? tr("a lump sum of %1 in payment %2").arg(money(extras_.lump)).arg(extras_.lumpMonth)
                     : tr("a lump sum of %1").arg(money(extras_.lump)));
    return kept.isEmpty() ? QString() : tr("Kept from an earlier run: %1.").arg(kept.join(QStringLiteral(", ")));
}

void ScheduleDocument::setPlan(const PlanValues& plan)
{
    if (plan == plan_)
        return;
    plan_ = plan;
    recompute();
}

bool ScheduleDocument::planApplies() const
{
    return input_.shownWhole && planChoosable();
}

bool ScheduleDocument::planChoosable() const
{
    // The adjustable rate's changes come after the plan is worked out: the terms say it.
    return frequency_ == PaymentFrequency::Monthly && compounding_ == Compounding::WithEachPayment && !arm_;
}

bool ScheduleDocument::planValueUsed() const
{
    return worksheetGiven_ && planApplies() && plan_.value && *plan_.value < centsAsShown(values_.SalesPrice);
}

QString ScheduleDocument::planOff() const
{
    if (planChoosable())
        return {};
    const std::optional<MonthlyCost> cost = costPaidMonthly();
    if (!cost || cost->lines().isEmpty())
        return {};
    if (frequency_ != PaymentFrequency::Monthly)
        return tr("Mortgage insurance and the loan programs' costs are worked out for monthly payments: choose Monthly "
                  "to see them.");
    if (compounding_ != Compounding::WithEachPayment)
        return tr("Mortgage insurance and the loan programs' costs are worked out for interest compounded with each "
                  "payment: choose it to see them.");
    return tr("Mortgage insurance and the loan programs' costs are worked out for a fixed rate: choose fixed to see "
              "them.");
}

bool ScheduleDocument::planAdds() const
{
    return plan_.program != LoanProgram::Conventional || plan_.mortgageInsurance > Percent();
}

// As `quorvel --schedule --program/--mi` works it out: the schedule is the
// whole loan's (the base loan and any financed fee), at the payment the
// worksheet would show for it, and each payment's premium by the program's rule.
void ScheduleDocument::applyPlan()
{
    program_.reset();
    if (!planAdds() || !planApplies())
        return;
    ProgramLoan loan;
    loan.program = plan_.program;
    loan.mortgageInsurance = plan_.program == LoanProgram::Conventional ? plan_.mortgageInsurance : Percent();
    loan.value = originalValue(plan_, centsAsShown(values_.SalesPrice));
    loan.baseLoan = input_.loan;
    loan.rate = input_.rate;
    loan.months = input_.months;
    ProgramCosts costs = programCosts(loan);
    if (!costs.ok())
        return;
    if (costs.upfrontFee != Cents()) {
        WorksheetValues whole = values_;
        whole.ActualLoan = costs.loan.toDouble();
        try {
            const ScheduleInput withFee = scheduleInputFor(whole, input_.months / 12);
            input_.loan = withFee.loan;
            input_.payment = withFee.payment;
            input_.shownWhole = withFee.shownWhole;
        } catch (const MathError&) {
            return;
        }
    }
    loan.payment = input_.payment;
    costs = programCosts(loan);
    if (costs.ok()) {
        program_ = std::move(costs);
        programLoan_ = loan;
    }
}

std::optional<MonthlyCost> ScheduleDocument::wholeCost() const
{
    if (!planApplies())
        return std::nullopt;
    return costPaidMonthly();
}

std::optional<MonthlyCost> ScheduleDocument::costPaidMonthly() const
{
    if (!worksheetGiven_ || !input_.shownWhole)
        return std::nullopt;
    // The P&I of this schedule's term; its PITI adds the worksheet's taxes and insurance.
    Cents payment = centsAsShown(values_.MonthlyPI);
    if (years_ > 0 && years_ != values_.Term) {
        try {
            payment = scheduleInputFor(values_, years_).payment;
        } catch (const MathError&) {
            return std::nullopt;
        }
    }
    return monthlyCost(plan_, planLoanOf(values_, input_.months, payment), regional_);
}

QStringList ScheduleDocument::costLines() const
{
    const std::optional<MonthlyCost> cost = wholeCost();
    if (!cost)
        return {};
    QStringList lines = cost->lines();
    if (program_ && program_->lastPremium > 0)
        lines << tr("The last premium is paid with payment %1, %2.")
                     .arg(program_->lastPremium)
                     .arg(paidOffWhen(program_->lastPremium));
    return lines;
}

QString ScheduleDocument::exampleNote() const
{
    if (!worksheetGiven_)
        return {};
    const WorksheetValues example;
    QStringList lines;
    if (values_.SalesPrice == example.SalesPrice && values_.DownPayment == example.DownPayment
        && values_.InterestRate == example.InterestRate)
        lines << tr("The price, down payment and rate are the worksheet's examples (%1 with %2 down at %3 %): enter "
                    "your own on the worksheet.")
                     .arg(money(centsAsShown(example.SalesPrice)), money(centsAsShown(example.DownPayment)),
                          isolated(localText(Rate::nearest(example.InterestRate).value_or(Rate()), regional_)));
    // The taxes and insurance count where the whole monthly cost is shown.
    const std::optional<MonthlyCost> cost = wholeCost();
    if (values_.AnnualTaxes == example.AnnualTaxes && values_.AnnualInsurance == example.AnnualInsurance && cost
        && !cost->whole.isEmpty())
        lines << tr("The taxes and insurance are the worksheet's examples (%1 a year each): enter your own on the "
                    "worksheet.")
                     .arg(money(centsAsShown(example.AnnualTaxes)));
    return lines.join(u' ');
}

QString ScheduleDocument::summary() const
{
    if (appliedMonthly()) {
        const std::optional<Cents> payment = periodPaymentOf(input_);
        if (!payment)
            return {};
        return tr("Loan %1 at %2 % for %3, paid %4 and applied monthly: %5 with each payment, held until %6, a "
                  "full monthly payment, is in hand and applied to the note, whose interest is monthly.")
            .arg(money(input_.loan), isolated(localText(input_.rate, regional_)), spanText(input_.months),
                 frequencyText(frequency_), money(*payment), money(input_.payment));
    }
    if (frequency_ != PaymentFrequency::Monthly || compounding_ != Compounding::WithEachPayment) {
        const QString rate = localText(input_.rate, regional_);
        const std::optional<Cents> payment = periodPaymentOf(input_);
        if (!payment)
            return {};
        return tr("Loan %1 at %2 % %3 for %4, paid %5: %6 with each payment.")
            .arg(money(input_.loan), isolated(rate), compoundingText(compounding_), spanText(input_.months),
                 frequencyText(frequency_), money(*payment));
    }
    const QString rate = localText(input_.rate, regional_);
    return tr("Loan %1 at %2 % for %3: %4 monthly payments of %5.")
        .arg(money(input_.loan), isolated(rate), spanText(input_.months))
        .arg(input_.months)
        .arg(money(input_.payment));
}

QString ScheduleDocument::message() const
{
    if (armProblem_)
        return adjustableMessage();
    if (input_.shownWhole && input_.rate < Rate())
        return tr("No schedule: the worksheet's rate is %1 %. A schedule needs a rate of 0 % or more.")
            .arg(isolated(localText(input_.rate, regional_)));
    switch (with_.status) {
    case ScheduleStatus::Ok:
        break;
    case ScheduleStatus::NotShown:
        return tr("No schedule: the loan, the rate or the monthly payment is more than the fields can show, so the "
                  "figures shown are not the worksheet's.");
    case ScheduleStatus::NoLoan:
        return tr("No schedule: the loan amount is %1. There is only something to repay when the sales price is "
                  "above the down payment.")
            .arg(money(input_.loan));
    case ScheduleStatus::NoTerm:
        return tr("No schedule: the term has no months.");
    case ScheduleStatus::Overflow:
        return tr("No schedule: these figures are too large to be listed to the cent.");
    case ScheduleStatus::TooLong:
        return tr("No schedule: the term is too long to be listed.");
    }
    const std::optional<ScheduleRow> last = lastRow();
    if (last && with_.balanceGrows)
        return tr("The monthly payment of %1 does not cover the interest due: the balance grows instead of falling, "
                  "and the last payment, %2 in %3, pays off the rest.")
            .arg(money(input_.payment), money(last->payment), when(last->month));
    return {};
}

QString ScheduleDocument::payoff() const
{
    const std::optional<ScheduleRow> last = lastRow();
    if (!last)
        return {};
    if (datedByMonth())
        return tr("Paid off in %1 (payment %2)").arg(when(last->month), QString::number(last->month));
    return tr("Paid off on %1 (payment %2)").arg(when(last->month), QString::number(last->month));
}

QString ScheduleDocument::comparison() const
{
    const std::optional<ScheduleRow> last = without_.lastRow();
    const std::optional<ScheduleRow> monthly = monthly_.lastRow();
    if (frequency_ == PaymentFrequency::Monthly || !last || !monthly)
        return {};
    const year_month_day end = paymentDate(frequency_, first_, last->month);
    const year_month monthlyEnd = paymentMonth(firstMonth(), monthly->month);
    const int sooner = (monthlyEnd - end.year() / end.month()).count();
    const QString when = isolated(englishMonth(end.year() / end.month()));
    QString span = sooner > 0   ? tr("%1 sooner than paying monthly").arg(spanText(sooner))
                   : sooner < 0 ? tr("%1 later than paying monthly").arg(spanText(-sooner))
                                : tr("in the same month as paying monthly");
    const Cents less = monthly_.totals.interest - without_.totals.interest;
    const QString interest = less >= Money() ? tr("with %1 less interest").arg(money(less))
                                       : tr("with %1 more interest").arg(money(-less));
    QString frequency = frequencyText(frequency_);
    frequency[0] = frequency[0].toUpper();
    // Every two weeks in the US: which of the two accruals the figures are.
    if (appliedMonthly())
        frequency = tr("%1, applied monthly").arg(frequency);
    else if ((frequency_ == PaymentFrequency::EveryTwoWeeks || frequency_ == PaymentFrequency::EveryTwoWeeksAccelerated)
             && compounding_ == Compounding::WithEachPayment)
        frequency = tr("%1, interest with each payment").arg(frequency);
    const QString count = last->month == 1 ? tr("1 payment of %1").arg(money(without_.periodPayment))
                                           : tr("%1 payments of %2").arg(last->month).arg(money(without_.periodPayment));
    // The paying more often alone: the extras' own effect is the savings sentence's.
    if (extras_.any())
        return tr("%1: %2; paid off in %3, %4, %5, before any extra payment.").arg(frequency, count, when, span, interest);
    return tr("%1: %2; paid off in %3, %4, %5.").arg(frequency, count, when, span, interest);
}

QString ScheduleDocument::lumpNotPaid() const
{
    const std::optional<ScheduleRow> last = lastRow();
    if (!last || extras_.lump == Money() || extras_.lumpMonth <= last->month)
        return {};
    return tr("not paid: the loan is paid off with payment %1").arg(last->month);
}

QString ScheduleDocument::savings() const
{
    const std::optional<ScheduleRow> last = lastRow();
    if (!last)
        return {};
    if (!extras_.any())
        return tr("No extra payments: enter an amount to see what it saves.");
    const std::optional<ScheduleRow> lastWithout = lastRowWithoutExtras();
    if (!lastWithout)
        return tr("With the extra payments the loan is paid off %1; without them there is no schedule to "
                  "compare with.")
            .arg(paidOffWhen(last->month));
    const int monthsSaved = lastWithout->month - last->month; // payments, paid other than monthly
    const Cents interestSaved = without_.totals.interest - with_.totals.interest;
    if (with_.totals.extra == Money()) {
        // None taken: all of them after the loan is paid off, or due with a
        // last payment that needs none of them.
        const bool dueInSchedule = (extras_.monthly > Money() && extras_.monthlyFrom <= last->month)
                                   || (extras_.lump > Money() && extras_.lumpMonth >= 1
                                       && extras_.lumpMonth <= last->month);
        return dueInSchedule ? tr("The extra payments change nothing: payment %1 pays the loan off without them.")
                                   .arg(last->month)
                             : tr("The extra payments fall after the last payment: they change nothing.");
    }
    if (monthsSaved == 0)
        return tr("With the extra payments: interest saved %1; paid off %2 all the same.")
            .arg(money(interestSaved), paidOffWhen(last->month));
    const QString saved = frequency_ != PaymentFrequency::Monthly
                              ? (monthsSaved == 1 ? tr("1 payment saved") : tr("%1 payments saved").arg(monthsSaved))
                          : tr("%1 saved").arg(spanText(monthsSaved)); // "7 years 6 months saved"
    if (frequency_ != PaymentFrequency::Monthly)
        return tr("On top of paying %1, the extra payments: interest saved %2, %3, paid off %4 instead of %5.")
            .arg(frequencyText(frequency_), money(interestSaved), saved, paidOffWhen(last->month),
                 when(lastWithout->month));
    return tr("With the extra payments: interest saved %1, %2, paid off %3 instead of %4.")
        .arg(money(interestSaved), saved, paidOffWhen(last->month), when(lastWithout->month));
}

QString ScheduleDocument::extraPerYear() const
{
    if (extras_.monthly <= Money())
        return {};
    const int k = paymentsPerYear(frequency_);
    const Wide yearly = Wide(extras_.monthly.units()) * k;
    if (yearly > Wide(std::numeric_limits<Money::Raw>::max()))
        return {};
    return tr("that is %1 a year (%2 payments)").arg(money(Money(static_cast<Money::Raw>(yearly)))).arg(k);
}

QString ScheduleDocument::totals() const
{
    if (!lastRow())
        return {};
    const ScheduleTotals& t = with_.totals;
    return tr("Totals: payments %1, principal %2, interest %3, extra %4.")
        .arg(money(t.payments), money(t.principal), money(t.interest), money(t.extra));
}

QString ScheduleDocument::reconciliation() const
{
    const std::optional<ScheduleRow> last = lastRowWithoutExtras();
    // Only the worksheet's own loan, paid monthly as its page works it out, has its figure there.
    if (!lastRow() || !last || frequency_ != PaymentFrequency::Monthly
        || compounding_ != Compounding::WithEachPayment || (years_ > 0 && years_ != values_.Term))
        return {};
    // A schedule of another loan or rate differs from the main page for that reason, not from rounding.
    const Cents worksheetLoan = centsAsShown(values_.ActualLoan);
    if (!input_.rateChanges.empty())
        return tr("This schedule's rate changes over the loan, where the worksheet's stays at %1 %, so its interest "
                  "is not the main page's summary's.")
            .arg(isolated(localText(Rate::nearest(values_.InterestRate).value_or(Rate()), regional_)));
    if (input_.loan != worksheetLoan) {
        if (program_ && program_->upfrontFee > Cents())
            return tr("This schedule's loan, %1, is the worksheet's %2 with the program's fee of %3 financed into "
                      "it, so its interest is not the main page's summary's.")
                .arg(money(input_.loan), money(worksheetLoan), money(program_->upfrontFee));
        return tr("This schedule's loan, %1, is not the worksheet's, %2, so its interest is not the main page's "
                  "summary's.")
            .arg(money(input_.loan), money(worksheetLoan));
    }
    // The main page multiplies the exact, unrounded payment by n.
    const int n = values_.Term * 12;
    const double summaryInterest = double(n) * values_.MonthlyPI - values_.ActualLoan;
    const double difference = without_.totals.interest.toDouble() - summaryInterest;
    const QString exact = QString::fromStdString(curDecimals(values_.MonthlyPI, 6, regional_));
    const QString diff = std::abs(difference) < 0.005
                             ? tr("the same figure")
                             : tr("%1 %2").arg(money(Money::nearest(std::abs(difference)).value_or(Money())),
                                               difference < 0 ? tr("less") : tr("more"));
    QString text =
        tr("The main page's summary gives %1 in interest because it multiplies the exact payment, %2, by %3. "
           "This schedule pays the payment rounded to the cent, %4, and a last payment of %5 that leaves exactly "
           "%6, so without extra payments its interest is %7: %8.")
            .arg(isolated(QString::fromStdString(cur(summaryInterest, regional_))), isolated(exact)) // as the main page shows it
            .arg(n)
            .arg(money(input_.payment), money(last->payment), money(Money()), money(without_.totals.interest), diff);
    // At 0 % the schedule divides exactly where the main page's binary quotient
    // can fall a hair short of a half cent.
    const Cents mainPage = centsAsShown(values_.MonthlyPI);
    if (input_.rate == Rate() && input_.payment != mainPage)
        text += u' '
                + tr("At 0 % the payment is the loan divided by the %1 payments, rounded half away from zero: %2, "
                     "where the main page shows %3.")
                      .arg(QString::number(n), money(input_.payment), money(mainPage));
    return text;
}


QString ScheduleDocument::renewal() const
{
    const std::optional<Renewal> r = renewalOf(with_, renewalYears_);
    if (!r)
        return {};
    if (r->paidOff)
        return tr("The loan is paid off within a %1-year term, with payment %2 %3; by then you will have paid %4 in "
                  "interest and %5 in principal.")
            .arg(renewalYears_)
            .arg(r->payments)
            .arg(paidOffWhen(r->payments), money(r->interest), money(r->principal));
    return tr("At the end of a %1-year term, after payment %2 %3, the balance to renew is %4; by then you will "
              "have paid %5 in interest and %6 in principal.")
        .arg(renewalYears_)
        .arg(r->payments)
        .arg(paidOffWhen(r->payments), money(r->balance), money(r->interest), money(r->principal));
}
