#include "ScheduleDocument.h"

#include "MoneyText.h"
#include "MonthText.h"

#include <QLocale>

#include <cmath>

using namespace std::chrono;

ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent) {}

void ScheduleDocument::setWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    input_ = scheduleInputFromWorksheet(values);
    recompute();
}

void ScheduleDocument::setExtras(const ExtraPayments& extras)
{
    if (extras == extras_)
        return;
    extras_ = extras;
    recompute();
}

void ScheduleDocument::setFirstMonth(year_month first)
{
    if (first == first_)
        return;
    first_ = first;
    emit changed(); // the figures stay; only their dates move
}

void ScheduleDocument::recompute()
{
    ScheduleInput plain = input_;
    plain.extras = {};
    without_ = buildSchedule(plain);
    if (extras_.any()) {
        ScheduleInput extra = input_;
        extra.extras = extras_;
        with_ = buildSchedule(extra);
    } else {
        with_ = without_;
    }
    emit changed();
}

QString ScheduleDocument::money(Cents amount) const
{
    return isolated(QString::fromStdString(curCents(amount, regional_)));
}

QString ScheduleDocument::when(int payment) const
{
    return isolated(englishMonthText(paymentMonth(first_, payment)));
}

QString ScheduleDocument::summary() const
{
    const QString rate = QLocale::c().toString(double(input_.rate) / 10000, 'f', 4)
                             .replace(u'.', QString::fromStdString(regional_.decimalSeparator));
    return tr("Loan %1 at %2 % for %3 years: %4 monthly payments of %5.")
        .arg(money(input_.loan), isolated(rate))
        .arg(input_.months / 12)
        .arg(input_.months)
        .arg(money(input_.payment));
}

QString ScheduleDocument::message() const
{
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
    return last ? tr("Paid off in %1 (payment %2)").arg(when(last->month)).arg(last->month) : QString();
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
        return tr("With the extra payments the loan is paid off in %1; without them there is no schedule to "
                  "compare with.")
            .arg(when(last->month));
    const int monthsSaved = lastWithout->month - last->month;
    const Cents interestSaved = without_.totals.interest - with_.totals.interest;
    if (with_.totals.extra == 0)
        return tr("The extra payments fall after the last payment: they change nothing.");
    if (monthsSaved == 0)
        return tr("With the extra payments: interest saved %1; paid off in %2 all the same.")
            .arg(money(interestSaved), when(last->month));
    const QString saved = monthsSaved == 1 ? tr("1 month saved") : tr("%1 months saved").arg(monthsSaved);
    return tr("With the extra payments: interest saved %1, %2, paid off in %3 instead of %4.")
        .arg(money(interestSaved), saved, when(last->month), when(lastWithout->month));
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
    if (!lastRow() || !last)
        return {};
    // The main page multiplies the exact, unrounded payment by n.
    const int n = values_.Term * 12;
    const double summaryInterest = double(n) * values_.MonthlyPI - values_.ActualLoan;
    const double difference = double(without_.totals.interest) / 100 - summaryInterest;
    const QString exact = QString::fromStdString(curDecimals(values_.MonthlyPI, 6, regional_));
    const QString diff = std::abs(difference) < 0.005
                             ? tr("the same figure")
                             : tr("%1 %2").arg(money(Cents(std::llround(std::abs(difference) * 100))),
                                               difference < 0 ? tr("less") : tr("more"));
    return tr("The main page's summary gives %1 in interest because it multiplies the exact payment, %2, by %3. "
              "This schedule pays the payment rounded to the cent, %4, and a last payment of %5 that leaves exactly "
              "%6, so without extra payments its interest is %7: %8.")
        .arg(isolated(QString::fromStdString(cur(summaryInterest, regional_))), isolated(exact)) // as the main page shows it
        .arg(n)
        .arg(money(input_.payment), money(last->payment), money(0), money(without_.totals.interest), diff);
}
