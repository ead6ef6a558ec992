#include "ScheduleSettings.h"

#include "ChangedEntries.h"
#include "NumberEncoding.h"
#include "ScheduleCsv.h"
#include "StoredFixed.h"
#include "UnreadKeys.h"

#include <cstdio>

namespace {

constexpr const char* kSchedule = "Schedule";
constexpr const char* kKeys[] = {"ExtraMonthly", "ExtraFrom", "Lump", "LumpMonth"};

// The text of a key, blanks around it not read; empty when absent.
std::string text(const ProfileSnapshot& file, const char* key)
{
    return file.readString(kSchedule, key, "");
}

// An amount as its field shows it (StoredFixedRule); no negative.
std::optional<Cents> amount(const ProfileSnapshot& file, const char* key)
{
    const std::optional<std::int64_t> cents = readStoredFixed(text(file, key), {kMoneyMask});
    return cents ? std::optional(Money(*cents)) : std::nullopt;
}

// A number from lo to kMaxSchedulePayments (the settings file's integers:
// blanks, a sign, hexadecimal after "$" or "0x").
std::optional<int> month(const ProfileSnapshot& file, const char* key, int lo)
{
    const std::optional<std::int32_t> value = parseInteger(text(file, key));
    return value && *value >= lo && *value <= kMaxSchedulePayments ? std::optional<int>(*value) : std::nullopt;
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

std::vector<ProfileEntry> extraTexts(const ExtraPayments& extras)
{
    return {
        {kSchedule, kKeys[0], plainAmount(extras.monthly)},
        {kSchedule, kKeys[1], formatInteger(extras.monthlyFrom)},
        {kSchedule, kKeys[2], plainAmount(extras.lump)},
        {kSchedule, kKeys[3], formatInteger(extras.lumpMonth)},
    };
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
        {kSchedule, "Applied", o.accrual == Accrual::AppliedMonthly ? "monthly" : "payment"},
        {kSchedule, "Renewal", formatInteger(o.renewalYears)},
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

ScheduleOptions LoadScheduleOptions(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    ScheduleOptions o;
    const UnreadKeys keys(file, kSchedule, unread);
    // Years=0 is written for the worksheet's term.
    const std::optional<std::int32_t> years = parseInteger(text(file, "Years"));
    const bool yearsRead = keys.noted("Years", years && *years >= 0 && *years <= kMaxScheduleYears);
    o.years = yearsRead ? *years : 0;
    const std::optional<PaymentFrequency> frequency = keys.noted("Frequency", frequencyNamed(text(file, "Frequency")));
    o.frequency = frequency.value_or(o.frequency);
    const std::optional<Compounding> compounding =
        keys.noted("Compounding", compoundingNamed(text(file, "Compounding")));
    o.compounding = compounding.value_or(o.compounding);
    o.firstPayment = keys.noted("FirstPayment", dayValue(text(file, "FirstPayment")));
    const std::string view = text(file, "View");
    keys.noted("View", view == "monthly" || view == "yearly");
    o.yearly = view == "yearly";
    const std::string applied = text(file, "Applied");
    keys.noted("Applied", applied == "payment" || applied == "monthly");
    o.accrual = applied == "monthly" ? Accrual::AppliedMonthly : Accrual::WithEachPayment;
    const std::optional<std::int32_t> renewal = parseInteger(text(file, "Renewal"));
    if (keys.noted("Renewal", renewal && *renewal >= 1 && *renewal <= kMaxScheduleYears))
        o.renewalYears = *renewal;
    return o;
}

std::vector<ProfileEntry> ScheduleOptionEntries(const ProfileSnapshot& loaded, const ScheduleOptions& options)
{
    return changedEntries(optionTexts(LoadScheduleOptions(loaded)), optionTexts(options));
}

ExtraPayments LoadScheduleChoices(const ProfileSnapshot& file, std::vector<std::string>* unread)
{
    const UnreadKeys keys(file, kSchedule, unread);
    ExtraPayments extras;
    extras.monthly = keys.noted(kKeys[0], amount(file, kKeys[0])).value_or(Money());
    extras.monthlyFrom = keys.noted(kKeys[1], month(file, kKeys[1], 1)).value_or(1);
    extras.lump = keys.noted(kKeys[2], amount(file, kKeys[2])).value_or(Money());
    extras.lumpMonth = keys.noted(kKeys[3], month(file, kKeys[3], 0)).value_or(0); // 0 is written for none
    return extras;
}

std::vector<ProfileEntry> ScheduleEntries(const ProfileSnapshot& loaded, const ExtraPayments& extras)
{
    return changedEntries(extraTexts(LoadScheduleChoices(loaded)), extraTexts(extras));
}

std::vector<ProfileEntry> ScheduleTexts(const ExtraPayments& extras, const ScheduleOptions& options)
{
    std::vector<ProfileEntry> entries = extraTexts(extras);
    const std::vector<ProfileEntry> more = optionTexts(options);
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}
