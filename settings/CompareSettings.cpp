#include "CompareSettings.h"

#include "NumberEncoding.h"

#include <cmath>

namespace {

constexpr const char* kCompare = "Compare";

std::string offerKey(int number, const char* what)
{
    return "Offer" + std::to_string(number) + what;
}

// A value with `decimals` decimals as the file spells it, as a count of its
// smallest units; nothing when it does not read or is negative.
std::optional<std::int64_t> fixedValue(const std::string& text, int decimals)
{
    const std::optional<long double> value = parseReal(text, ".");
    if (!value || *value < 0 || *value > 1e15L)
        return std::nullopt;
    return std::int64_t(std::llround(*value * std::pow(10.0L, decimals)));
}

std::optional<int> wholeYears(const std::string& text)
{
    const std::optional<std::int32_t> value = parseInteger(text);
    if (!value || *value < kMinOfferYears || *value > kMaxOfferYears)
        return std::nullopt;
    return int(*value);
}

// A name on one line, quoted so that blanks and quotes at its ends survive.
std::string quoted(const std::string& name)
{
    std::string line;
    for (const char c : name)
        line += c == '\r' || c == '\n' ? ' ' : c;
    return '"' + line + '"';
}

} // namespace

std::string defaultOfferName(int number)
{
    return "Offer " + std::to_string(number);
}

OfferChoice newOffer(int number)
{
    OfferChoice offer;
    offer.name = defaultOfferName(number);
    return offer;
}

CompareChoices defaultCompareChoices()
{
    CompareChoices choices;
    for (int n = 1; n <= kMinOffers; ++n)
        choices.offers.push_back(newOffer(n));
    return choices;
}

CompareChoices LoadCompareChoices(const ProfileSnapshot& file)
{
    const auto read = [&](const std::string& key) { return file.readString(kCompare, key, ""); };
    CompareChoices choices;
    const std::optional<std::int32_t> count = parseInteger(read("Offers"));
    const int offers = count && *count >= kMinOffers && *count <= kMaxOffers ? int(*count) : kMinOffers;
    choices.yearsKept = wholeYears(read("YearsKept")).value_or(5);
    choices.homeValue = fixedValue(read("HomeValue"), 2);
    for (int n = 1; n <= offers; ++n) {
        OfferChoice offer;
        offer.name = file.readString(kCompare, offerKey(n, "Name"), defaultOfferName(n));
        offer.loan = fixedValue(read(offerKey(n, "Loan")), 2);
        offer.rate = fixedValue(read(offerKey(n, "Rate")), 4);
        offer.years = wholeYears(read(offerKey(n, "Years")));
        offer.points = fixedValue(read(offerKey(n, "Points")), 3).value_or(0);
        offer.fees = fixedValue(read(offerKey(n, "Fees")), 2).value_or(0);
        offer.mortgageInsurance = fixedValue(read(offerKey(n, "MI")), 3).value_or(0);
        choices.offers.push_back(std::move(offer));
    }
    return choices;
}

std::vector<ProfileEntry> CompareEntries(const CompareChoices& choices)
{
    const auto optional = [](const auto& value, int decimals) {
        return value ? fixedText(*value, decimals) : std::string();
    };
    std::vector<ProfileEntry> entries{
        {kCompare, "Offers", formatInteger(std::int32_t(choices.offers.size()))},
        {kCompare, "YearsKept", formatInteger(choices.yearsKept)},
        {kCompare, "HomeValue", optional(choices.homeValue, 2)},
    };
    int n = 0;
    for (const OfferChoice& offer : choices.offers) {
        ++n;
        entries.push_back({kCompare, offerKey(n, "Name"), quoted(offer.name)});
        entries.push_back({kCompare, offerKey(n, "Loan"), optional(offer.loan, 2)});
        entries.push_back({kCompare, offerKey(n, "Rate"), optional(offer.rate, 4)});
        entries.push_back({kCompare, offerKey(n, "Years"), offer.years ? formatInteger(*offer.years) : std::string()});
        entries.push_back({kCompare, offerKey(n, "Points"), fixedText(offer.points, 3)});
        entries.push_back({kCompare, offerKey(n, "Fees"), fixedText(offer.fees, 2)});
        entries.push_back({kCompare, offerKey(n, "MI"), fixedText(offer.mortgageInsurance, 3)});
    }
    return entries;
}
