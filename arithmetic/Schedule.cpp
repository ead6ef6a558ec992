#include "Schedule.h"

#include "DisplayMask.h"
#include "WideCents.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// B x R / 1200 with R in ten-thousandths of a percent, i.e. B x R / 12,000,000,
// rounded half away from zero. |B| <= 2^63 and |R| < 2^63 keep the product
// below 2^126.
Wide monthlyInterest(Wide balance, std::int64_t rate)
{
    return roundedQuotient(balance * rate, 12'000'000);
}

Wide extraIn(const ExtraPayments& extras, int month)
{
    Wide extra = 0;
    if (month >= extras.monthlyFrom)
        extra += extras.monthly;
    if (extras.lumpMonth > 0 && month == extras.lumpMonth)
        extra += extras.lump;
    return extra;
}

// The digits of a masked text ("-1,234.56") as an integer in units of its last
// decimal. The masks never produce more than 13 digits, so this cannot overflow.
std::int64_t maskedTextAsInteger(const std::string& text)
{
    std::int64_t value = 0;
    bool negative = false;
    for (const char c : text) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The value of plain decimal text, or nothing when it is not "-ddd.ddd".
std::optional<double> plainNumber(std::string_view text)
{
    if (text.size() > 32)
        return std::nullopt;
    std::size_t i = text.starts_with('-') ? 1 : 0;
    bool digits = false, point = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] >= '0' && text[j] <= '9')
            digits = true;
        else if (text[j] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A typed value as its field shows it, when the field can show all of it: the
// same value through a mask with room for every digit and the sign reads alike.
std::optional<std::int64_t> asTyped(std::string_view text, const DisplayMask& mask)
{
    const std::optional<double> value = plainNumber(text);
    if (!value)
        return std::nullopt;
    const std::string shown = formatMasked(*value, {mask.integerPositions, mask.decimals, false}, {});
    if (shown != formatMasked(*value, {48, mask.decimals, false}, {}))
        return std::nullopt;
    return maskedTextAsInteger(shown);
}

Schedule failed(ScheduleStatus status)
{
    Schedule schedule;
    schedule.status = status;
    return schedule;
}

} // namespace

bool ExtraPayments::any() const
{
    return monthly != 0 || (lump != 0 && lumpMonth > 0);
}

Cents ExtraPayments::in(int month) const
{
    const Wide extra = extraIn(*this, month);
    if (extra > kCentsMax)
        return std::numeric_limits<Cents>::max();
    if (extra < kCentsMin)
        return std::numeric_limits<Cents>::min();
    return static_cast<Cents>(extra);
}

Schedule buildSchedule(const ScheduleInput& input)
{
    if (input.loan <= 0)
        return failed(ScheduleStatus::NoLoan);
    if (input.months <= 0)
        return failed(ScheduleStatus::NoTerm);
    if (input.months > kMaxScheduleMonths)
        return failed(ScheduleStatus::TooLong);

    Schedule schedule;
    schedule.rows.reserve(static_cast<std::size_t>(input.months));
    Wide totalPayments = 0, totalPrincipal = 0, totalInterest = 0, totalExtra = 0;
    Wide balance = input.loan;
    for (int month = 1; month <= input.months; ++month) {
        const Wide interest = monthlyInterest(balance, input.rate);
        const Wide extra = extraIn(input.extras, month);
        const Wide scheduled = input.payment + extra;
        const Wide owed = balance + interest;
        const bool last = owed <= scheduled || month == input.months;

        Wide payment, paidExtra;
        if (last) {
            payment = owed;
            const Wide overScheduled = payment - input.payment > 0 ? payment - input.payment : 0;
            paidExtra = extra < overScheduled ? extra : overScheduled;
        } else {
            payment = scheduled;
            paidExtra = extra;
            if (scheduled < interest)
                schedule.balanceGrows = true;
        }
        const Wide principal = payment - interest;
        balance = last ? 0 : balance - principal;

        totalPayments += payment;
        totalPrincipal += principal;
        totalInterest += interest;
        totalExtra += paidExtra;
        // Every figure of the row and the running totals stay in range, or
        // there is no schedule: each is bounded by a previous one plus one
        // 64-bit value, so no 128-bit sum can wrap before this check.
        if (!fits(payment) || !fits(principal) || !fits(interest) || !fits(paidExtra) || !fits(balance)
            || !fits(totalPayments) || !fits(totalPrincipal) || !fits(totalInterest) || !fits(totalExtra))
            return failed(ScheduleStatus::Overflow);

        schedule.rows.push_back({month, static_cast<Cents>(payment), static_cast<Cents>(principal),
                                 static_cast<Cents>(interest), static_cast<Cents>(paidExtra),
                                 static_cast<Cents>(balance)});
        if (last)
            break;
    }
    schedule.totals = {static_cast<Cents>(totalPayments), static_cast<Cents>(totalPrincipal),
                       static_cast<Cents>(totalInterest), static_cast<Cents>(totalExtra)};
    return schedule;
}

Cents centsAsShown(double x)
{
    return maskedTextAsInteger(formatMasked(x, kMoneyMask, MaskSeparators{}));
}

std::int64_t rateAsShown(double percent)
{
    return maskedTextAsInteger(formatMasked(percent, kRateMask, MaskSeparators{}));
}

std::optional<Cents> amountAsTyped(std::string_view text)
{
    return asTyped(text, kMoneyMask);
}

std::optional<std::int64_t> rateAsTyped(std::string_view text)
{
    return asTyped(text, kRateMask);
}

std::optional<std::int64_t> valueAsTyped(std::string_view text, const DisplayMask& mask)
{
    return asTyped(text, mask);
}

ScheduleInput scheduleInputFromWorksheet(double actualLoan, double interestRatePercent, int termYears,
                                         double monthlyPI)
{
    ScheduleInput input;
    input.loan = centsAsShown(actualLoan);
    input.rate = rateAsShown(interestRatePercent);
    // The worksheet's own n: a term read from a file can be any 32-bit number.
    const std::int64_t months = static_cast<std::int64_t>(termYears) * 12;
    input.months = months > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                   : months < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                               : static_cast<int>(months);
    input.payment = centsAsShown(monthlyPI);
    return input;
}

std::string paymentMonthText(std::chrono::year_month first, int month)
{
    const std::chrono::year_month date = first + std::chrono::months(month - 1);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()));
    return text;
}

std::string plainAmount(Cents amount)
{
    // Through unsigned, so that the most negative amount has a magnitude too.
    const bool negative = amount < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount)
                                             : static_cast<std::uint64_t>(amount);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

std::string scheduleCsv(const Schedule& schedule, std::chrono::year_month first)
{
    std::string csv = "Month,Date,Payment,Principal,Interest,Extra,Balance\r\n";
    csv.reserve(csv.size() + schedule.rows.size() * 64);
    for (const ScheduleRow& row : schedule.rows) {
        csv += std::to_string(row.month);
        for (const std::string& field :
             {paymentMonthText(first, row.month), plainAmount(row.payment), plainAmount(row.principal),
              plainAmount(row.interest), plainAmount(row.extra), plainAmount(row.balance)}) {
            csv += ',';
            csv += field;
        }
        csv += "\r\n";
    }
    return csv;
}
