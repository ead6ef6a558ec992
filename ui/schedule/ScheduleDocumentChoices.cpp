#include "ScheduleDocument.h"

#include <algorithm>

// The user's choices: the term, how often the loan is paid and compounded, the
// extras, the first payment, the view and the renewal term.

using namespace std::chrono;

void ScheduleDocument::setOptions(const ScheduleOptions& options)
{
    years_ = options.years;
    keptYears_ = years_ > 0;
    frequency_ = options.frequency;
    compounding_ = options.compounding;
    keptFrequency_ = frequency_ != ScheduleOptions{}.frequency;
    keptCompounding_ = compounding_ != ScheduleOptions{}.compounding;
    accrual_ = options.accrual;
    if (options.firstPayment) {
        first_ = *options.firstPayment;
        firstChosen_ = true;
    }
    yearly_ = options.yearly;
    renewalYears_ = options.renewalYears;
    recompute();
}

ScheduleOptions ScheduleDocument::options() const
{
    ScheduleOptions o;
    o.years = years_;
    o.frequency = frequency_;
    o.compounding = compounding_;
    if (firstChosen_)
        o.firstPayment = first_;
    o.yearly = yearly_;
    o.accrual = accrual_;
    o.renewalYears = renewalYears_;
    return o;
}

void ScheduleDocument::setExtras(const ExtraPayments& extras)
{
    if (extras == extras_)
        return;
    // A kept extra changed, its first payment too, is the user's of this run.
    keptExtra_ = keptExtra_ && extras.monthly == extras_.monthly && extras.monthlyFrom == extras_.monthlyFrom;
    keptLump_ = keptLump_ && extras.lump == extras_.lump && extras.lumpMonth == extras_.lumpMonth;
    extras_ = extras;
    recompute();
}

void ScheduleDocument::keepExtras(const ExtraPayments& extras)
{
    setExtras(extras);
    keptExtra_ = extras_.monthly > Cents();
    keptLump_ = extras_.lump > Cents();
}

template <class T>
bool ScheduleDocument::setExtra(T ExtraPayments::*field, T value)
{
    if (extras_.*field == value)
        return false;
    ExtraPayments e = extras_;
    e.*field = value;
    setExtras(e);
    return true;
}

bool ScheduleDocument::setExtraMonthly(Cents amount)
{
    return setExtra(&ExtraPayments::monthly, amount);
}

bool ScheduleDocument::setExtraFrom(int payment)
{
    return setExtra(&ExtraPayments::monthlyFrom, payment);
}

bool ScheduleDocument::setLump(Cents amount)
{
    return setExtra(&ExtraPayments::lump, amount);
}

bool ScheduleDocument::setLumpMonth(int payment)
{
    return setExtra(&ExtraPayments::lumpMonth, payment);
}

void ScheduleDocument::setFirstMonth(year_month first)
{
    setFirstDay(first / 1);
}

void ScheduleDocument::setFirstDay(year_month_day first)
{
    if (first == first_)
        return;
    first_ = first;
    if (::appliedMonthly(input_)) {
        recompute(); // the month each payment arrives in decides what it pays
        return;
    }
    emit changed(); // the figures stay; only their dates move
}

bool ScheduleDocument::chooseFirstDay(year_month_day first)
{
    if (first == first_)
        return false;
    firstChosen_ = true;
    setFirstDay(first);
    return true;
}

void ScheduleDocument::setPaymentPlan(PaymentFrequency frequency, Compounding compounding, int years)
{
    if (frequency == frequency_ && compounding == compounding_ && years == years_)
        return;
    keptFrequency_ = keptFrequency_ && frequency == frequency_;
    keptCompounding_ = keptCompounding_ && compounding == compounding_;
    keptYears_ = keptYears_ && years == years_;
    frequency_ = frequency;
    compounding_ = compounding;
    years_ = years;
    recompute();
}

bool ScheduleDocument::setYears(int years)
{
    // The term shown while following the worksheet is no choice of the user's.
    if (years == shownYears() && (years_ == 0 || years == years_))
        return false;
    years_ = years;
    keptYears_ = false;
    recompute();
    return true;
}

void ScheduleDocument::followWorksheetTerm()
{
    keptYears_ = false;
    if (years_ == 0)
        return;
    years_ = 0;
    recompute();
}

int ScheduleDocument::shownYears() const
{
    return years_ > 0 ? years_ : std::clamp(values_.Term, 1, kMaxScheduleYears);
}

bool ScheduleDocument::setFrequency(PaymentFrequency frequency)
{
    if (frequency == frequency_)
        return false;
    frequency_ = frequency;
    keptFrequency_ = false;
    recompute();
    return true;
}

bool ScheduleDocument::setCompounding(Compounding compounding)
{
    if (compounding == compounding_)
        return false;
    compounding_ = compounding;
    keptCompounding_ = false;
    recompute();
    return true;
}

bool ScheduleDocument::accrualChoosable() const
{
    return (frequency_ == PaymentFrequency::EveryTwoWeeks || frequency_ == PaymentFrequency::EveryTwoWeeksAccelerated)
           && compounding_ == Compounding::WithEachPayment;
}

bool ScheduleDocument::setAccrual(Accrual accrual)
{
    if (accrual == accrual_)
        return false;
    accrual_ = accrual;
    recompute();
    return true;
}

bool ScheduleDocument::setYearly(bool yearly)
{
    if (yearly == yearly_)
        return false;
    yearly_ = yearly;
    emit changed(); // the same figures, listed by year
    return true;
}

bool ScheduleDocument::setRenewalYears(int years)
{
    if (years == renewalYears_)
        return false;
    renewalYears_ = years;
    emit changed();
    return true;
}
