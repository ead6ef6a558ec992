#include "CompareSentences.h"

#include "BidiIsolate.h"
#include "CompareModel.h"
#include "EnglishDates.h"

#include <QCoreApplication>

using namespace std::chrono;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CompareSentences", text);
}

QString monthsText(int count)
{
    return count == 1 ? tr("1 month") : tr("%1 months").arg(count);
}

// One offer against the base, the offer with the lowest upfront cost.
QString breakEvenSentence(const QString& name, const QString& baseName, const OfferFigures& f,
                          const OfferFigures& base, year_month first, const std::function<QString(Cents)>& money)
{
    const auto when = [&](int month) { return isolated(englishLongMonth(first + months(month - 1))); };
    const int within = std::max(f.months, base.months);
    // After the lead ends: "; from month 202 (October 2043) it costs more again."
    const QString lapse = f.aheadUntil ? tr("; from month %1 (%2) it costs more again.")
                                             .arg(*f.aheadUntil + 1)
                                             .arg(when(*f.aheadUntil + 1))
                                       : QStringLiteral(".");
    if (f.upfrontCost == base.upfrontCost) {
        if (!f.breakEven)
            return tr("%1 costs the same upfront as %2, and its cost so far stays above %2's in every one of the "
                      "%3 months.")
                .arg(name, baseName)
                .arg(within);
        if (*f.breakEven == 1 && !f.aheadUntil)
            return tr("%1 costs the same upfront as %2, and its cost so far stays at or below %2's to the end.")
                .arg(name, baseName);
        return tr("%1 costs the same upfront as %2; its cost so far is at or below %2's from month %3 (%4)")
                   .arg(name, baseName)
                   .arg(*f.breakEven)
                   .arg(when(*f.breakEven))
               + (f.aheadUntil ? lapse : tr(" to the end."));
    }
    const QString extra = isolated(money(f.upfrontCost - base.upfrontCost));
    if (!f.breakEven)
        return tr("%1's extra upfront cost of %2 over %3 is never paid back within %4 months.")
            .arg(name, extra, baseName)
            .arg(within);
    // The cost so far is the upfront cost, interest and mortgage insurance:
    // only those can pay the extra back, never a bigger payment of principal.
    const QString by = f.premiums > 0 || base.premiums > 0 ? tr("its lower interest and mortgage insurance")
                                                           : tr("its lower interest");
    return tr("%1's extra upfront cost of %2 over %3 is paid back by %4 after %5 (%6)")
               .arg(name, extra, baseName, by, monthsText(*f.breakEven), when(*f.breakEven))
           + lapse;
}

} // namespace

CompareSentences compareSentences(const QStringList& names, const OfferComparisonInput& input,
                                  const OfferComparison& comparison, year_month first,
                                  const std::function<QString(Cents)>& money)
{
    CompareSentences out;
    const auto& offers = comparison.offers;
    const int count = int(offers.size());
    const auto name = [&](int o) { return isolated(names.value(o)); };

    QStringList breakEven;
    const int base = comparison.base;
    for (int o = 0; o < count; ++o)
        if (o != base)
            breakEven << breakEvenSentence(name(o), name(base), offers[std::size_t(o)], offers[std::size_t(base)],
                                           first, money);
    out.breakEven = breakEven.join(u' ');

    const int cheapest = comparison.cheapest;
    const OfferFigures& c = offers[std::size_t(cheapest)];
    QStringList beats, dearer, lower;
    for (int o = 0; o < count; ++o) {
        if (o == cheapest)
            continue;
        const OfferFigures& f = offers[std::size_t(o)];
        const Cents more = f.costAtHorizon - c.costAtHorizon;
        beats << (more == Money() ? tr("the same as %1").arg(name(o))
                            : tr("%1 less than %2").arg(isolated(money(more)), name(o)));
        const Cents higher = paymentWithInsurance(c) - paymentWithInsurance(f);
        if (higher > Money())
            dearer << (dearer.isEmpty() ? tr("%1 a month more than %2's") : tr("%1 more than %2's"))
                          .arg(isolated(money(higher)), name(o));
        // Its payment where it is no higher: by how much, in money.
        const Cents less = paymentWithInsurance(f) - paymentWithInsurance(c);
        if (less > Money())
            lower << (lower.isEmpty() ? tr("%1 a month less than %2's") : tr("%1 less than %2's"))
                         .arg(isolated(money(less)), name(o));
    }
    // Its payment where it is no higher than any other's: by how much, in money.
    const QString payment = lower.isEmpty()                   ? tr("; its payment is the same as every other's.")
                            : int(lower.size()) == count - 1 ? tr("; its payment is %1.").arg(lower.join(tr(" and ")))
                                                              : tr("; its payment is %1, and the same as the others'.")
                                                                    .arg(lower.join(tr(" and ")));
    const QString years = input.yearsKept == 1 ? tr("1 year") : tr("%1 years").arg(input.yearsKept);
    out.cheapest = tr("Kept %1, %2 costs least: %3 in upfront cost, interest and mortgage insurance, %4")
                       .arg(years, name(cheapest), isolated(money(c.costAtHorizon)), beats.join(QStringLiteral(", ")))
                   + (dearer.isEmpty() ? payment
                                       : tr("; but its payment is %1.").arg(dearer.join(tr(" and "))));
    return out;
}
