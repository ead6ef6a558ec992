#include "CommandLine.h"

#include "HeadlessWorksheetView.h"
#include "MathError.h"
#include "Payment.h"
#include "RegionalSettingsReader.h"
#include "Schedule.h"
#include "ScheduleSettings.h"
#include "SettingsLocation.h"
#include "WorksheetSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

// What went wrong, as the one line the user reads on standard error.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Qt's own window options (QGuiApplication and QApplication take them, with one
// or two dashes): a command line of these alone still opens the window.
bool isQtWindowOption(QString name)
{
    static const QStringList qtOptions{
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "reverse", "session", "display", "name", "title", "geometry", "dialogs", "style",
        "stylesheet", "widgetcount", "nograb", "dograb", "sync", "visual", "ncols", "cmap", "testability",
        "qmljsdebugger"};
    name.remove(QRegularExpression(QStringLiteral("^--?")));
    name = name.section(QLatin1Char('='), 0, 0);
    return qtOptions.contains(name);
}

bool wantsCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--"))
            return false;
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1 && !isQtWindowOption(arg))
            return true;
    }
    return false;
}

int monthNumber(const QString& text, const char* option)
{
    bool ok = false;
    const int month = text.toInt(&ok);
    if (!ok || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(text).hasMatch() || month < 1
        || month > kMaxScheduleMonths)
        throw UsageError(QStringLiteral("%1: \"%2\" is not a payment number from 1 to %3")
                             .arg(QLatin1String(option), text)
                             .arg(kMaxScheduleMonths));
    return month;
}

Cents amount(const QString& text, const char* option)
{
    const std::optional<Cents> cents = amountAsTyped(text.toStdString());
    if (!cents)
        throw UsageError(QStringLiteral("%1: \"%2\" is not an amount such as 1234.56 (at most 999999999.99)")
                             .arg(QLatin1String(option), text));
    return *cents;
}

Cents extraAmount(const QString& text, const char* option)
{
    const Cents cents = amount(text, option);
    if (cents < 0)
        throw UsageError(QStringLiteral("%1: an extra payment cannot be negative").arg(QLatin1String(option)));
    return cents;
}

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
        throw UsageError(QStringLiteral("--start: \"%1\" is not a month such as 2027-01").arg(text));
    return std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month));
}

// Fails when the settings file is there but cannot be read; a missing file is
// the first start, with the default worksheet.
void checkReadable(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return;
    std::ifstream in(path, std::ios::binary);
    char c;
    if (!in || (!in.get(c) && !in.eof()) || info.isDir())
        throw UsageError(QStringLiteral("cannot read the settings file %1").arg(info.filePath()));
}

// The worksheet the window would show at start: the saved values put into the
// fields, the saved term's button (30 years for any other term), recalculated.
struct SavedWorksheet {
    double loan, rate, payment;
    int years;
};

SavedWorksheet savedWorksheet(const ProfileFile& file)
{
    const RegionalSettings regional = readRegionalSettings();
    WorksheetValues values = LoadSettings(file, regional);
    HeadlessWorksheetView view;
    using F = NumericFieldId;
    view.setValue(F::edtSalesPrice, values.SalesPrice);
    view.setValue(F::edtDownPayment, values.DownPayment);
    view.setValue(F::edtActualLoan, values.ActualLoan);
    view.setValue(F::edtInterestRate, values.InterestRate);
    view.setValue(F::edtAnnualTaxes, values.AnnualTaxes);
    view.setValue(F::edtAnnualInsurance, values.AnnualInsurance);
    view.setValue(F::edtMonthlyPI, values.MonthlyPI);
    view.setValue(F::edtMonthlyPITI, values.MonthlyPITI);
    view.select(values.Term == 15 ? TermButtonId::rb15 : values.Term == 20 ? TermButtonId::rb20 : TermButtonId::rb30);
    Calculate(view, values, regional);
    return {view.value(F::edtActualLoan), view.value(F::edtInterestRate), view.value(F::edtMonthlyPI), values.Term};
}

