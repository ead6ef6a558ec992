#include "WorksheetSettings.h"

#include "HeadlessWorksheetView.h"
#include "MathError.h"
#include "NumberEncoding.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kLastValues = "LastValues";
constexpr const char* kGeneralValues = "GeneralValues";

// What no stored value can be: tells a missing key from one that is there.
const std::string kMissing = "\n";

class Reader {
public:
    Reader(const ProfileSnapshot& file, const RegionalSettings& regional,
           const std::function<void(const std::exception&)>& report, std::vector<std::string>* unconverted)
        : file_(file), regional_(regional), report_(report), unconverted_(unconverted)
    {
    }

    double amount(const char* key, double fallback) const { return real(key, fallback, true); }
    double rate(const char* key, double fallback) const { return real(key, fallback, false); }

    std::int32_t integer(const char* section, const char* key, std::int32_t fallback) const
    {
        const std::string text = file_.readString(section, key, kMissing);
        const std::optional<std::int32_t> value = parseInteger(text);
        if (!value)
            noteUnconverted(section, key, text);
        return value.value_or(fallback);
    }

private:
    double real(const char* key, double fallback, bool isAmount) const
    {
        const std::string text = file_.readString(kLastValues, key, kMissing);
        const auto value = isAmount ? parseStoredAmount(text, regional_.decimalSeparator, regional_.thousandsSeparator)
                                    : parseStoredReal(text, regional_.decimalSeparator);
        if (!value) {
            noteUnconverted(kLastValues, key, text);
            return fallback;
        }
        try {
            return storeAsDouble(*value);
        } catch (const std::exception& error) {
            report_(error);
            return fallback;
        }
    }

    void noteUnconverted(const char* section, const char* key, const std::string& text) const
    {
        if (unconverted_ && text != kMissing && section == std::string_view(kLastValues))
            unconverted_->push_back(key);
    }

    const ProfileSnapshot& file_;
    const RegionalSettings& regional_;
    const std::function<void(const std::exception&)>& report_;
    std::vector<std::string>* unconverted_;
};

// The nine "LastValues" keys and "Run", as a save writes them.
std::vector<ProfileEntry> worksheetEntries(const WorksheetValues& values, const RegionalSettings& regional)
{
    const std::string& point = regional.decimalSeparator;
    // The written spellings "Downpayment" and "term" differ from the read ones;
    // names match without regard to case, so both meet.
    return {
        {kLastValues, "SalesPrice", formatReal(values.SalesPrice, point)},
        {kLastValues, "Downpayment", formatReal(values.DownPayment, point)},
        {kLastValues, "ActualLoan", formatReal(values.ActualLoan, point)},
        {kLastValues, "InterestRate", formatReal(values.InterestRate, point)},
        {kLastValues, "term", formatInteger(values.Term)},
        {kLastValues, "AnnualTaxes", formatReal(values.AnnualTaxes, point)},
        {kLastValues, "AnnualInsurance", formatReal(values.AnnualInsurance, point)},
        {kLastValues, "MonthlyPI", formatReal(values.MonthlyPI, point)},
        {kLastValues, "MonthlyPITI", formatReal(values.MonthlyPITI, point)},
        {kGeneralValues, "Run", values.Run ? "1" : "0"},
    };
}

// The values a recalculation works out rather than the user types.
bool workedOut(const ProfileEntry& entry)
{
    return entry.key == "ActualLoan" || entry.key == "MonthlyPI" || entry.key == "MonthlyPITI";
}

// The worked-out values to write over a merged save's. Where the merge kept a
// value another window saved beside this window's own (its price, this rate),
// they are worked out again from the merged values, as the window would show
// them at its next start: the file never holds a payment of a loan it does not
// hold. Where every typed value is this window's, they are this window's.
std::vector<ProfileEntry> workedOutEntries(const ProfileSnapshot& merged, const std::vector<ProfileEntry>& written,
                                           const WorksheetValues& values, const RegionalSettings& regional)
{
    const bool typedHere = std::all_of(written.begin(), written.end(), [&](const ProfileEntry& entry) {
        return entry.section != kLastValues || workedOut(entry)
               || merged.readString(entry.section, entry.key, kMissing) == entry.value;
    });
    WorksheetValues worked = values;
    if (!typedHere) {
        // A value that cannot be worked out keeps what the file holds, as in
        // the window that loads it.
        worked = LoadSettings(merged, regional, [](const std::exception&) {});
        try {
            recalculateAsShown(worked, regional);
        } catch (const MathError&) {
        }
    }
    std::vector<ProfileEntry> entries = worksheetEntries(worked, regional);
    std::erase_if(entries, [](const ProfileEntry& entry) { return !workedOut(entry); });
    return entries;
}

} // namespace

WorksheetValues LoadSettings(const ProfileSnapshot& file, const RegionalSettings& regional,
                             const std::function<void(const std::exception&)>& report,
                             std::vector<std::string>* unconverted)
{
    const Reader read(file, regional, report, unconverted);
    WorksheetValues v;
    v.SalesPrice = read.amount("SalesPrice", 100000);
    v.DownPayment = read.amount("DownPayment", 20000);
    v.ActualLoan = read.amount("ActualLoan", 80000);
    v.InterestRate = read.rate("InterestRate", 6);
    v.Term = read.integer(kLastValues, "Term", 30);
    v.AnnualTaxes = read.amount("AnnualTaxes", 500);
    v.AnnualInsurance = read.amount("AnnualInsurance", 500);
    v.MonthlyPI = read.amount("MonthlyPI", 0);
    v.MonthlyPITI = read.amount("MonthlyPITI", 0);
    v.Run = read.integer(kGeneralValues, "Run", 0) != 0;
    return v;
}

WorksheetValues LoadSettings(const ProfileSnapshot& file, const RegionalSettings& regional)
{
    return LoadSettings(file, regional, [](const std::exception&) { throw; });
}

void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional)
{
    SaveValuesAtExit(file, values, regional, {});
}

void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional,
                      const std::vector<ProfileEntry>& more)
{
    std::vector<ProfileEntry> entries = worksheetEntries(values, regional);
    entries.insert(entries.end(), more.begin(), more.end());
    file.writeStrings(entries);
}

void SaveValuesAtExit(ProfileFile& file, const WorksheetValues& values, const RegionalSettings& regional,
                      const std::vector<ProfileEntry>& more, const WorksheetValues& asRead,
                      const std::vector<ProfileEntry>& moreAsRead)
{
    std::vector<ProfileEntry> entries = worksheetEntries(values, regional);
    entries.insert(entries.end(), more.begin(), more.end());
    std::vector<ProfileEntry> read = worksheetEntries(asRead, regional);
    read.insert(read.end(), moreAsRead.begin(), moreAsRead.end());
    file.writeStrings(entries, read, [&](const ProfileSnapshot& merged) {
        return workedOutEntries(merged, entries, values, regional);
    });
}
