#include "CompareSettings.h"

#include "NumberEncoding.h"

#include <cmath>

namespace {

constexpr const char* kCompare = "Compare";

std::string offerKey(int number, const char* what)
{
    return "Offer" + std::to_string(number) + what;
}

// A value as the file spells it, as a count of the smallest units its field
// shows (the unit's decimals); nothing when it does not read, is negative, or
// is too big for the count (never a wrapped number). Integer digits beyond the
// field's positions are dropped, as the main window's fields drop them from a
// stored value.
template <class Unit>
std::optional<Unit> fixedValue(const std::string& text, const DisplayMask& field)
{
    const std::optional<long double> value = parseReal(text, ".");
    if (!value || *value < 0)
        return std::nullopt;
    const long double units = std::round(*value * std::pow(10.0L, field.decimals)); // half away from zero
    if (!(units < 0x1p63L)) // also NaN
        return std::nullopt;
    std::int64_t reach = 1;
    for (int i = 0; i < field.integerPositions + field.decimals; ++i)
        reach *= 10;
    return Unit(std::int64_t(units) % reach);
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
    choices.homeValue = fixedValue<Money>(read("HomeValue"), kMoneyMask);
    for (int n = 1; n <= offers; ++n) {
        OfferChoice offer;
        offer.name = file.readString(kCompare, offerKey(n, "Name"), defaultOfferName(n));
        offer.loan = fixedValue<Money>(read(offerKey(n, "Loan")), kMoneyMask);
        offer.rate = fixedValue<Rate>(read(offerKey(n, "Rate")), kRateMask);
        offer.years = wholeYears(read(offerKey(n, "Years")));
        offer.points = fixedValue<Percent>(read(offerKey(n, "Points")), kPointsMask).value_or(Percent());
        offer.fees = fixedValue<Money>(read(offerKey(n, "Fees")), kMoneyMask).value_or(Money());
        offer.mortgageInsurance = fixedValue<Percent>(read(offerKey(n, "MI")), kPointsMask).value_or(Percent());
        choices.offers.push_back(std::move(offer));
    }
    return choices;
}

std::vector<ProfileEntry> CompareEntries(const CompareChoices& choices)
{
    const auto optional = [](const auto& value) { return value ? value->toText() : std::string(); };
    std::vector<ProfileEntry> entries{
        {kCompare, "Offers", formatInteger(std::int32_t(choices.offers.size()))},
        {kCompare, "YearsKept", formatInteger(choices.yearsKept)},
        {kCompare, "HomeValue", optional(choices.homeValue)},
    };
    int n = 0;
    for (const OfferChoice& offer : choices.offers) {
        ++n;
        entries.push_back({kCompare, offerKey(n, "Name"), quoted(offer.name)});
        entries.push_back({kCompare, offerKey(n, "Loan"), optional(offer.loan)});
        entries.push_back({kCompare, offerKey(n, "Rate"), optional(offer.rate)});
        entries.push_back({kCompare, offerKey(n, "Years"), offer.years ? formatInteger(*offer.years) : std::string()});
        entries.push_back({kCompare, offerKey(n, "Points"), offer.points.toText()});
        entries.push_back({kCompare, offerKey(n, "Fees"), offer.fees.toText()});
        entries.push_back({kCompare, offerKey(n, "MI"), offer.mortgageInsurance.toText()});
    }
    return entries;
}
