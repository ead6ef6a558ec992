#include "OptionValues.h"

#include "FieldText.h"
#include "Schedule.h"
#include "ScheduleSettings.h"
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
                             .arg(QLatin1String(option), text, QString::number(kMaxSchedulePayments)));
    return *month;
}

int yearsOf(const QString& text, const QString& what, int least, int most)
{
    const std::optional<int> years = wholeNumber(text, least, most, 2);
    if (!years)
        throw OptionError(QStringLiteral("%1: \"%2\" is not a number of years from %3 to %4")
                             .arg(what, text, QString::number(least), QString::number(most)));
    return *years;
}

Cents amount(const QString& text, const char* option)
{
    const std::optional<std::int64_t> units = asTyped(text.toStdString(), kMoneyMask);
    const std::optional<Cents> cents = units ? std::optional(Money(*units)) : std::nullopt;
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


Rate lendingRate(const QString& text, const QString& what)
{
    const std::optional<std::int64_t> units = asTyped(text.toStdString(), kRateMask);
    const std::optional<Rate> rate = units ? std::optional(Rate(*units)) : std::nullopt;
    // No lender lends at a negative rate; the worksheet's own field takes one.
    if (!rate || *rate < Rate())
        throw OptionError(QStringLiteral("%1: \"%2\" is not a rate in percent from 0 to 999.9999").arg(what, text));
    return *rate;
}

Rate savedLendingRate(Rate saved)
{
    if (saved < Rate())
        throw UsageError(QStringLiteral("the saved interest rate, %1 %, is below 0 %: give --rate")
                             .arg(QString::fromStdString(saved.toText())));
    return saved;
}

Compounding compoundingOf(const QString& text, const char* option)
{
    if (const std::optional<Compounding> value = compoundingNamed(text.toStdString()))
        return *value;
    QStringList known;
    for (const Compounding c : {Compounding::WithEachPayment, Compounding::SemiAnnually, Compounding::Monthly})
        known << QLatin1String(compoundingName(c));
    throw OptionError(QStringLiteral("%1: \"%2\" is not one of %3")
                          .arg(QLatin1String(option), text, known.join(QStringLiteral(", "))));
}
