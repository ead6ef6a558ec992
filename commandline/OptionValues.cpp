#include "OptionValues.h"

#include "FieldText.h"
#include "Schedule.h"
#include "UsageError.h"

#include <QRegularExpression>

std::optional<int> wholeNumber(const QString& text, int least, int most, int digits)
{
    const QString pattern = digits > 0 ? QStringLiteral("^[0-9]{1,%1}$").arg(digits) : QStringLiteral("^[0-9]+$");
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || !QRegularExpression(pattern).match(text).hasMatch() || number < least || number > most)
        return std::nullopt;
    return number;
}

int monthNumber(const QString& text, const char* option)
{
    const std::optional<int> month = wholeNumber(text, 1, kMaxSchedulePayments);
    if (!month)
        throw OptionError(QStringLiteral("%1: \"%2\" is not a payment number from 1 to %3")
                             .arg(QLatin1String(option), text)
                             .arg(kMaxSchedulePayments));
    return *month;
}

int yearsOf(const QString& text, const QString& what, int least, int most)
{
    const std::optional<int> years = wholeNumber(text, least, most, 2);
    if (!years)
        throw OptionError(QStringLiteral("%1: \"%2\" is not a number of years from %3 to %4")
                             .arg(what, text)
                             .arg(least)
                             .arg(most));
    return *years;
}

Cents amount(const QString& text, const char* option)
{
    const std::optional<Cents> cents = amountAsTyped(text.toStdString());
    if (!cents)
        throw OptionError(QStringLiteral("%1: \"%2\" is not an amount such as 1234.56 (at most 999999999.99)")
                             .arg(QLatin1String(option), text));
    return *cents;
}

Cents extraAmount(const QString& text, const char* option)
{
    const Cents cents = amount(text, option);
    if (cents < Money())
        throw OptionError(QStringLiteral("%1: an extra payment cannot be negative").arg(QLatin1String(option)));
    return cents;
}

