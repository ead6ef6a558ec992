#include "ArmDisclosure.h"

#include "LevelPayment.h"

#include <algorithm>

namespace {

int yearOf(int payment)
{
    return (payment - 1) / 12 + 1;
}

std::string percent(Rate rate)
{
    return shortRateText(rate) + " %";
}

// The scheduled principal and interest of each payment 1..months on a path:
// the level payment, then each change's recast one (the last payment's odd
// cents are not a scheduled payment).
std::optional<std::vector<Cents>> scheduledPayments(Cents loan, Rate start, int months, const ArmTerms& terms,
                                                    const ArmPath& path, std::vector<Rate>* rates)
{
    const std::optional<Cents> first = levelPayment(loan, start, months);
    if (!first)
        return std::nullopt;
    ScheduleInput input{loan, start, months, *first, {}};
    const ArmChanges changes = armRateChanges(input, terms, path);
    if (changes.problem)
        return std::nullopt;
    std::vector<Cents> payments(static_cast<std::size_t>(months), *first);
    for (const RateChange& change : changes.changes)
        std::fill(payments.begin() + (change.from - 1), payments.end(), *change.payment);
    if (rates) {
        input.rateChanges = changes.changes;
        *rates = rateOfEachPayment(input, months);
    }
    return payments;
}

std::int64_t wholeDollars(Cents amount)
{
    return static_cast<std::int64_t>(roundedQuotient(amount.units(), 100));
}

std::string yearsText(int first, int last)
{
    return first == last ? "Year " + std::to_string(first)
                         : "Years " + std::to_string(first) + '-' + std::to_string(last);
}

} // namespace

std::string wholeDollarText(std::int64_t dollars)
{
    return (dollars < 0 ? "-$" : "$") + groupedDigits(std::to_string(dollars < 0 ? -dollars : dollars), ",");
}

std::string ordinal(int n)
{
    const int tens = n % 100, ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

std::optional<ArmDisclosure> armDisclosure(Cents loan, Rate start, int months, const ArmTerms& terms,
                                           const std::string& indexName)
{
    const std::vector<int> dates = armChangeDates(terms, months);
    if (dates.empty() || months % 12 != 0)
        return std::nullopt;
    std::vector<Rate> worstRates;
    const std::optional<std::vector<Cents>> worst =
        scheduledPayments(loan, start, months, terms, {ArmPathKind::WorstCase}, &worstRates);
    const std::optional<std::vector<Cents>> best =
        scheduledPayments(loan, start, months, terms, {ArmPathKind::BestCase}, nullptr);
    if (!worst || !best)
        return std::nullopt;

    ArmDisclosure d;
    const std::string every = terms.adjustMonths == 12 ? "12 months" : "6 months";
    d.airTable = {
        {"Index + Margin", (indexName.empty() ? std::string("Index") : indexName) + " + " + percent(terms.margin)},
        {"Initial Interest Rate", percent(start)},
        {"Minimum/Maximum Interest Rate", percent(armFloor(terms)) + "/" + percent(armCeiling(terms, start))},
        {"Change Frequency", {}, true},
        {"First Change", "Beginning of " + ordinal(dates.front()) + " month"},
        {"Subsequent Changes", "Every " + every + " after first change"},
        {"Limits on Interest Rate Changes", {}, true},
        {"First Change", percent(terms.initialCap)},
        {"Subsequent Changes", percent(terms.periodicCap)},
    };
    d.adjusts = std::string("Adjusts every ") + (terms.adjustMonths == 12 ? "year" : "6 months") + " starting in year "
                + std::to_string(yearOf(dates.front()));

    const auto highest = std::max_element(worstRates.begin(), worstRates.end()); // the first that reaches it
    d.rateAsHighAs = "Can go as high as " + percent(*highest) + " in year "
                     + std::to_string(yearOf(int(highest - worstRates.begin()) + 1));
    const auto most = std::max_element(worst->begin(), worst->end());
    d.paymentAsHighAs = "Can go as high as " + wholeDollarText(wholeDollars(*most)) + " in year "
                        + std::to_string(yearOf(int(most - worst->begin()) + 1));

    // The years before the first change; then each year a change falls in until
    // three columns are used; the fourth holds the years after.
    const int lastYear = months / 12;
    std::vector<std::pair<int, int>> spans{{1, yearOf(dates.front()) - 1}};
    for (const int date : dates) {
        const int year = yearOf(date);
        if (spans.size() == 3 || year > lastYear)
            break;
        if (year > spans.back().second)
            spans.push_back({year, year});
    }
    if (spans.back().second < lastYear)
        spans.push_back({spans.back().second + 1, lastYear});
    for (const auto& [first, last] : spans) {
        const auto from = static_cast<std::ptrdiff_t>(first - 1) * 12, to = static_cast<std::ptrdiff_t>(last) * 12;
        ProjectedPaymentsColumn column;
        column.firstYear = first;
        column.lastYear = last;
        column.minimum = wholeDollars(*std::min_element(best->begin() + from, best->begin() + to));
        column.maximum = wholeDollars(*std::max_element(worst->begin() + from, worst->begin() + to));
        column.years = yearsText(first, last);
        column.range = column.minimum == column.maximum ? wholeDollarText(column.minimum)
                                                        : wholeDollarText(column.minimum) + '-'
                                                              + wholeDollarText(column.maximum);
        d.projectedPayments.push_back(column);
    }
    return d;
}
