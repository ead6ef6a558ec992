#include "CommandLine.h"

#include "CompareCommand.h"
#include "MathError.h"
#include "ScheduleCommand.h"
#include "UsageError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

namespace {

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

// Said after the options, which Qt lists itself.
constexpr const char* kHelpNotes =
    "\n"
    "Amounts use \".\" as decimal point and are rounded to cents as the fields would\n"
    "show them. With --loan, --rate and --years all given the settings file is not\n"
    "read; otherwise the saved worksheet fills in the rest, with its saved extra\n"
    "payments unless --extra, --extra-from or --lump replace them. Errors go to\n"
    "standard error with exit status 2.\n";

// An option given without its job, or with the other job's: what to say.
std::optional<std::string> misplacedOption(const QCommandLineParser& parser)
{
    static const QStringList scheduleOnly{"start", "extra", "extra-from", "lump", "rate", "years"};
    static const QStringList compareOnly{"offer", "value", "horizon"};
    const bool schedule = parser.isSet(QStringLiteral("schedule"));
    const bool compare = parser.isSet(QStringLiteral("compare"));
    if (schedule && compare)
        return "--schedule and --compare are separate jobs: give one of them";
    for (const QString& name : parser.optionNames()) {
        const bool forSchedule = scheduleOnly.contains(name), forCompare = compareOnly.contains(name);
        const bool shared = !forSchedule && !forCompare;
        if ((forSchedule && !schedule) || (forCompare && !compare) || (shared && !schedule && !compare))
            return "--" + name.toStdString() + " is used with "
                + (forCompare ? "--compare" : forSchedule ? "--schedule" : "--schedule or --compare");
    }
    return std::nullopt;
}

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
        {QStringLiteral("compare"),
         QStringLiteral("Compare 2 to 4 loan offers (payment, mortgage insurance, APR, finance charge, cost over "
                        "the years kept, break-even) as CSV on standard output and exit; --loan and --value "
                        "default to the saved worksheet.")},
        {QStringLiteral("offer"),
         QStringLiteral("An offer to compare: RATE,YEARS[,POINTS[,FEES[,MI[,LOAN]]]] - the rate in percent, "
                        "the term in years (1 to 50), discount points in percent of the loan, lender fees, "
                        "mortgage insurance in percent of the loan a year, and a loan of its own instead of "
                        "--loan."),
         QStringLiteral("OFFER")},
        {QStringLiteral("value"), QStringLiteral("The home's value, for mortgage insurance (default: the saved "
                                                 "sales price)."),
         QStringLiteral("AMOUNT")},
        {QStringLiteral("horizon"), QStringLiteral("Years you expect to keep the loan (1 to 50, default 5)."),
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
    } else if (const std::optional<std::string> misplaced = misplacedOption(parser)) {
        return fail(*misplaced);
    } else {
        try {
            out = parser.isSet(QStringLiteral("compare")) ? compareCommand(parser) : scheduleCommand(parser);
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
