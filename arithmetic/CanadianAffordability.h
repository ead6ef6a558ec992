#pragma once

#include "Money.h"
#include "Schedule.h"

#include <cstdint>
#include <optional>
#include <string>

// The highest whole-dollar home price a Canadian lender qualifies an income
// for: the debt service ratios (GDS, TDS) worked out at the minimum qualifying
// rate, the greater of the contract rate + 2 % and 5.25 % (OSFI Guideline B-20);
// below 20 % down, the default insurance premium by loan-to-value (and the
// surcharge beyond 25 years) added to the loan; the minimum down payment, 5 %
// of the first 500,000 and 10 % of the rest; no insured price of 1,500,000 or
// more. Home insurance is counted in neither ratio. Amounts are integer cents,
// percents thousandths of a percent, the rate ten-thousandths of a percent.

inline constexpr Rate kStressMargin{20'000};       // the contract rate + 2 %
inline constexpr Rate kQualifyingFloor{52'500};    // and at least 5.25 %
inline constexpr Percent kGdsLimit{39'000};
inline constexpr Percent kTdsLimit{44'000};
inline constexpr std::int64_t kInsuredPriceCap = 1'500'000; // whole dollars: insurable below it
inline constexpr int kMaxInsuredYears = 30;
inline constexpr int kSurchargeAfterYears = 25;
inline constexpr Percent kLeastDownPercent{5'000}; // no price is lent on with less down

struct CanadianAffordInput {
    Cents annualIncome{10'000'000};       // gross, before tax
    Cents debts{};                        // monthly payments on other debts
    std::optional<Percent> gdsLimit = kGdsLimit; // none = no such limit
    std::optional<Percent> tdsLimit = kTdsLimit;
    Rate rate{50'000};                    // the contract rate
    Compounding compounding = Compounding::SemiAnnually;
    int years = 25;                       // amortization, kMinAffordYears..kMaxAffordYears (insured: at most 30)
    bool downInPercent = false;
    Cents downPayment{5'000'000};
    Percent downPercent{20'000};          // below 100 %
    bool taxesAsRate = false;
    Cents annualTaxes{300'000};
    Percent taxRate{1'000};
    Cents heating{};                      // a month
    Cents condoFees{};                    // a month; half of them count
    bool operator==(const CanadianAffordInput&) const = default;
};

// Why a price cannot be lent on as it stands.
enum class PriceRefusal {
    None,
    DownBelowMinimum,  // less than 5 % of the first 500,000 and 10 % of the rest
    UninsurablePrice,  // 1,500,000 or more with less than 20 % down
    UninsurableYears,  // less than 20 % down over more than 30 years
};

struct CanadianPriceFigures {
    std::int64_t price = 0;               // whole dollars
    Cents downPayment{}, minimumDown{};
    Cents premium{};                      // default insurance, added to the loan
    Percent premiumRate{};                // of the loan before the premium; 0 with 20 % down or more
    Cents loan{};                         // with the premium
    Cents payment{};                      // a month at the contract rate
    Cents qualifyingPayment{};            // a month at the qualifying rate
    Cents annualTaxes{}, monthlyTaxes{};  // a twelfth of the yearly taxes to the cent
    Cents heating{}, condoShare{};        // half the condo fees to the cent
    Cents gdsCosts{};                     // qualifying P&I + taxes + heating + half the condo fees
    PriceRefusal refusal = PriceRefusal::None;
    bool operator==(const CanadianPriceFigures&) const = default;
};

enum class RatioBinding { Gds, Tds };

// What stops the price from rising: a ratio at the qualifying rate, or the
// rule that keeps one dollar more from being lent on.
enum class CanadianLimit {
    Gds,
    Tds,
    MinimumDown,   // one dollar more needs more than the down payment
    PriceCap,      // one dollar more reaches 1,500,000 with less than 20 % down
    InsuredYears,  // one dollar more needs insurance, over more than 30 years
};

enum class CanadianStatus {
    Ok,
    BadInput,         // a figure outside its range
    DebtsTakeLimit,   // the debts leave nothing under the TDS limit
    NoBudget,         // a GDS limit of 0 %
    CostsTakeBudget,  // heating and half the condo fees alone reach the budget
    NoLoan,           // the down payment covers every price
    Refused,          // even the cheapest price with a loan cannot be lent on (cheapest.refusal says why)
    NothingFits,      // even the cheapest price with a loan costs more than the budget
    NoFigures,        // a payment cannot be worked out
};

struct CanadianAffordability {
    CanadianStatus status = CanadianStatus::BadInput;
    Rate qualifyingRate{};
    std::optional<Cents> gdsLimit;        // monthly
    std::optional<Cents> tdsLimit;        // monthly, the debts taken off
    RatioBinding binding = RatioBinding::Gds; // the ratio that sets the budget
    CanadianLimit limit = CanadianLimit::Gds; // Ok: what stops the price at the answer
    Cents budget{};                       // the smaller limit
    CanadianPriceFigures answer;          // Ok: the highest price
    std::optional<CanadianPriceFigures> nextDollar; // Ok: one dollar more, unless at the top
    Percent gdsRatio{}, tdsRatio{}, debtsRatio{};
    CanadianPriceFigures cheapest;        // Refused, NothingFits: the cheapest price with a loan
    bool ok() const { return status == CanadianStatus::Ok; }
};

// The greater of the contract rate + 2 % and 5.25 %.
Rate qualifyingRateOf(Rate contract);
// 5 % of the first 500,000 of a whole-dollar price and 10 % of the rest (20 % from 1,500,000 up).
Cents minimumDownPayment(std::int64_t price);
// The premium in percent of the loan at this loan-to-value (loan and price in
// cents) over `years`; 0 at 80 % or less.
Percent premiumRateOf(Cents loan, Cents price, int years);

// The CSV's and the book's name of a limit: GDS, TDS, MinimumDown, PriceCap, InsuredYears.
const char* canadianLimitName(CanadianLimit limit);

bool canadianInputInRange(const CanadianAffordInput& input);
// Throws MathError where a payment cannot be worked out.
CanadianPriceFigures canadianPriceFigures(const CanadianAffordInput& input, std::int64_t price);
CanadianAffordability canadianAffordability(const CanadianAffordInput& input);

// The command line's CSV: the columns of the US answer's (Loan the insured
// loan, Payment the one at the contract rate, TaxesAndInsurance the monthly
// taxes and heating, MI 0.00, HOA the half of the condo fees counted, Housing
// the GDS costs, Binding what stops the price (canadianLimitName), HousingRatio and TotalRatio GDS and TDS)
// and then QualifyingRate, QualifyingPayment and Premium. CRLF line ends.
std::string canadianAffordabilityCsv(const CanadianAffordability& answer);
