#include "ScheduleCommand.h"

#include "MathError.h"
#include "OptionValues.h"
#include "Payment.h"
#include "Schedule.h"
#include "SavedWorksheet.h"
#include "ScheduleSettings.h"
#include "SettingsLocation.h"
#include "UsageError.h"
#include "WorksheetSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <cstdio>

namespace {

std::chrono::year_month firstPaymentMonth(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("start"))) {
        const QDate next = QDate::currentDate().addMonths(1);
        return std::chrono::year(next.year()) / std::chrono::month(static_cast<unsigned>(next.month()));
    }
    const QString text = parser.value(QStringLiteral("start"));
    const auto match = QRegularExpression(QStringLiteral("^([0-9]{4})-([0-9]{2})$")).match(text);
    const int year = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int month = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (year < 1 || month < 1 || month > 12)
        throw OptionError(QStringLiteral("--start: \"%1\" is not a month such as 2027-01").arg(text));
    return std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month));
}

} // namespace

std::string scheduleCommand(const QCommandLineParser& parser)
{
    const std::chrono::year_month first = firstPaymentMonth(parser);

    const bool loanGiven = parser.isSet(QStringLiteral("loan"));
    const bool rateGiven = parser.isSet(QStringLiteral("rate"));
    const bool yearsGiven = parser.isSet(QStringLiteral("years"));
    std::optional<Cents> loan;
    if (loanGiven) {
        loan = amount(parser.value(QStringLiteral("loan")), "--loan");
        if (*loan <= 0)
            throw OptionError(QStringLiteral("--loan: the loan must be more than 0.00"));
    }
    std::optional<std::int64_t> rate;
    if (rateGiven) {
        const QString text = parser.value(QStringLiteral("rate"));
        rate = rateAsTyped(text.toStdString());
        if (!rate)
            throw OptionError(
                QStringLiteral("--rate: \"%1\" is not a rate in percent from -99.9999 to 999.9999").arg(text));
    }
    int years = 0;
    if (yearsGiven) {
        const QString text = parser.value(QStringLiteral("years"));
        if (text != QLatin1String("15") && text != QLatin1String("20") && text != QLatin1String("30"))
            throw OptionError(QStringLiteral("--years: the term is 15, 20 or 30 years, not \"%1\"").arg(text));
        years = text.toInt();
    }

    // Only what is not given comes from the settings file, with its extras.
    WorksheetValues saved;
    ExtraPayments extras;
    if (!loanGiven || !rateGiven || !yearsGiven) {
        const ProfileSnapshot file = loadSettingsFile(settingsFilePath());
        // Only the saved values this schedule uses are warned about.
        std::vector<std::string> used;
        if (!loanGiven)
            used.insert(used.end(), {"SalesPrice", "DownPayment"});
        if (!rateGiven)
            used.push_back("InterestRate");
        if (!yearsGiven)
            used.push_back("Term");
        saved = savedWorksheet(file, used);
        extras = LoadScheduleChoices(file);
    }
    if (parser.isSet(QStringLiteral("extra")))
        extras.monthly = extraAmount(parser.value(QStringLiteral("extra")), "--extra");
    if (parser.isSet(QStringLiteral("extra-from")))
        extras.monthlyFrom = monthNumber(parser.value(QStringLiteral("extra-from")), "--extra-from");
    if (parser.isSet(QStringLiteral("lump"))) {
        const QString text = parser.value(QStringLiteral("lump"));
        const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
        if (at < 0)
            throw OptionError(QStringLiteral("--lump: \"%1\" is not AMOUNT@MONTH, such as 5000@60").arg(text));
        extras.lump = extraAmount(text.left(at), "--lump");
        extras.lumpMonth = monthNumber(text.mid(at + 1), "--lump");
    }

    if (loanGiven || rateGiven || yearsGiven) {
        // The fields as they would show the given values, and the worksheet's own payment.
        if (loan)
            saved.ActualLoan = static_cast<double>(*loan) / 100;
        if (rate)
            saved.InterestRate = static_cast<double>(*rate) / 10000;
        if (yearsGiven)
            saved.Term = years;
        saved.MonthlyPI = CalcPayment(saved.ActualLoan, saved.InterestRate, saved.Term * 12, kMonthlyPeriodCode);
    }
    ScheduleInput input = scheduleInputFromWorksheet(saved);
    input.extras = extras;

    // Dates are written as YYYY-MM: the last possible payment must keep a four-digit year.
    const int lastMonthIndex = int(first.year()) * 12 + int(unsigned(first.month())) - 1 + input.months - 1;
    if (input.months > 0 && lastMonthIndex / 12 > 9999)
        throw OptionError(QStringLiteral("--start: a schedule of %1 months from %2 would run past 9999-12")
                             .arg(input.months)
                             .arg(parser.isSet(QStringLiteral("start")) ? parser.value(QStringLiteral("start"))
                                                                        : QStringLiteral("next month")));

    const Schedule schedule = buildSchedule(input);
    switch (schedule.status) {
    case ScheduleStatus::Ok:
        return scheduleCsv(schedule, first);
    case ScheduleStatus::NotShown:
        throw UsageError(QStringLiteral("there is no schedule: the loan, rate or payment is more than the "
                                        "worksheet's fields can show"));
    case ScheduleStatus::NoLoan:
        throw UsageError(QStringLiteral("there is no schedule: the loan (%1) is not more than 0.00")
                             .arg(QString::fromStdString(plainAmount(input.loan))));
    case ScheduleStatus::NoTerm:
    case ScheduleStatus::TooLong:
        throw UsageError(QStringLiteral("there is no schedule for a term of %1 months").arg(input.months));
    case ScheduleStatus::Overflow:
        break;
    }
    throw MathError("the schedule's figures leave the range of amounts");
}

