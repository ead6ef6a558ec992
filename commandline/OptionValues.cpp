#include "OptionValues.h"

#include "FieldText.h"
#include "Schedule.h"
#include "UsageError.h"

#include <QRegularExpression>

int monthNumber(const QString& text, const char* option)
{
    bool ok = false;
    const int month = text.toInt(&ok);
    if (!ok || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(text).hasMatch() || month < 1
        || month > kMaxSchedulePayments)
        throw OptionError(QStringLiteral("%1: \"%2\" is not a payment number from 1 to %3")
                             .arg(QLatin1String(option), text)
                             .arg(kMaxSchedulePayments));
    return month;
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

