#pragma once

#include "Book.h"
#include "Schedule.h"

#include <chrono>

// The amortization schedule as a spreadsheet: the loan, rate, term, frequency,
// compounding, first payment and extras it was built from, then a row for
// each payment (or, `yearly`, for each calendar year) under the schedule
// window's captions. The schedule's status must be Ok.
Book scheduleBook(const ScheduleInput& input, const Schedule& schedule, std::chrono::year_month_day first,
                  bool yearly = false);
