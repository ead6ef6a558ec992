// The comparison's adjustable offers: their terms as typed, the index, and
// the Loan Estimate's lines of each.
#include "CompareDocument.h"

#include "ArmDisclosure.h"
#include "BidiIsolate.h"

void CompareDocument::setAdjustableText(int offer, const QString& text)
{
    if (armTexts_[std::size_t(offer)] == text)
        return;
    armTexts_[std::size_t(offer)] = text;
    used_ = true;
    recompute();
}

void CompareDocument::setIndex(Rate index)
{
    index_ = index;
    used_ = true;
    recompute();
}

QString CompareDocument::adjustableMessage(int offer) const
{
    const QString text = armTexts_[std::size_t(offer)].trimmed();
    if (text.isEmpty())
        return {};
    const std::optional<ArmTerms> terms = armTermsFromText(text.toStdString());
    if (!terms)
        return tr("Type F/A:margin:caps, such as 5/6:2.75:2/1/5, or nothing for a fixed rate.");
    if (armFloor(*terms) > armCeiling(*terms, this->offer(offer).rate))
        return tr("The margin is above the rate plus the lifetime cap.");
    return {};
}

bool CompareDocument::adjustableRead() const
{
    for (int o = 0; o < count_; ++o)
        if (!adjustableMessage(o).isEmpty())
            return false;
    return true;
}

bool CompareDocument::anyAdjustable() const
{
    for (int o = 0; o < count_; ++o)
        if (!armTexts_[std::size_t(o)].trimmed().isEmpty())
            return true;
    return false;
}

QString CompareDocument::adjustableSentence() const
{
    QStringList adjustable;
    const QStringList names = this->names();
    for (int o = 0; o < count_; ++o)
        if (const std::optional<ArmTerms> terms = armTermsFromText(armTexts_[std::size_t(o)].trimmed().toStdString()))
            adjustable << tr("%1 is a %2 adjustable rate").arg(isolated(names.value(o)),
                                                               QString::fromStdString(armTermsText(*terms)));
    if (adjustable.isEmpty())
        return {};
    return QLatin1Char(' ')
           + tr("%1: with the index at %2 %, its APR is the composite of its start rate and the rate the index "
                "gives under the caps.")
                 .arg(adjustable.join(QStringLiteral("; ")),
                      isolated(QString::fromStdString(shortRateText(index_)))
                          .replace(u'.', QString::fromStdString(regional_.decimalSeparator)));
}

namespace {

QString escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

struct OfferDisclosure {
    int offer;
    ArmTerms terms;
    ArmDisclosure disclosure;
};

// The disclosure of each adjustable offer of the comparison, of its whole
// loan (a program's financed fee included).
std::vector<OfferDisclosure> disclosures(const OfferComparisonInput& input, const OfferComparison& comparison)
{
    std::vector<OfferDisclosure> out;
    for (std::size_t o = 0; o < input.offers.size() && o < comparison.offers.size(); ++o) {
        const std::optional<ArmTerms>& terms = input.armOf(o);
        if (!terms)
            continue;
        const LoanOffer& offer = input.offers[o];
        const Cents loan = comparison.offers[o].loan;
        if (std::optional<ArmDisclosure> d = armDisclosure(loan, offer.rate, offer.years * 12, *terms))
            out.push_back({int(o), *terms, std::move(*d)});
    }
    return out;
}

} // namespace

QStringList CompareDocument::loanEstimateLines() const
{
    QStringList lines;
    if (!hasFigures())
        return lines;
    const QStringList names = this->names();
    for (const auto& [o, terms, disclosure] : disclosures(input_, comparison_)) {
        const ArmDisclosure* d = &disclosure;
        lines << tr("%1, %2 adjustable rate: Loan Estimate").arg(isolated(names[o]),
                                                               QString::fromStdString(armTermsText(terms)));
        QString heading;
        for (const AirTableRow& row : d->airTable) {
            if (row.heading) {
                heading = QString::fromStdString(row.label);
                continue;
            }
            lines << (heading.isEmpty() ? QString() : heading + QStringLiteral(", "))
                         + QString::fromStdString(row.label + ": " + row.value);
        }
        lines << QString::fromStdString("Interest Rate: " + d->adjusts + "; " + d->rateAsHighAs);
        lines << QString::fromStdString("Principal & Interest: " + d->paymentAsHighAs);
        QStringList columns;
        for (const ProjectedPaymentsColumn& c : d->projectedPayments)
            columns << QString::fromStdString(c.years + " " + c.range);
        lines << tr("Projected Payments (principal and interest): %1").arg(columns.join(QStringLiteral(" | ")));
    }
    return lines;
}

QString CompareDocument::loanEstimateHtml() const
{
    if (!hasFigures())
        return {};
    QString html;
    const QStringList names = this->names();
    for (const auto& [o, terms, disclosure] : disclosures(input_, comparison_)) {
        const ArmDisclosure* d = &disclosure;
        html += QStringLiteral("<h2>%1 (%2)</h2>").arg(names[o].toHtmlEscaped(), escaped(armTermsText(terms)));
        html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">")
                    .arg(tr("Adjustable Interest Rate (AIR) Table"));
        for (const AirTableRow& row : d->airTable)
            html += row.heading ? QStringLiteral("<tr><th colspan=\"2\" align=\"left\">%1</th></tr>").arg(escaped(row.label))
                                : QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(escaped(row.label), escaped(row.value));
        html += QStringLiteral("</table>");
        html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
                               "<tr><td>Interest Rate</td><td>%2<br>%3</td></tr>"
                               "<tr><td>Monthly Principal &amp; Interest</td><td>%4</td></tr></table>")
                    .arg(tr("Loan Terms"), escaped(d->adjusts), escaped(d->rateAsHighAs), escaped(d->paymentAsHighAs));
        html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\"><tr><th>%2</th>")
                    .arg(tr("Projected Payments"), tr("Payment Calculation"));
        for (const ProjectedPaymentsColumn& c : d->projectedPayments)
            html += QStringLiteral("<th>%1</th>").arg(escaped(c.years));
        html += QStringLiteral("</tr><tr><td>Principal &amp; Interest</td>");
        for (const ProjectedPaymentsColumn& c : d->projectedPayments)
            html += QStringLiteral("<td align=\"center\">%1</td>").arg(c.minimum == c.maximum
                                                                          ? escaped(c.range)
                                                                          : QStringLiteral("%1 min<br>%2 max")
                                                                                .arg(escaped(wholeDollarText(c.minimum)),
                                                                                     escaped(wholeDollarText(c.maximum))));
        html += QStringLiteral("</tr></table>");
    }
    return html;
}
