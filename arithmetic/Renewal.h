#pragma once

#include "Schedule.h"

#include <chrono>
#include <optional>
#include <string>

// Where a loan stands at the end of its term, when what is still owed is lent
// again at a new rate (a Canadian five-year term on a 25-year amortization):
// the balance after the term's last payment and what was paid by then.
struct Renewal {
    int years = 0;      // the term
    int payments = 0;   // the payments made in it (fewer when the loan is paid off sooner)
    bool paidOff = false; // the loan is paid off within the term
    Cents paid{}, principal{}, interest{}, extra{}; // totals over those payments (paid: the extra included)
    Cents balance{};    // owed after the last of them
    bool operator==(const Renewal&) const = default;
};

inline constexpr int kMinRenewalYears = 1;
inline constexpr int kMaxRenewalYears = kMaxScheduleYears;

// The renewal after `years` of the schedule's payments (years x its payments a
// year); nothing without a schedule.
std::optional<Renewal> renewalOf(const Schedule& schedule, int years);

// The command line's answer: header Term,Payments,Date,Paid,Principal,Interest,Extra,Balance
// and one row, the date that of the term's last payment; CRLF line ends.
std::string renewalCsv(const Renewal& renewal, const Schedule& schedule, std::chrono::year_month_day first);
