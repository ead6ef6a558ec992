#pragma once

#include "AdjustableRate.h"
#include "Book.h"
#include "LoanProgram.h"
#include "Renewal.h"
#include "Schedule.h"

#include <chrono>

// The amortization schedule as a spreadsheet: the loan, rate, term, frequency,
// compounding, first payment and extras it was built from, then a row for
// each payment (or, `yearly`, for each calendar year) under the schedule
// window's captions, with a Held column where payments are held and applied
// monthly. The schedule's status must be Ok.
Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, std::chrono::year_month_day first,
                  bool yearly = false);
// The same with the loan program among the inputs (its base loan, financed
// fee, the home's value and the premium's rate) and an MI column at the end:
// the premium paid with each payment.
Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, std::chrono::year_month_day first,
                  const ProgramLoan& program, const ProgramCosts& costs);
// The loan program added to a schedule's inputs and, in a book of payments,
// the MI column.
void addProgram(Book& book, const ProgramLoan& program, const ProgramCosts& costs);
// An adjustable rate added to a schedule's inputs (its terms, floor, ceiling,
// rounding and index path) and, in a book of payments, a Rate column at the
// end: the rate of each payment, `rates[m - 1]` with payment m.
void addAdjustableRate(Book& book, const ArmTerms& terms, const ArmPath& path, Rate start,
                       const std::vector<Rate>& rates);
// Where the loan stands at renewal, added to a schedule's inputs: the figures
// of --renewal's CSV row (the term, the payments made, the last one's date,
// what was paid, its principal, interest and extra, and the balance).
void addRenewal(Book& book, const Renewal& renewal, const Schedule& schedule, std::chrono::year_month_day first);

// How the rate is compounded, as the books name it.
const char* compoundingCaption(Compounding compounding);
