#pragma once

#include <QString>

#include <chrono>

// Dates inside the program's English sentences: English month names and digits
// 0-9, whatever the user's locale.

// "Oct 2053"
QString englishMonth(std::chrono::year_month month);
// "October 2053"
QString englishLongMonth(std::chrono::year_month month);
// "Oct 5, 2053"
QString englishDay(std::chrono::year_month_day day);
