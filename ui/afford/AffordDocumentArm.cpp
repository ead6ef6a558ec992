// The affordability of an adjustable rate: found at the rate a lender
// qualifies it at (Fannie Mae B3-6-04), its start rate's payment beside it.
#include "AffordDocument.h"

#include "ArmQualifying.h"
#include "BidiIsolate.h"
#include "MathError.h"

void AffordDocument::setAdjustable(const QString& terms, Rate index)
{
    if (terms == armText_ && index == index_)
        return;
    armText_ = terms;
    arm_ = armTermsFromText(terms.trimmed().toStdString());
    index_ = index;
    recompute(true);
}

Rate AffordDocument::qualifyingRate() const
{
    if (!arm_)
        return input_.rate;
    return ::qualifyingRate(*arm_, input_.rate, index_);
}

AffordInput AffordDocument::qualifyingInput() const
{
    AffordInput qualifying = input_;
    qualifying.rate = qualifyingRate();
    return qualifying;
}

std::optional<AffordAdjustable> AffordDocument::adjustableFigures() const
{
    if (!arm_ || !answer_.ok())
        return std::nullopt;
    try {
        return affordAdjustable(armTermsText(*arm_), qualifyingInput(), answer_, input_.rate, index_);
    } catch (const MathError&) {
        return std::nullopt;
    }
}

std::optional<Cents> AffordDocument::startPayment() const
{
    const std::optional<AffordAdjustable> figures = adjustableFigures();
    return figures ? std::optional(figures->startPayment) : std::nullopt;
}

QString AffordDocument::adjustableSentence() const
{
    if (armText_.trimmed().isEmpty())
        return {};
    if (!arm_)
        return tr("The adjustable rate does not read: type F/A:margin:caps, such as 5/6:2.75:2/1/5, or nothing for a "
                  "fixed rate. The price is found at the rate as it stands.");
    QString sentence = tr("A %1 adjustable rate starting at %2 is qualified at %3, %4 (Fannie Mae Selling Guide "
                          "B3-6-04): the price is found at that rate.")
                           .arg(QString::fromStdString(armTermsText(*arm_)), rate(input_.rate), rate(qualifyingRate()),
                                QString::fromStdString(qualifyingRule(*arm_)));
    if (const std::optional<Cents> start = startPayment())
        sentence += QLatin1Char(' ') + tr("At the start rate its principal and interest is %1 a month.").arg(money(*start));
    return sentence;
}
