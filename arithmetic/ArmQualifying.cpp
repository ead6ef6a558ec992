#include "ArmQualifying.h"

#include <algorithm>

Rate qualifyingRate(const ArmTerms& terms, Rate start, Rate index)
{
    if (terms.fixedYears <= 3) {
        // The worst case over the first five years' payments.
        const std::vector<int> dates = armChangeDates(terms, 60);
        const std::vector<Rate> rates = armRates(terms, start, {ArmPathKind::WorstCase}, int(dates.size()));
        return std::max(start, rates.empty() ? start : *std::max_element(rates.begin(), rates.end()));
    }
    const Rate fullyIndexed = fullyIndexedRate(terms, index);
    if (terms.fixedYears == 5)
        return std::max(start + Rate(20'000), fullyIndexed);
    return std::max(start, fullyIndexed);
}

std::string qualifyingRule(const ArmTerms& terms)
{
    if (terms.fixedYears <= 3)
        return "the highest rate the note allows in the first five years";
    if (terms.fixedYears == 5)
        return "the greater of the note rate + 2 % and the fully indexed rate";
    return "the greater of the note rate and the fully indexed rate";
}
