#pragma once

// The tool windows' choices and the plan as named fields (FixedToString.h):
// a failing QCOMPARE of two of them names each field that differs and its
// value on either side.
#include "AffordSettings.h"
#include "CompareSettings.h"
#include "FixedToString.h"
#include "PlanSettings.h"
#include "ScheduleSettings.h"

#include <chrono>
#include <cstdio>

inline std::string dayText(const std::optional<std::chrono::year_month_day>& day)
{
    if (!day)
        return "none";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day->year()), unsigned(day->month()), unsigned(day->day()));
    return text;
}

inline NamedFields fieldsOf(const ScheduleOptions& o)
{
    return NamedFields()("years", o.years)("frequency", frequencyName(o.frequency))(
               "compounding", compoundingName(o.compounding))("firstPayment", dayText(o.firstPayment).c_str())(
               "yearly", o.yearly)("accrual", o.accrual == Accrual::AppliedMonthly ? "monthly" : "payment")(
               "renewalYears", o.renewalYears);
}

inline NamedFields& offerFields(NamedFields& fields, const std::string& prefix, const OfferChoice& offer)
{
    return fields(prefix + "name", offer.name)(prefix + "loan", offer.loan)(prefix + "rate", offer.rate)(
        prefix + "years", offer.years)(prefix + "points", offer.points)(prefix + "fees", offer.fees)(
        prefix + "mortgageInsurance", offer.mortgageInsurance);
}

inline NamedFields fieldsOf(const OfferChoice& offer)
{
    NamedFields fields;
    return offerFields(fields, "", offer);
}

inline NamedFields fieldsOf(const CompareChoices& c)
{
    NamedFields fields;
    fields("offers", int(c.offers.size()))("homeValue", c.homeValue)("yearsKept", c.yearsKept);
    for (std::size_t k = 0; k < c.offers.size(); ++k)
        offerFields(fields, "offers[" + std::to_string(k) + "].", c.offers[k]);
    return fields;
}

inline NamedFields fieldsOf(const AffordChoices& c)
{
    return NamedFields()("useBudget", c.useBudget)("income", c.income)("debts", c.debts)("budget", c.budget)(
               "housingLimit", c.housingLimit)("totalLimit", c.totalLimit)("rate", c.rate)("years", c.years)(
               "downInPercent", c.downInPercent)("down", c.down)("downPercent", c.downPercent)(
               "taxesAsRate", c.taxesAsRate)("taxes", c.taxes)("taxRate", c.taxRate)("insurance", c.insurance)(
               "compounding", compoundingName(c.compounding))(
               "canada", c.canada)("heating", c.heating)("savings", c.savings)("closingInPercent", c.closingInPercent)(
               "closingPercent", c.closingPercent);
}

inline NamedFields fieldsOf(const PlanValues& p)
{
    return NamedFields()("program", programKey(p.program))("mortgageInsurance", p.mortgageInsurance)("hoa", p.hoa)(
               "value", p.value)("closingCosts", p.closingCosts);
}
