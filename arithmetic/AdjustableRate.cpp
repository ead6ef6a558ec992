#include "AdjustableRate.h"

#include "LevelPayment.h"

#include <algorithm>
#include <array>

namespace {

constexpr Rate kMaxArmFigure{999'999}; // 99.9999 %

std::optional<Rate> armFigure(std::string_view text)
{
    // Plain digits and one point only: fixedFromText also reads a sign.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos)
        return std::nullopt;
    const std::optional<Rate> rate = Rate::fromText(text);
    if (!rate || *rate > kMaxArmFigure)
        return std::nullopt;
    return rate;
}

std::optional<int> smallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int n = 0;
    for (const char c : text)
        n = n * 10 + (c - '0');
    return n;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

} // namespace

const char* armRoundingName(ArmRounding rounding)
{
    switch (rounding) {
    case ArmRounding::Nearest:
        return "nearest";
    case ArmRounding::NearestUp:
        return "nearest-up";
    case ArmRounding::Up:
        return "up";
    }
    return "nearest";
}

std::optional<ArmRounding> armRoundingNamed(std::string_view name)
{
    for (const ArmRounding r : {ArmRounding::Nearest, ArmRounding::NearestUp, ArmRounding::Up})
        if (name == armRoundingName(r))
            return r;
    return std::nullopt;
}

std::optional<ArmTerms> armTermsFromText(std::string_view text)
{
    const std::vector<std::string_view> parts = split(text, ':');
    if (parts.size() != 3)
        return std::nullopt;
    const std::vector<std::string_view> kind = split(parts[0], '/');
    const std::vector<std::string_view> caps = split(parts[2], '/');
    if (kind.size() != 2 || caps.size() != 3)
        return std::nullopt;
    const std::optional<int> fixed = smallNumber(kind[0]), adjust = smallNumber(kind[1]);
    constexpr std::array kFixedYears{1, 3, 5, 7, 10};
    if (!fixed || std::find(kFixedYears.begin(), kFixedYears.end(), *fixed) == kFixedYears.end() || !adjust
        || (*adjust != 1 && *adjust != 6))
        return std::nullopt;
    const std::optional<Rate> margin = armFigure(parts[1]), initial = armFigure(caps[0]),
                              periodic = armFigure(caps[1]), lifetime = armFigure(caps[2]);
    if (!margin || !initial || !periodic || !lifetime)
        return std::nullopt;
    ArmTerms terms;
    terms.fixedYears = *fixed;
    terms.adjustMonths = *adjust == 1 ? 12 : 6;
    terms.margin = *margin;
    terms.initialCap = *initial;
    terms.periodicCap = *periodic;
    terms.lifetimeCap = *lifetime;
    return terms;
}

std::string shortRateText(Rate rate)
{
    std::string text = rate.toText();
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    if (text.empty() || text == "-")
        text += '0';
    else if (text.front() == '.')
        text.insert(0, "0");
    return text;
}

std::string armTermsText(const ArmTerms& terms)
{
    return std::to_string(terms.fixedYears) + '/' + (terms.adjustMonths == 12 ? "1" : "6") + ':'
           + shortRateText(terms.margin) + ':' + shortRateText(terms.initialCap) + '/'
           + shortRateText(terms.periodicCap) + '/' + shortRateText(terms.lifetimeCap);
}

Rate armFloor(const ArmTerms& terms)
{
    return terms.minimum.value_or(terms.margin);
}

Rate armCeiling(const ArmTerms& terms, Rate start)
{
    return terms.maximum.value_or(start + terms.lifetimeCap);
}

Rate fullyIndexedRate(const ArmTerms& terms, Rate index)
{
    const std::int64_t sum = std::max<std::int64_t>(index.units(), 0) + terms.margin.units();
    const std::int64_t eighth = kEighthPoint.units();
    const std::int64_t down = sum / eighth * eighth, over = sum % eighth;
    bool up = false;
    switch (terms.rounding) {
    case ArmRounding::Nearest:
        up = 2 * over > eighth;
        break;
    case ArmRounding::NearestUp:
        up = 2 * over >= eighth;
        break;
    case ArmRounding::Up:
        up = over > 0;
        break;
    }
    return Rate(up ? down + eighth : down);
}

std::vector<int> armChangeDates(const ArmTerms& terms, int months)
{
    std::vector<int> dates;
    for (int date = terms.fixedYears * 12 + 1; date <= months; date += terms.adjustMonths)
        dates.push_back(date);
    return dates;
}

ArmPath steadyIndexPath(const ArmTerms& terms, Rate index, Rate perYear, int months)
{
    ArmPath path{ArmPathKind::Indexes, index, {}};
    for (const int date : armChangeDates(terms, months))
        path.indexes.push_back(
            Rate(static_cast<Rate::Raw>(index.units() + roundedQuotient(Wide(perYear.units()) * (date - 1), 12))));
    return path;
}

std::vector<Rate> armRates(const ArmTerms& terms, Rate start, const ArmPath& path, int changes)
{
    const Rate floor = armFloor(terms), ceiling = armCeiling(terms, start);
    std::vector<Rate> rates;
    rates.reserve(static_cast<std::size_t>(std::max(changes, 0)));
    Rate before = start;
    for (int k = 0; k < changes; ++k) {
        Rate target;
        switch (path.kind) {
        case ArmPathKind::IndexHeld:
            target = fullyIndexedRate(terms, path.index);
            break;
        case ArmPathKind::WorstCase:
            target = ceiling;
            break;
        case ArmPathKind::BestCase:
            target = floor;
            break;
        case ArmPathKind::Indexes:
            target = fullyIndexedRate(terms, path.indexes.empty() ? path.index
                                             : path.indexes[std::min<std::size_t>(std::size_t(k), path.indexes.size() - 1)]);
            break;
        }
        const Rate cap = k == 0 ? terms.initialCap : terms.periodicCap;
        Rate rate = std::clamp(target, before - cap, before + cap);
        rate = std::clamp(rate, floor, std::max(floor, ceiling));
        rates.push_back(rate);
        before = rate;
    }
    return rates;
}

ArmChanges armRateChanges(const ScheduleInput& input, const ArmTerms& terms, const ArmPath& path)
{
    if (input.frequency != PaymentFrequency::Monthly || input.compounding != Compounding::WithEachPayment)
        return {ArmProblem::NotMonthly, {}};
    if (appliedMonthly(input))
        return {ArmProblem::AppliedMonthly, {}};
    if (armFloor(terms) > armCeiling(terms, input.rate))
        return {ArmProblem::FloorAboveCeiling, {}};
    const std::vector<int> dates = armChangeDates(terms, input.months);
    const std::vector<Rate> rates = armRates(terms, input.rate, path, static_cast<int>(dates.size()));
    ScheduleInput work = input;
    work.rateChanges.clear();
    for (std::size_t k = 0; k < dates.size(); ++k) {
        const Schedule schedule = buildSchedule(work);
        if (schedule.status != ScheduleStatus::Ok)
            return {k == 0 ? ArmProblem::NoSchedule : ArmProblem::Overflow, {}};
        const int date = dates[k];
        if (static_cast<int>(schedule.rows.size()) < date) // paid off before the change
            break;
        // At the rate it had the level payment already repays the balance over the
        // payments left (to the cent): it stays, as the disclosure's examples keep it.
        if (rates[k] == (work.rateChanges.empty() ? input.rate : work.rateChanges.back().rate))
            continue;
        const Cents balance = schedule.rows[static_cast<std::size_t>(date) - 2].balance;
        const std::optional<Cents> payment = levelPayment(balance, rates[k], input.months - (date - 1));
        if (!payment)
            return {ArmProblem::Overflow, {}};
        work.rateChanges.push_back({date, rates[k], *payment});
    }
    return {std::nullopt, std::move(work.rateChanges)};
}

std::vector<Rate> rateOfEachPayment(const ScheduleInput& input, int count)
{
    std::vector<RateChange> changes = input.rateChanges;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const RateChange& a, const RateChange& b) { return a.from < b.from; });
    std::vector<Rate> rates;
    rates.reserve(static_cast<std::size_t>(std::max(count, 0)));
    Rate rate = input.rate;
    auto change = changes.cbegin();
    for (int month = 1; month <= count; ++month) {
        for (; change != changes.cend() && change->from <= month; ++change)
            rate = change->rate;
        rates.push_back(rate);
    }
    return rates;
}
