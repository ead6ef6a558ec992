#include "CompareSettings.h"

#include "ChangedEntries.h"
#include "NumberEncoding.h"
#include "ScheduleSettings.h"
#include "StoredFixed.h"
#include "UnreadKeys.h"

namespace {

constexpr const char* kCompare = "Compare";

// A value as its field shows it (StoredFixedRule); no negative.
template <class Unit>
std::optional<Unit> fixedValue(const std::string& text, const DisplayMask& field)
{
    const std::optional<std::int64_t> units = readStoredFixed(text, {field});
    return units ? std::optional<Unit>(Unit(*units)) : std::nullopt;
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

std::string offerKey(int number, std::string_view what)
{
    return "Offer" + std::to_string(number) + std::string(what);
}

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

CompareChoices LoadCompareChoices(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    const auto read = [&](const std::string& key) { return file.readString(kCompare, key, ""); };
    // A value that is there but does not read takes its default, and is named.
    const UnreadKeys keys(file, kCompare, unread);
    const auto noted = [&](const std::string& key, auto value) { return keys.noted(key, value); };
    CompareChoices choices;
    const std::optional<std::int32_t> count = parseInteger(read("Offers"));
    const bool countReads = count && *count >= kMinOffers && *count <= kMaxOffers;
    noted("Offers", countReads);
    const int offers = countReads ? int(*count) : kMinOffers;
    choices.yearsKept = noted("YearsKept", wholeYears(read("YearsKept"))).value_or(5);
    choices.homeValue = noted("HomeValue", fixedValue<Money>(read("HomeValue"), kMoneyMask));
    choices.compounding = noted("Compounding", compoundingNamed(read("Compounding"))).value_or(choices.compounding);
    for (int n = 1; n <= offers; ++n) {
        const auto value = [&]<class Unit>(Unit, const char* what, const DisplayMask& mask) {
            const std::string key = offerKey(n, what);
            return noted(key, fixedValue<Unit>(read(key), mask));
        };
        OfferChoice offer;
        offer.name = file.readString(kCompare, offerKey(n, "Name"), defaultOfferName(n));
        offer.loan = value(Money(), "Loan", kMoneyMask);
        offer.rate = value(Rate(), "Rate", kRateMask);
        offer.years = noted(offerKey(n, "Years"), wholeYears(read(offerKey(n, "Years"))));
        offer.points = value(Percent(), "Points", kPointsMask).value_or(Percent());
        offer.fees = value(Money(), "Fees", kMoneyMask).value_or(Money());
        offer.mortgageInsurance = value(Percent(), "MI", kPointsMask);
        choices.offers.push_back(std::move(offer));
    }
    return choices;
}

std::vector<ProfileEntry> CompareEntries(const CompareChoices& choices)
{
    return CompareEntries(ProfileSnapshot(), choices);
}

std::vector<ProfileEntry> CompareEntries(const ProfileSnapshot& loaded, const CompareChoices& choices)
{
    // An offer's name as `loaded` spells it, when a name there reads as this one.
    const auto spelledName = [&loaded](int number, const std::string& name) {
        for (int k = 0; k <= kMaxOffers; ++k) {
            const std::string key = offerKey(k == 0 ? number : k, "Name");
            if (loaded.contains(kCompare, key) && loaded.readString(kCompare, key, "") == name)
                return *loaded.readSpelling(kCompare, key);
        }
        return quoted(name);
    };
    const auto optional = [](const auto& value) { return value ? value->toText() : std::string(); };
    std::vector<ProfileEntry> entries{
        {kCompare, "Offers", formatInteger(std::int32_t(choices.offers.size()))},
        {kCompare, "YearsKept", formatInteger(choices.yearsKept)},
        {kCompare, "HomeValue", optional(choices.homeValue)},
        {kCompare, "Compounding", compoundingName(choices.compounding)},
    };
    int n = 0;
    for (const OfferChoice& offer : choices.offers) {
        ++n;
        entries.push_back({kCompare, offerKey(n, "Name"), spelledName(n, offer.name)});
        entries.push_back({kCompare, offerKey(n, "Loan"), optional(offer.loan)});
        entries.push_back({kCompare, offerKey(n, "Rate"), optional(offer.rate)});
        entries.push_back({kCompare, offerKey(n, "Years"), offer.years ? formatInteger(*offer.years) : std::string()});
        entries.push_back({kCompare, offerKey(n, "Points"), offer.points.toText()});
        entries.push_back({kCompare, offerKey(n, "Fees"), offer.fees.toText()});
        entries.push_back({kCompare, offerKey(n, "MI"), optional(offer.mortgageInsurance)});
    }
    return entries;
}

std::vector<ProfileEntry> CompareEntriesToSave(const ProfileSnapshot& loaded, const CompareChoices& choices)
{
    return changedEntries(CompareEntries(loaded, LoadCompareChoices(loaded)), CompareEntries(loaded, choices));
}
