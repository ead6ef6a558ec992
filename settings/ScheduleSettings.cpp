#include "ScheduleSettings.h"

#include "NumberEncoding.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kSchedule = "Schedule";
constexpr const char* kKeys[] = {"ExtraMonthly", "ExtraFrom", "Lump", "LumpMonth"};

Cents amount(const ProfileSnapshot& file, const char* key)
{
    const std::optional<Cents> value = amountAsTyped(file.readString(kSchedule, key, ""));
    return value && *value >= 0 ? *value : 0;
}

int month(const ProfileSnapshot& file, const char* key, int fallback)
{
    const std::optional<std::int32_t> value = parseInteger(file.readString(kSchedule, key, ""));
    return value && *value >= 1 && *value <= kMaxScheduleMonths ? *value : fallback;
}

} // namespace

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
