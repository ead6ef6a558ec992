#pragma once

#include "Money.h"

#include <QString>

// Option values as the command line takes them: "." as decimal point, rounded
// to cents as the fields would show them. Each throws UsageError naming the
// option when the text is not a value of its kind.
int monthNumber(const QString& text, const char* option);
Cents amount(const QString& text, const char* option);
Cents extraAmount(const QString& text, const char* option);
