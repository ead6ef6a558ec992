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

// The command line's jobs, each declared in its own *Command.cpp. --help lists
// them, their options and their notes in this order.
const QList<const CommandJob*>& jobs()
{
    static const QList<const CommandJob*> table{&scheduleJob(), &compareJob(), &affordJob()};
    return table;
}

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and exit."));
const QCommandLineOption kHelpAll(QStringLiteral("help-all"),
                                  QStringLiteral("Show this help with Qt's window options and exit."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the program's version and exit."));

// The help's closing notes; each job's own follow.
constexpr const char* kHelpNotes =
    "Amounts use \".\" as decimal point and are rounded to cents as the fields would "
    "show them. No job writes the settings file. No job takes a negative rate, given "
    "or saved. At 0 % every job pays the loan divided by the number of payments, "
    "rounded half away from zero.";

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
    for (const CommandJob* job : jobs())
        text += QStringLiteral("  or:  %1 %2\n").arg(QLatin1String(kProgram), job->synopsis);
    text += wrapped(QStringLiteral("Quorvel works out the monthly payment of a home loan and what the loan costs "
                                   "over its whole term. Without options it opens its window."),
                    0, 0)
            + QStringLiteral("\n\nOptions:\n") + optionLine(kHelp) + optionLine(kHelpAll) + optionLine(kVersion);
    QString notes = QLatin1String(kHelpNotes);
    for (const CommandJob* job : jobs()) {
        text += QLatin1Char('\n') + job->title + QStringLiteral(":\n");
        for (const QCommandLineOption& option : job->options)
            text += optionLine(option);
        notes += QLatin1Char(' ') + job->notes;
    }
    text += QLatin1Char('\n') + wrapped(notes, 0, 0) + QLatin1Char('\n');
    if (withQtOptions) {
        text += QStringLiteral("\nQt's window options (one or two dashes; they open the window):\n");
        for (const QtWindowOption& option : qtWindowOptions())
            text += optionLine(QStringLiteral("-%1%2").arg(QLatin1String(option.name),
                                                          option.valueName ? QStringLiteral(" <%1>").arg(
                                                              QLatin1String(option.valueName))
                                                                           : QString()),
                               QLatin1String(option.description));
    }
    QString noAnswer = QStringLiteral("There is no display to show the window on");
    QStringList noFigures;
    for (const CommandJob* job : jobs()) {
        if (!job->noAnswer.isEmpty())
            noAnswer += QStringLiteral(", or %1 (--%2)").arg(job->noAnswer, job->options.first().names().first());
        if (!job->noFigures.isEmpty())
            noFigures << job->noFigures;
    }
    text += QStringLiteral("\nExit status:\n") + optionLine(QStringLiteral("0"), QStringLiteral("Success."))
            + optionLine(QStringLiteral("1"), noAnswer + QLatin1Char('.'))
            + optionLine(QStringLiteral("2"), QStringLiteral("A usage error, a settings file that cannot be read, "
                                                             "or figures that cannot be worked out (%1).")
                                                  .arg(noFigures.join(QStringLiteral(", "))))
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
    for (const CommandJob* job : jobs())
        for (const QCommandLineOption& option : job->options)
            if (option.names().contains(name))
                return option.valueName();
    return {};
}

QStringList namesOf(const QList<const CommandJob*>& chosen)
{
    QStringList names;
    for (const CommandJob* job : chosen)
        names << QStringLiteral("--") + job->options.first().names().first();
    return names;
}

// The jobs an option belongs to.
QList<const CommandJob*> ownersOf(const QString& option)
{
    QList<const CommandJob*> owners;
    for (const CommandJob* job : jobs())
        if (std::any_of(job->options.begin(), job->options.end(),
                        [&](const QCommandLineOption& o) { return o.names().contains(option); }))
            owners << job;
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
    for (const CommandJob* job : jobs())
        for (const QCommandLineOption& option : job->options)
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
        return {0, "Quorvel " QUORVEL_VERSION "\nCopyright (C) 2007 Ostrival Software\n", {}};

    QList<const CommandJob*> chosen;
    for (const CommandJob* job : jobs())
        if (parser.isSet(job->options.first()))
            chosen << job;
    if (chosen.size() > 1)
        return failed(QStringLiteral("%1 are separate jobs: give one of them").arg(namesOf(chosen).join(" and ")),
                      true);
    // Every option must belong to the job given, or name the jobs it is for.
    for (const QString& option : parser.optionNames()) {
        const QList<const CommandJob*> owners = ownersOf(option);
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
