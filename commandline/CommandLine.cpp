#include "CommandLine.h"

#include "AffordCommand.h"
#include "BookFile.h"
#include "CompareCommand.h"
#include "MathError.h"
#include "QuorvelVersion.h"
#include "RegionalSettingsReader.h"
#include "ScheduleCommand.h"
#include "SiteAddress.h"
#include "UsageError.h"
#include "WindowOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kProgram = "quorvel";
constexpr int kHelpWidth = 80;
constexpr int kOptionColumn = 26;

// One job of the command line: the option that asks for it, the options that
// go with it, and what it writes to standard output. --help lists the jobs
// from this table, in its order.
struct Job {
    QString title;                    // heading of the job's options in --help
    QString synopsis;                 // its usage line, after the program's name
    QList<QCommandLineOption> options; // the job's own option first
    std::string (*run)(const QCommandLineParser&);
    Book (*book)(const QCommandLineParser&); // the same figures as a spreadsheet (--xlsx)
};

// Every job writes its figures as a spreadsheet on request.
QCommandLineOption xlsxOption()
{
    return {QStringLiteral("xlsx"),
            QStringLiteral("Write the figures, with the inputs they come from, as a spreadsheet (.xlsx) to FILE "
                           "instead of the CSV to standard output."),
            QStringLiteral("FILE")};
}