std::string scheduleText(const QCommandLineParser& parser)
{
    const std::chrono::year_month first = firstPaymentMonth(parser);

    const bool loanGiven = parser.isSet(QStringLiteral("loan"));
    const bool rateGiven = parser.isSet(QStringLiteral("rate"));
    const bool yearsGiven = parser.isSet(QStringLiteral("years"));
    std::optional<Cents> loan;
    if (loanGiven) {
        loan = amount(parser.value(QStringLiteral("loan")), "--loan");
        if (*loan <= 0)
            throw UsageError(QStringLiteral("--loan: the loan must be more than 0.00"));
    }
    std::optional<std::int64_t> rate;
    if (rateGiven) {
        const QString text = parser.value(QStringLiteral("rate"));
        rate = rateAsTyped(text.toStdString());
        if (!rate)
            throw UsageError(
                QStringLiteral("--rate: \"%1\" is not a rate in percent from -99.9999 to 999.9999").arg(text));
    }
    int years = 0;
    if (yearsGiven) {
        const QString text = parser.value(QStringLiteral("years"));
        if (text != QLatin1String("15") && text != QLatin1String("20") && text != QLatin1String("30"))
            throw UsageError(QStringLiteral("--years: the term is 15, 20 or 30 years, not \"%1\"").arg(text));
        years = text.toInt();
    }

    // Only what is not given comes from the settings file, with its extras.
    SavedWorksheet saved{};
    ExtraPayments extras;
    if (!loanGiven || !rateGiven || !yearsGiven) {
        const std::string path = settingsFilePath();
        checkReadable(path);
        const ProfileFile file(path);
        saved = savedWorksheet(file);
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
            throw UsageError(QStringLiteral("--lump: \"%1\" is not AMOUNT@MONTH, such as 5000@60").arg(text));
        extras.lump = extraAmount(text.left(at), "--lump");
        extras.lumpMonth = monthNumber(text.mid(at + 1), "--lump");
    }

    ScheduleInput input;
    if (loanGiven || rateGiven || yearsGiven) {
        // The fields as they would show the given values, and the worksheet's own payment.
        const double l = loan ? static_cast<double>(*loan) / 100 : saved.loan;
        const double r = rate ? static_cast<double>(*rate) / 10000 : saved.rate;
        const int y = yearsGiven ? years : saved.years;
        const double payment = CalcPayment(l, r, y * 12, kMonthlyPeriodCode);
        input = scheduleInputFromWorksheet(l, r, y, payment);
    } else {
        input = scheduleInputFromWorksheet(saved.loan, saved.rate, saved.years, saved.payment);
    }
    input.extras = extras;

    // Dates are written as YYYY-MM: the last possible payment must keep a four-digit year.
    const int lastMonthIndex = int(first.year()) * 12 + int(unsigned(first.month())) - 1 + input.months - 1;
    if (input.months > 0 && lastMonthIndex / 12 > 9999)
        throw UsageError(QStringLiteral("--start: a schedule of %1 months from %2 would run past 9999-12")
                             .arg(input.months)
                             .arg(parser.isSet(QStringLiteral("start")) ? parser.value(QStringLiteral("start"))
                                                                        : QStringLiteral("next month")));

    const Schedule schedule = buildSchedule(input);
    switch (schedule.status) {
    case ScheduleStatus::Ok:
        return scheduleCsv(schedule, first);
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

// Said after the options, which Qt lists itself.
constexpr const char* kHelpNotes =
    "\n"
    "Amounts use \".\" as decimal point and are rounded to cents as the fields would\n"
    "show them. With --loan, --rate and --years all given the settings file is not\n"
    "read; otherwise the saved worksheet fills in the rest, with its saved extra\n"
    "payments unless --extra, --extra-from or --lump replace them. Errors go to\n"
    "standard error with exit status 2.\n";

bool writeAll(const std::string& text, std::FILE* stream)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    return 2;
}

} // namespace

std::optional<int> runCommandLine(int argc, char** argv)
{
    if (!wantsCommandLine(argc, argv))
        return std::nullopt;

    // No platform plugin: the command line works without a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.0"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quorvel works out the monthly payment of a home loan. Without options it opens its window."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("schedule"),
         QStringLiteral("Write the amortization schedule of the saved worksheet as CSV to standard output and "
                        "exit; no window opens and the settings file is not written.")},
        {QStringLiteral("start"), QStringLiteral("Month of the first payment (default: next month)."),
         QStringLiteral("YYYY-MM")},
        {QStringLiteral("extra"), QStringLiteral("Extra amount paid every month ..."), QStringLiteral("AMOUNT")},
        {QStringLiteral("extra-from"), QStringLiteral("... from this payment on (default 1)."),
         QStringLiteral("MONTH")},
        {QStringLiteral("lump"), QStringLiteral("One extra lump sum in this payment."),
         QStringLiteral("AMOUNT@MONTH")},
        {QStringLiteral("loan"), QStringLiteral("Use this loan instead of the saved one."), QStringLiteral("AMOUNT")},
        {QStringLiteral("rate"), QStringLiteral("Use this annual interest rate instead of the saved one."),
         QStringLiteral("PERCENT")},
        {QStringLiteral("years"), QStringLiteral("Use this term (15, 20 or 30) instead of the saved one."),
         QStringLiteral("YEARS")},
    });
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        return fail("unexpected argument \"" + parser.positionalArguments().first().toStdString() + "\"");

    std::string out;
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out = parser.helpText().toStdString() + kHelpNotes;
    } else if (parser.isSet(version)) {
        out = (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion())
                  .toStdString()
              + "\n";
    } else if (!parser.isSet(QStringLiteral("schedule"))) {
        return fail("--" + parser.optionNames().first().toStdString() + " is used with --schedule");
    } else {
        try {
            out = scheduleText(parser);
        } catch (const UsageError& e) {
            return fail(e.what());
        } catch (const MathError& e) {
            return fail(std::string("valid results cannot be calculated for this worksheet (") + e.what() + ")");
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    if (!writeAll(out, stdout))
        return fail("cannot write to standard output");
    return 0;
}
