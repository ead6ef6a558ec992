#pragma once

#include "Schedule.h"

#include <chrono>
#include <string>
#include <vector>

// An amount as plain text with "." and exactly two decimals, "-" when negative.
std::string plainAmount(Cents amount);

// The CSV file: header Month,Date,Payment,Principal,Interest,Extra,Balance; one
// row per payment; CRLF line ends (RFC 4180); amounts "-1234.56" style. Paid
// other than monthly, the first column is "Number" and dates are YYYY-MM-DD.
// With `rates` (one a row: an adjustable rate) a Rate column ends each row, "6.1250".
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month_day first,
                        const std::vector<Rate>* rates = nullptr);
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first);
// The same with an MI column at the end: the mortgage insurance paid with each
// payment (premiums[m - 1] with payment m; 0.00 past its end).
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month_day first,
                        const std::vector<Cents>& premiums);
// Either column or both (MI, then Rate), each where given.
std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month_day first,
                        const std::vector<Cents>* premiums, const std::vector<Rate>* rates);
// The same by calendar year: header First,Last,Year,Payment,Principal,Interest,Extra,Balance,
// the first and last payment numbers of each year in columns of their own (a
// range such as "1-12" reads as a date in a spreadsheet).
std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month_day first);
std::string yearlyScheduleCsv(const Schedule& schedule, std::chrono::year_month first);
