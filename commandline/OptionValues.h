#pragma once

#include "Money.h"

#include <QString>

#include <optional>

// `text` as a whole number from `least` to `most`, written in the digits 0-9
// alone (at most `digits` of them, when more than 0); nothing otherwise.
std::optional<int> wholeNumber(const QString& text, int least, int most, int digits = 0);

// Every message quotes what the user typed through one multi-argument
// QString::arg: a chained arg would read "%1" in the typed text as its own.

// Option values as the command line takes them: "." as decimal point, rounded
// to cents as the fields would show them. Each throws UsageError naming the
// option when the text is not a value of its kind.
int monthNumber(const QString& text, const char* option);
// A number of years from `least` to `most` in one or two digits; `what` names
// the option (or the piece of one) in the message.
int yearsOf(const QString& text, const QString& what, int least, int most);
Cents amount(const QString& text, const char* option);
Cents extraAmount(const QString& text, const char* option);
// A yearly rate as typed, 0 to 999.9999 %; `what` names the option (or the piece of one).
Rate lendingRate(const QString& text, const QString& what);
// The saved worksheet's rate, which its field lets be negative: refused then
// (UsageError), pointing to --rate.
Rate savedLendingRate(Rate saved);

enum class Compounding;
// --compounding's value: payment, semi-annual or monthly, as the settings file
// names them (UsageError naming `option` otherwise).
Compounding compoundingOf(const QString& text, const char* option);
