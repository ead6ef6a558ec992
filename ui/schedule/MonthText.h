#pragma once

#include <QLocale>
#include <QString>

#include <chrono>

// Payment `month` (1-based) when the first is in `first`.
std::chrono::year_month paymentMonth(std::chrono::year_month first, int month);

// A month as the locale writes one ("Oct 2053", "Okt. 2053", "2053年10月"), in
// the digits of the program's money text (0-9) whatever the locale's own.
QString monthText(std::chrono::year_month month, const QLocale& locale = QLocale());

// The locale's long date format without its day and weekday: "MMMM yyyy",
// "yyyy年M月", "MMMM 'de' yyyy".
QString yearMonthFormat(const QLocale& locale);

// Every decimal digit of any script as 0-9.
QString latinDigits(QString text);

// A day as the locale writes it in short ("12/31/2027", "2027/12/31"), with a
// four-digit year and the digits 0-9.
QString dayText(std::chrono::year_month_day day, const QLocale& locale = QLocale());
// The locale's short date format with a four-digit year.
QString dayFormat(const QLocale& locale);
