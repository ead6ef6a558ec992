#include "ArmOptions.h"

#include "UsageError.h"

#include <QStringList>

namespace {

// A percent with up to four decimals, within ±99.9999 (`negative`: below zero allowed).
Rate armPercent(const QCommandLineParser& parser, const char* option, bool negative)
{
    const QString text = parser.value(QLatin1String(option));
    const std::string plain = text.toStdString();
    const std::optional<Rate> rate = plain.find_first_not_of("-.0123456789") == std::string::npos
                                         ? Rate::fromText(plain)
                                         : std::nullopt;
    if (!rate || *rate > Rate(999'999) || *rate < (negative ? Rate(-999'999) : Rate()))
        throw OptionError(QStringLiteral("--%1: \"%2\" is not a percent from %3 to 99.9999 with up to four decimals")
                              .arg(QLatin1String(option), text,
                                   negative ? QStringLiteral("-99.9999") : QStringLiteral("0")));
    return *rate;
}

} // namespace

QCommandLineOption armOption()
{
    return {QStringLiteral("arm"),
            QStringLiteral("An adjustable rate: F/A:MARGIN:INITIAL/PERIODIC/LIFETIME, such as 5/6:2.75:2/1/5: "
                           "F years (1, 3, 5, 7 or 10) at the rate, then a change every year (A = 1) or every six "
                           "months (A = 6) to the index + the margin rounded to an eighth, moved at most the "
                           "initial cap at the first change and the periodic cap after, never more than the "
                           "lifetime cap above the rate nor below the margin. Monthly payments only."),
            QStringLiteral("SPEC")};
}

QCommandLineOption indexOption(const QString& description)
{
    return {QStringLiteral("index"), description, QStringLiteral("PERCENT")};
}

QList<QCommandLineOption> armTermOptions()
{
    return {
        {QStringLiteral("floor"), QStringLiteral("With --arm: the lowest rate the note allows (default: the margin)."),
         QStringLiteral("PERCENT")},
        {QStringLiteral("ceiling"),
         QStringLiteral("With --arm: the highest rate the note allows (default: the rate + the lifetime cap)."),
         QStringLiteral("PERCENT")},
        {QStringLiteral("rounding"),
         QStringLiteral("With --arm: how index + margin is rounded to an eighth: nearest (a tie down, as Fannie "
                        "Mae rounds; default), nearest-up (a tie up) or up (to the next eighth)."),
         QStringLiteral("ROUNDING")},
    };
}

std::optional<ArmTerms> armTermsOption(const QCommandLineParser& parser)
{
    if (!parser.isSet(QStringLiteral("arm"))) {
        for (const char* option : {"floor", "ceiling", "rounding"})
            if (parser.isSet(QLatin1String(option)))
                throw OptionError(QStringLiteral("--%1 goes with --arm").arg(QLatin1String(option)));
        return std::nullopt;
    }
    const QString text = parser.value(QStringLiteral("arm"));
    std::optional<ArmTerms> terms = armTermsFromText(text.toStdString());
    if (!terms)
        throw OptionError(QStringLiteral("--arm: \"%1\" is not F/A:MARGIN:INITIAL/PERIODIC/LIFETIME with F one of 1, "
                                         "3, 5, 7, 10 and A 1 or 6, such as 5/6:2.75:2/1/5")
                              .arg(text));
    if (parser.isSet(QStringLiteral("floor")))
        terms->minimum = armPercent(parser, "floor", false);
    if (parser.isSet(QStringLiteral("ceiling")))
        terms->maximum = armPercent(parser, "ceiling", false);
    if (parser.isSet(QStringLiteral("rounding"))) {
        const QString name = parser.value(QStringLiteral("rounding"));
        const std::optional<ArmRounding> rounding = armRoundingNamed(name.toStdString());
        if (!rounding)
            throw OptionError(QStringLiteral("--rounding: \"%1\" is not one of nearest, nearest-up, up").arg(name));
        terms->rounding = *rounding;
    }
    return terms;
}

Rate indexOptionValue(const QCommandLineParser& parser)
{
    return armPercent(parser, "index", true);
}
