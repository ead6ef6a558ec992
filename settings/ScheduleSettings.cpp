#include "ScheduleSettings.h"

#include "FieldText.h"
#include "NumberEncoding.h"
#include "ScheduleCsv.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kSchedule = "Schedule";
constexpr const char* kKeys[] = {"ExtraMonthly", "ExtraFrom", "Lump", "LumpMonth"};

Cents amount(const ProfileSnapshot& file, const char* key)
{
    const std::optional<Cents> value = amountAsTyped(file.readString(kSchedule, key, ""));
    return value && *value >= Money() ? *value : Money();
}

int month(const ProfileSnapshot& file, const char* key, int fallback)
{
    const std::optional<std::int32_t> value = parseInteger(file.readString(kSchedule, key, ""));
    return value && *value >= 1 && *value <= kMaxSchedulePayments ? *value : fallback;
}

constexpr std::pair<const char*, PaymentFrequency> kFrequencies[] = {
    {"monthly", PaymentFrequency::Monthly},
    {"twice-monthly", PaymentFrequency::TwiceMonthly},
    {"biweekly", PaymentFrequency::EveryTwoWeeks},
    {"biweekly-accelerated", PaymentFrequency::EveryTwoWeeksAccelerated},
    {"weekly", PaymentFrequency::Weekly},
    {"weekly-accelerated", PaymentFrequency::WeeklyAccelerated},
};
constexpr std::pair<const char*, Compounding> kCompoundings[] = {
    {"payment", Compounding::WithEachPayment},
    {"semi-annual", Compounding::SemiAnnually},
    {"monthly", Compounding::Monthly},
};

template <typename T, std::size_t N>
std::optional<T> named(const std::pair<const char*, T> (&names)[N], std::string_view name)
{
    for (const auto& [text, value] : names)
        if (name == text)
            return value;
    return std::nullopt;
}

template <typename T, std::size_t N>
const char* nameOf(const std::pair<const char*, T> (&names)[N], T value)
{
    for (const auto& [text, v] : names)
        if (v == value)
            return text;
    return names[0].first;
}

std::optional<std::chrono::year_month_day> dayValue(const std::string& text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3 || y < 1)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    return day.ok() ? std::optional(day) : std::nullopt;
}

std::string dayText(std::chrono::year_month_day day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
    return text;
}

// The text each choice is written as.
std::vector<ProfileEntry> optionTexts(const ScheduleOptions& o)
{
    return {
        {kSchedule, "Years", formatInteger(o.years)},
        {kSchedule, "Frequency", frequencyName(o.frequency)},
        {kSchedule, "Compounding", compoundingName(o.compounding)},
        {kSchedule, "FirstPayment", o.firstPayment ? dayText(*o.firstPayment) : std::string()},
        {kSchedule, "View", o.yearly ? "yearly" : "monthly"},
    };
}

} // namespace

const char* frequencyName(PaymentFrequency frequency)
{
    return nameOf(kFrequencies, frequency);
}

const char* compoundingName(Compounding compounding)
{
    return nameOf(kCompoundings, compounding);
}

std::optional<PaymentFrequency> frequencyNamed(std::string_view name)
{
    return named(kFrequencies, name);
}

std::optional<Compounding> compoundingNamed(std::string_view name)
{
    return named(kCompoundings, name);
}

ScheduleOptions LoadScheduleOptions(const ProfileSnapshot& file)
{
    ScheduleOptions o;
    const std::optional<std::int32_t> years = parseInteger(file.readString(kSchedule, "Years", ""));
    o.years = years && *years >= 1 && *years <= kMaxScheduleYears ? *years : 0;
    o.frequency = frequencyNamed(file.readString(kSchedule, "Frequency", "")).value_or(o.frequency);
    o.compounding = compoundingNamed(file.readString(kSchedule, "Compounding", "")).value_or(o.compounding);
    o.firstPayment = dayValue(file.readString(kSchedule, "FirstPayment", ""));
    o.yearly = file.readString(kSchedule, "View", "") == "yearly";
    return o;
}

std::vector<ProfileEntry> ScheduleOptionEntries(const ProfileSnapshot& loaded, const ScheduleOptions& options)
{
    const std::vector<ProfileEntry> before = optionTexts(LoadScheduleOptions(loaded));
    std::vector<ProfileEntry> entries;
    for (const ProfileEntry& entry : optionTexts(options))
        if (std::none_of(before.begin(), before.end(), [&](const ProfileEntry& b) {
                return b.key == entry.key && b.value == entry.value;
            }))
            entries.push_back(entry);
    return entries;
}

ExtraPayments LoadScheduleChoices(const ProfileSnapshot& file)
{
    ExtraPayments extras;
    extras.monthly = amount(file, kKeys[0]);
    extras.monthlyFrom = month(file, kKeys[1], 1);
    extras.lump = amount(file, kKeys[2]);
    extras.lumpMonth = month(file, kKeys[3], 0);
    return extras;
}

std::vector<ProfileEntry> ScheduleEntries(const ProfileSnapshot& loaded, const ExtraPayments& extras)
{
    // Unchanged extras leave the section as the file spells it.
    if (extras == LoadScheduleChoices(loaded))
        return {};
    if (!extras.any() && std::none_of(std::begin(kKeys), std::end(kKeys),
                                      [&](const char* key) { return loaded.contains(kSchedule, key); }))
        return {};
    return {
        {kSchedule, kKeys[0], plainAmount(extras.monthly)},
        {kSchedule, kKeys[1], formatInteger(extras.monthlyFrom)},
        {kSchedule, kKeys[2], plainAmount(extras.lump)},
        {kSchedule, kKeys[3], formatInteger(extras.lumpMonth)},
    };
}
