#include "ProgramOptions.h"

#include "FieldText.h"
#include "OfferComparison.h"
#include "UsageError.h"

#include <QStringList>

#include <cstdio>

QString programNames(bool withConventional)
{
    QStringList names;
    for (const LoanProgram p : kLoanPrograms)
        if (withConventional || p != LoanProgram::Conventional)
            names << QLatin1String(programOption(p));
    return names.join(QStringLiteral(", "));
}

std::optional<LoanProgram> programCalled(const QString& text)
{
    // The names are ASCII: folding them so leaves any other text unmatched.
    return programFromOption(text.toLower().toStdString());
}

LoanProgram programNamed(const QString& text, const QString& what)
{
    if (const std::optional<LoanProgram> program = programCalled(text))
        return *program;
    throw OptionError(QStringLiteral("%1: \"%2\" is not one of %3").arg(what, text, programNames()));
}

Percent percentOption(const QString& text, const QString& what, const QString& orElse)
{
    const std::optional<std::int64_t> value = asTyped(text.toStdString(), kPointsMask);
    if (!value || *value < 0)
        throw OptionError(
            QStringLiteral("%1: \"%2\" is not a percentage from 0 to 999.999%3").arg(what, text, orElse));
    return Percent(*value);
}

QString programRulesNote()
{
    return QStringLiteral(
        "Loan programs: conventional mortgage insurance is the loan times its rate over 12, paid until the balance "
        "is first scheduled at or below 78 % of the value and never past the middle of the term (Homeowners "
        "Protection Act, 12 U.S.C. 4902; the buyer may ask to cancel from 80 %); fha finances an upfront premium "
        "of 1.75 % and pays the annual premium of Mortgagee Letter 2023-05 on each year's average balance by "
        "HUD's method, for 11 years or the term; va and va-subsequent finance the funding fee of VA Circular "
        "26-23-06 by use and down payment (the value less the loan), va-exempt has none; usda finances a 1 % "
        "guarantee fee and pays 0.35 % a year of each year's average scheduled balance (HB-1-3555), monthly.");
}

void noteUnreadPlanValue(const std::string& key)
{
    std::fprintf(stderr, "quorvel: the saved plan's %s does not read; its default is used\n", key.c_str());
}