const QList<Job>& jobs()
{
    static const QList<Job> table{
        {QStringLiteral("Schedule options"),
         QStringLiteral("--schedule [schedule options]"),
         {
             {QStringLiteral("schedule"),
              QStringLiteral("Write the amortization schedule of the saved worksheet as CSV to standard output "
                             "and exit; no window opens and the settings file is not written.")},
             {QStringLiteral("start"),
              QStringLiteral("Month (the 1st) or day of the first payment (default: next month). Twice a month "
                             "pays on the 1st and the 15th, the first on or after it."),
              QStringLiteral("YYYY-MM[-DD]")},
             {QStringLiteral("frequency"),
              QStringLiteral("How often the loan is paid: monthly (default), twice-monthly, biweekly (every two "
                             "weeks, 12 monthly payments' worth a year), biweekly-accelerated (half the monthly "
                             "payment every two weeks), weekly or weekly-accelerated (a quarter of it each week)."),
              QStringLiteral("FREQUENCY")},
             {QStringLiteral("compounding"),
              QStringLiteral("How the rate is compounded: payment (with each payment, default), semi-annual (as "
                             "Canadian fixed rates are quoted) or monthly."),
              QStringLiteral("COMPOUNDING")},
             {QStringLiteral("extra"), QStringLiteral("Extra amount paid with each payment ..."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("extra-from"), QStringLiteral("... from this payment on (default 1)."),
              QStringLiteral("NUMBER")},
             {QStringLiteral("lump"), QStringLiteral("One extra lump sum in this payment."),
              QStringLiteral("AMOUNT@MONTH")},
             {QStringLiteral("payoff-by"),
              QStringLiteral("Pay the loan off by this month or day: the schedule with the least extra with each "
                             "payment that does it (not with --extra)."),
              QStringLiteral("YYYY-MM[-DD]")},
             {QStringLiteral("loan"), QStringLiteral("Use this loan instead of the saved one."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("rate"), QStringLiteral("Use this annual interest rate instead of the saved one."),
              QStringLiteral("PERCENT")},
             {QStringLiteral("years"), QStringLiteral("Use this term (1 to 50) instead of the saved one."),
              QStringLiteral("YEARS")},
             xlsxOption(),
         },
         &scheduleCommand, &scheduleCommandBook},
        {QStringLiteral("Compare options"),
         QStringLiteral("--compare --offer OFFER --offer OFFER ... [compare options]"),
         {
             {QStringLiteral("compare"),
              QStringLiteral("Compare 2 to 4 loan offers (payment, mortgage insurance, APR, finance charge, cost "
                             "over the years kept, break-even) as CSV on standard output and exit.")},
             {QStringLiteral("offer"),
              QStringLiteral("An offer: RATE,YEARS[,POINTS[,FEES[,MI[,LOAN]]]]: the rate in percent, the term in "
                             "years (1 to 50), discount points in percent of the loan, the lender's fees that are "
                             "finance charges (not an application fee every applicant pays, whether or not the "
                             "loan is made, and not prepaid interest), mortgage insurance in percent of the loan "
                             "a year, and a loan of its own."),
              QStringLiteral("OFFER")},
             {QStringLiteral("loan"),
              QStringLiteral("The loan of every offer without one of its own (default: the saved loan)."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("value"),
              QStringLiteral("The home's value for mortgage insurance: the lower of the sales price and the "
                             "appraised value (default: the saved sales price); more than 0 when an offer has "
                             "mortgage insurance."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("horizon"),
              QStringLiteral("Years you expect to keep the loan (1 to 50, default 5)."), QStringLiteral("YEARS")},
             xlsxOption(),
         },
         &compareCommand, &compareCommandBook},
        {QStringLiteral("Afford options"),
         QStringLiteral("--afford (--income AMOUNT | --budget AMOUNT) [afford options]"),
         {
             {QStringLiteral("afford"),
              QStringLiteral("Find the highest home price an income or a monthly budget carries, with taxes, "
                             "insurance, mortgage insurance and dues, as CSV on standard output and exit.")},
             {QStringLiteral("income"), QStringLiteral("Gross annual income, before tax."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("budget"),
              QStringLiteral("A monthly budget for housing, instead of an income and its limits."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("debts"),
              QStringLiteral("Monthly payments on other debts: car, student loans, cards, support (default 0)."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("limits"),
              QStringLiteral("Housing and total payments as percents of gross monthly income, \"-\" for no "
                             "limit (default 28/36)."),
              QStringLiteral("HOUSING/TOTAL")},
             {QStringLiteral("rate"), QStringLiteral("Annual interest rate (default: the saved one)."),
              QStringLiteral("PERCENT")},
             {QStringLiteral("years"), QStringLiteral("Term, 1 to 50 years (default: the saved one)."),
              QStringLiteral("YEARS")},
             {QStringLiteral("down"), QStringLiteral("Down payment (default: the saved one) ..."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("down-percent"), QStringLiteral("... or the down payment in percent of the price."),
              QStringLiteral("PERCENT")},
             {QStringLiteral("taxes"), QStringLiteral("Annual property taxes (default: the saved ones) ..."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("tax-rate"), QStringLiteral("... or the taxes in percent of the price a year."),
              QStringLiteral("PERCENT")},
             {QStringLiteral("insurance"), QStringLiteral("Annual home insurance (default: the saved one)."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("hoa"), QStringLiteral("Monthly HOA or condo dues (default 0)."),
              QStringLiteral("AMOUNT")},
             {QStringLiteral("mi"),
              QStringLiteral("Mortgage insurance in percent of the loan a year, while the loan is above 80 % "
                             "of the price (default 0)."),
              QStringLiteral("PERCENT")},
             xlsxOption(),
         },
         &affordCommand, &affordCommandBook},
    };
    return table;
}

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kHelpAll(QStringLiteral("help-all"),
                                  QStringLiteral("Show this help with Qt's window options and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the program's version and exit."));

constexpr const char* kHelpNotes =
    "Amounts use \".\" as decimal point and are rounded to cents as the fields would "
    "show them. No job writes the settings file. --schedule reads it unless "
    "--loan, --rate and --years are all given: the saved worksheet fills in the rest, "
    "with its saved extra payments unless --extra, --extra-from or --lump replace them. "
    "--compare reads it unless every offer has a loan (--loan or its own) and --value "
    "is given: the saved Actual Loan and sales price fill in the rest. --afford reads it "
    "unless --rate, --years, the down payment, the taxes and --insurance are all given: "
    "the saved worksheet fills in the rest.";

// Words wrapped to the help's width, each line after the first indented.
// (QCommandLineParser::helpText() names the program by its path and cannot
// list options under several headings, so the help is laid out here.)
QString wrapped(const QString& text, int indent, int firstColumn)
{
    QString out;
    int column = firstColumn;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (column > indent && column + 1 + word.size() > kHelpWidth) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString optionLine(const QString& names, const QString& description)
{
    QString line = QStringLiteral("  ") + names;
    if (line.size() + 2 > kOptionColumn)
        line += QLatin1Char('\n') + QString(kOptionColumn, QLatin1Char(' '));
    else
        line = line.leftJustified(kOptionColumn);
    return line + wrapped(description, kOptionColumn, kOptionColumn) + QLatin1Char('\n');
}

QString optionLine(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString label = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        label += QStringLiteral(" <%1>").arg(option.valueName());
    return optionLine(label, option.description());
}

QString helpText(bool withQtOptions)
{
    QString text = QStringLiteral("Usage: %1 [options]\n").arg(QLatin1String(kProgram));
    for (const Job& job : jobs())
        text += QStringLiteral("  or:  %1 %2\n").arg(QLatin1String(kProgram), job.synopsis);
    text += wrapped(QStringLiteral("Quorvel works out the monthly payment of a home loan and what the loan costs "
                                   "over its whole term. Without options it opens its window."),
                    0, 0)
            + QStringLiteral("\n\nOptions:\n") + optionLine(kHelp) + optionLine(kHelpAll) + optionLine(kVersion);
    for (const Job& job : jobs()) {
        text += QLatin1Char('\n') + job.title + QStringLiteral(":\n");
        for (const QCommandLineOption& option : job.options)
            text += optionLine(option);
    }
    text += QLatin1Char('\n') + wrapped(QLatin1String(kHelpNotes), 0, 0) + QLatin1Char('\n');
    if (withQtOptions) {
        text += QStringLiteral("\nQt's window options (one or two dashes; they open the window):\n");
        for (const QtWindowOption& option : qtWindowOptions())
            text += optionLine(QStringLiteral("-%1%2").arg(QLatin1String(option.name),
                                                          option.valueName ? QStringLiteral(" <%1>").arg(
                                                              QLatin1String(option.valueName))
                                                                           : QString()),
                               QLatin1String(option.description));
    }
    text += QStringLiteral("\nExit status:\n") + optionLine(QStringLiteral("0"), QStringLiteral("Success."))
            + optionLine(QStringLiteral("1"), QStringLiteral("There is no display to show the window on, or no "
                                                             "price fits (--afford)."))
            + optionLine(QStringLiteral("2"), QStringLiteral("A usage error, a settings file that cannot be read, "
                                                             "or figures that cannot be worked out (no "
                                                             "schedule, no comparison)."))
            + QStringLiteral("\nReport bugs to: %1\nQuorvel home page: <%2>\n")
                  .arg(site_address::supportPage(), site_address::productPage());
    return text;
}

bool writeAll(const std::string& text, std::FILE* stream)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

// A value the user typed is echoed in messages: its control characters are
// shown escaped, so that it can neither start a line of its own nor send
// sequences to the terminal.
QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || u == 0x7f)
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u >= 0x80 && u < 0xa0)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The outcome of a job that failed: one line, and for a usage error a pointer to --help.
CommandLineOutcome failed(const QString& message, bool usage)
{
    CommandLineOutcome outcome{2, {}, "quorvel: " + escaped(message).toStdString() + "\n"};
    if (usage)
        outcome.err += "Try 'quorvel --help' for more information.\n";
    return outcome;
}

// The option `text` names ("--value", "-value"), or nothing.
QString optionSpelled(const QString& text, const QStringList& known)
{
    static const QRegularExpression spelling(QStringLiteral("^--?([a-z][a-z-]*)$"));
    const QRegularExpressionMatch match = spelling.match(text);
    if (!match.hasMatch())
        return {};
    const QString name = match.captured(1);
    return known.contains(name) || kHelp.names().contains(name) || kHelpAll.names().contains(name)
                   || kVersion.names().contains(name)
               ? name
               : QString();
}

QString valueNameOf(const QString& name)
{
    for (const Job& job : jobs())
        for (const QCommandLineOption& option : job.options)
            if (option.names().contains(name))
                return option.valueName();
    return {};
}

QStringList namesOf(const QList<const Job*>& chosen)
{
    QStringList names;
    for (const Job* job : chosen)
        names << QStringLiteral("--") + job->options.first().names().first();
    return names;
}

// The jobs an option belongs to.
QList<const Job*> ownersOf(const QString& option)
{
    QList<const Job*> owners;
    for (const Job& job : jobs())
        if (std::any_of(job.options.begin(), job.options.end(),
                        [&](const QCommandLineOption& o) { return o.names().contains(option); }))
            owners << &job;
    return owners;
}

} // namespace

CommandLineOutcome commandLineOutcome(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({kHelp, kHelpAll, kVersion});
    // An option two jobs share (--loan) is known to the parser once.
    QStringList known;
    for (const Job& job : jobs())
        for (const QCommandLineOption& option : job.options)
            if (!known.contains(option.names().first())) {
                known << option.names();
                parser.addOption(option);
            }
    if (!parser.parse(arguments))
        return failed(parser.errorText(), true);
    // "--loan --value 350000": the parser takes "--value" for the loan; the
    // user left the loan out.
    for (const QString& name : parser.optionNames())
        for (const QString& value : parser.values(name))
            if (const QString option = optionSpelled(value, known); !option.isEmpty())
                return failed(QStringLiteral("--%1 needs a value (%2) before %3")
                                  .arg(name, valueNameOf(name), value),
                              true);
    if (!parser.positionalArguments().isEmpty())
        return failed(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()), true);

    if (parser.isSet(kHelp) || parser.isSet(kHelpAll))
        return {0, helpText(parser.isSet(kHelpAll)).toStdString(), {}};
    if (parser.isSet(kVersion))
        return {0, "Quorvel " QUORVEL_VERSION "\n", {}};

    QList<const Job*> chosen;
    for (const Job& job : jobs())
        if (parser.isSet(job.options.first()))
            chosen << &job;
    if (chosen.size() > 1)
        return failed(QStringLiteral("%1 are separate jobs: give one of them").arg(namesOf(chosen).join(" and ")),
                      true);
    // Every option must belong to the job given, or name the jobs it is for.
    for (const QString& option : parser.optionNames()) {
        const QList<const Job*> owners = ownersOf(option);
        if (chosen.isEmpty() || !owners.contains(chosen.first()))
            return failed(QStringLiteral("--%1 is used with %2").arg(option, namesOf(owners).join(" or ")), true);
    }
    try {
        if (parser.isSet(QStringLiteral("xlsx"))) {
            const QString file = parser.value(QStringLiteral("xlsx"));
            QString error;
            if (!writeBookFile(file, chosen.first()->book(parser), readRegionalSettings(), &error))
                return failed(QStringLiteral("cannot write %1: %2").arg(file, error), false);
            return {0, {}, {}};
        }
        return {0, chosen.first()->run(parser), {}};
    } catch (const NoAnswer& e) {
        return {1, {}, "quorvel: " + escaped(QString::fromStdString(e.what())).toStdString() + "\n"};
    } catch (const OptionError& e) {
        return failed(QString::fromStdString(e.what()), true);
    } catch (const MathError& e) {
        return failed(QStringLiteral("valid results cannot be calculated for this worksheet (%1)")
                          .arg(QString::fromStdString(e.what())),
                      false);
    } catch (const std::exception& e) {
        return failed(QString::fromStdString(e.what()), false);
    }
}

std::optional<int> runCommandLine(int argc, char** argv)
{
    const PartedArguments arguments = partArguments(argumentList(argc, argv));
    const QStringList& rest = arguments.rest;
    if (rest.size() <= 1 || (rest.size() == 2 && rest[1] == QLatin1String("--")))
        return std::nullopt; // nothing but the window's options

    // No platform plugin: the command line works without a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    const CommandLineOutcome outcome = commandLineOutcome(rest);
    if (!writeAll(outcome.err, stderr))
        return outcome.status;
    if (!writeAll(outcome.out, stdout)) {
        writeAll(failed(QStringLiteral("cannot write to standard output"), false).err, stderr);
        return 2;
    }
    return outcome.status;
}
