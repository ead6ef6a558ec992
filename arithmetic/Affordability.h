#pragma once

#include "LoanProgram.h"
#include "Money.h"
#include "Schedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The highest whole-dollar home price a budget, or a gross income under
// debt-to-income limits, carries: the worksheet's own P&I and PITI for each
// price, plus mortgage insurance while the loan is above 80 % of the price, plus
// dues. Amounts are integer cents; percents are thousandths of a percent
// (28 % = 28000); the rate is in ten-thousandths of a percent, as the worksheet's
// rate field holds it. Standard C++ only.

// The highest price: the worksheet's price field reaches 99,999,999.
// Prices are whole dollars, a plain count: the search steps a dollar at a time.
inline constexpr std::int64_t kMaxAffordPrice = 99'999'999; // whole dollars
// A whole-dollar price in cents.
inline constexpr Cents priceInCents(std::int64_t dollars)
{
    return Money(dollars * 100);
}
inline constexpr int kMinAffordYears = 1;
inline constexpr int kMaxAffordYears = 50;
inline constexpr Percent kMaxLimitPercent{100'000}; // 100 %
// What the window's fields reach: a percent "###.###", an amount 999,999,999.99.
inline constexpr Percent kMaxAffordPercent{999'999};
inline constexpr Cents kMaxAffordAmount{99'999'999'999};

struct AffordInput {
    // Either a gross annual income with the monthly payments on other debts ...
    std::optional<Cents> annualIncome = Money(10'000'000);
    Cents debts{};
    std::optional<Percent> housingLimit = Percent(28'000); // of gross monthly income; none = no limit
    std::optional<Percent> totalLimit = Percent(36'000);   // housing and debts together
    // ... or a monthly budget for housing (when set, the income is not used).
    std::optional<Cents> monthlyBudget;

    Rate rate{60'000};
    int years = 30;                      // kMinAffordYears..kMaxAffordYears
    bool downInPercent = false;
    Cents downPayment{2'000'000};        // the amount ...
    Percent downPercent{20'000};         // ... or the percent of the price (below 100 %)
    bool taxesAsRate = false;
    Cents annualTaxes{50'000};           // the amount a year ...
    Percent taxRate{1'000};              // ... or the percent of the price a year
    Cents annualInsurance{50'000};
    Cents monthlyDues{};                 // HOA or condo dues
    Percent mortgageInsurance{};         // of the loan a year, while above 80 % of the price
    // Semi-annually the P&I is the schedule's level payment at (1 + R/200)^(1/6) - 1
    // and taxes and insurance a twelfth of their year, rounded; monthly
    // payments compounded monthly are those compounded with each payment.
    Compounding compounding = Compounding::WithEachPayment;
    // A loan program other than conventional: its fee financed into the loan,
    // its first year's monthly premium in the housing payment (instead of
    // `mortgageInsurance`) and its least down payment.
    LoanProgram program = LoanProgram::Conventional;
    // The cash to close: the down payment and the closing costs must fit the
    // savings, when they are given.
    std::optional<Cents> savings;
    bool closingAsPercent = false;
    Cents closingCosts{};                // the amount ...
    Percent closingPercent{};            // ... or the percent of the price

    bool operator==(const AffordInput&) const = default;
};

// The figures of one price, as the worksheet would show them for it.
struct PriceFigures {
    std::int64_t price = 0;              // whole dollars
    Cents downPayment{};
    Cents loan{};
    Cents annualTaxes{};
    Cents payment{};                     // the worksheet's P&I
    Cents taxesAndInsurance{};           // its PITI less its P&I
    Cents mortgageInsurance{};
    Cents dues{};
    Cents housing{};                     // PITI + mortgage insurance + dues
    Cents financedFee{};                 // a program's fee, in `loan`
    Cents closingCosts{};
    Cents cashToClose{};                 // down payment + closing costs
    bool operator==(const PriceFigures&) const = default;
};

enum class AffordBinding { Housing, Total, Budget };

enum class AffordStatus {
    Ok,
    BadInput,          // a figure outside its range (see affordInputProblem)
    DebtsTakeLimit,    // the debts leave nothing under the total limit
    NoBudget,          // a housing limit of 0 %
    DuesTakeBudget,    // the dues alone reach the budget
    NoLoan,            // the down payment covers every price the field reaches
    NothingFits,       // even the cheapest price with a loan costs more than the budget
    NoFigures,         // the worksheet's payment cannot be worked out at this rate
};

// What stops the price from rising: the monthly payment (under `binding`),
// the cash to close, or the program's least down payment.
enum class PriceLimit { Payment, Cash, MinimumDown };

struct Affordability {
    AffordStatus status = AffordStatus::BadInput;
    Cents budget{};
    AffordBinding binding = AffordBinding::Housing;
    PriceLimit limit = PriceLimit::Payment; // Ok: the one that binds at the answer
    bool cashShort = false;              // NothingFits: even the cheapest price's cash to close is more than the savings
    bool downShort = false;              // NothingFits: the down payment is below the program's least at every price
    std::optional<Cents> housingLimit;   // monthly
    std::optional<Cents> totalLimit;     // monthly, the debts taken off
    PriceFigures answer;                 // Ok: the highest price
    std::optional<PriceFigures> nextDollar; // Ok: one dollar more, unless at the top
    std::optional<Percent> housingRatio; // of gross monthly income
    std::optional<Percent> totalRatio;
    std::optional<Percent> debtsRatio;
    PriceFigures cheapest;               // NothingFits: the cheapest price with a loan
    bool ok() const { return status == AffordStatus::Ok; }
};

// Which input is out of range, or nothing when all are in range.
enum class AffordProblem {
    NoIncomeOrBudget, IncomeNotPositive, BudgetNotPositive, NegativeAmount, LimitOutOfRange, NoLimit,
    RateOutOfRange, YearsOutOfRange, DownPercentOutOfRange, TaxRateOutOfRange, MortgageInsuranceOutOfRange,
};
std::optional<AffordProblem> affordInputProblem(const AffordInput& input);

// The figures of a whole-dollar price 1..kMaxAffordPrice. Throws MathError where
// the worksheet's payment cannot be worked out.
PriceFigures priceFigures(const AffordInput& input, std::int64_t price);

Affordability affordability(const AffordInput& input);

// The highest price against the rate, from 2 points below the input's rate to 2
// points above in steps of 1/8 point (33 rates; those outside the rate field's
// range left out): nothing where no price fits at that rate.
struct RatePoint {
    Rate rate{};
    std::optional<std::int64_t> price; // whole dollars
};
inline constexpr Rate kRateSpan{20'000};
inline constexpr Rate kRateStep{1'250};
std::vector<RatePoint> highestPriceByRate(const AffordInput& input);

// The command line's CSV: the header
// Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,HousingRatio,TotalRatio,NextDollarHousing
// and one row, CRLF line ends. Only for an answer whose ok() holds. With
// `programColumns` the header adds Program,FinancedFee,ClosingCosts,CashToClose,Limit.
std::string affordabilityCsv(const Affordability& answer);
std::string affordabilityCsv(const Affordability& answer, const AffordInput& input, bool programColumns);

// An adjustable rate the price was found for at its qualifying rate: its terms
// as lenders write them (F/A:margin:caps), the start rate, the index today and
// the principal and interest of the price's loan at the start rate.
struct AffordAdjustable {
    std::string terms;
    Rate start;
    Rate index;
    Cents startPayment;
};
// The start rate's figures of the price `input` (at its qualifying rate) found.
AffordAdjustable affordAdjustable(std::string terms, const AffordInput& input, const Affordability& answer,
                                  Rate start, Rate index);
// A CSV of affordabilityCsv with the adjustable rate's columns at its end:
// QualifyingRate, StartRate, StartPayment, Kind.
std::string withAdjustableColumns(std::string csv, Rate qualifying, const AffordAdjustable& adjustable);
// The limit that binds as the table names it: "the cash you have", "your 28 % housing limit",
// "your 36 % total limit", "your budget", "the 3.5 % least down payment".
std::string limitName(const Affordability& answer, const AffordInput& input);

// A percentage in thousandths with only the decimals it needs: 38000 -> "38", 28500 -> "28.5".
std::string percentText(Percent percent);

// The limits offered by name: housing and total, in thousandths of a percent
// (none = no such limit). Custom keeps whatever limits are set.
enum class LimitPreset { RuleOfThumb, ConventionalManual, ConventionalAutomated, Fha, Va, Custom };
inline constexpr int kLimitPresets = 6;
struct PresetLimits {
    std::optional<Percent> housing, total;
};
// The limits of a preset (Custom: nothing).
std::optional<PresetLimits> presetLimits(LimitPreset preset);
// The preset whose limits these are, or Custom.
LimitPreset presetOf(const std::optional<Percent>& housing, const std::optional<Percent>& total);
