#pragma once

#include "AdjustableRate.h"
#include "DisplayMask.h"
#include "LoanProgram.h"
#include "Money.h"
#include "Schedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Loan offers side by side, as a US lender's disclosure states them: payment,
// mortgage insurance, APR, finance charge, total of payments, total interest
// percentage, and what each offer costs over the years the buyer keeps it.
// Every amount is an integer count of cents; every rounding is half away from
// zero. Standard C++ only. An offer may be compounded semi-annually (a
// Canadian fixed rate): its payment and interest follow the schedule's, while
// its APR stays the US disclosure's measure, 12 times the monthly rate that
// discounts the payments to the amount financed (Regulation Z), not the
// Canadian cost-of-borrowing APR.

inline constexpr int kMinOffers = 2;
inline constexpr int kMaxOffers = 4;
inline constexpr int kMinOfferYears = 1;
inline constexpr int kMaxOfferYears = 50;

struct LoanOffer {
    Cents loan{};                        // P
    Rate rate;                           // a year: 6.125 % = Rate(61250)
    int years = 30;                      // 1..50; n = years x 12
    Percent points;                      // discount points, of P: 1 point = Percent(1000)
    Cents fees{};                        // lender fees that are finance charges
    Percent mortgageInsurance{};         // of P a year; 0 = none
    Compounding compounding = Compounding::WithEachPayment;
    // A loan program's fee and premiums instead of `mortgageInsurance`: P is
    // then the base loan, and the loan adds the financed fee.
    std::optional<LoanProgram> program{};
    bool operator==(const LoanOffer&) const = default;
};

struct OfferComparisonInput {
    std::vector<LoanOffer> offers;       // kMinOffers..kMaxOffers
    Cents homeValue{};                   // for the 78 % rule of mortgage insurance
    int yearsKept = 5;                   // the horizon, 1..50
    // Offer by offer, an adjustable rate starting at the offer's rate (none, or
    // past the end of the list: fixed) ...
    std::vector<std::optional<ArmTerms>> adjustable{};
    // ... and the index at consummation, which its schedule, costs and composite
    // APR hold from the first change on.
    Rate index{};
    const std::optional<ArmTerms>& armOf(std::size_t offer) const;
};

enum class OfferStatus {
    Ok,
    NoLoan,            // P <= 0
    NoAmountFinanced,  // P - upfront cost <= 0
    BadTerm,           // years outside 1..50
    Overflow,          // a figure would leave the integer range (or the rate is beyond the rate field's)
    NoApr,             // the APR equation has no solution
};

struct OfferFigures {
    OfferStatus status = OfferStatus::Ok;
    int months = 0;                      // n
    Cents loan{};                        // the loan: P, with a program's financed fee
    Cents financedFee{};                 // that fee, a prepaid finance charge
    Cents payment{};                     // A
    Cents premium{};                     // M, the first monthly mortgage insurance premium paid (0: none is)
    int premiums = 0;                    // how many are paid ...
    int lastPremiumMonth = 0;            // ... the last with this payment number (0 = none)
    Cents pointsCost{};
    Cents upfrontCost{};                 // points + fees
    Cents amountFinanced{};              // P - upfront cost
    // An adjustable offer's rate changes with the index held (their payments recast).
    std::vector<RateChange> rateChanges;
    // The APR, rounded: 6.482 % = Percent(6482). An adjustable offer's is the
    // composite one (Regulation Z comment 17(c)(1)-10): its schedule with the
    // index held, by the same actuarial method.
    Percent apr;
    double aprPercent = 0;               // the same unrounded (1200 x the monthly rate)
    Cents totalInterest{};
    Cents totalPremiums{};
    Cents totalOfPayments{};             // sum of payments and premiums + points and fees (a financed fee is in the payments)
    Cents financeCharge{};               // payments and premiums + upfront cost - loan
    Percent totalInterestPercentage{};   // rounded
    int horizonMonths = 0;               // min(12 x years kept, n)
    Cents costAtHorizon{};               // upfront + interest and premiums through the horizon
    Cents principalAtHorizon{};          // P - balance after the horizon's payment
    Cents paidAtHorizon{};               // points, fees + payments and premiums through the horizon
    // costThrough[m]: upfront + interest and premiums of payments 1..m, for m = 0
    // up to the longest term among the offers (flat after this offer's last payment).
    std::vector<Cents> costThrough;
    bool isBase = false;                 // lowest upfront cost (the first on a tie)
    std::optional<int> breakEven;        // for the others: first month at or below the base; none = never
    // The last month of the stretch from the break-even month in which the cost
    // so far stays at or below the base's; none when it lasts to the end of the
    // longer of the two terms (and for the base, and for never).
    std::optional<int> aheadUntil;
};

struct OfferComparison {
    std::vector<OfferFigures> offers;    // in the input's order
    int base = -1;                       // index of the base offer, -1 when any offer failed
    int cheapest = -1;                   // lowest cost at the horizon (the first on a tie), -1 likewise
    int longestMonths = 0;
    bool ok() const;                     // every offer's status is Ok
};

OfferComparison compareOffers(const OfferComparisonInput& input);

// What a loan costs month by month, on its own: any schedule of it (a rate
// that changes included), its upfront cost and its mortgage insurance.
struct CostTerms {
    Cents upfront{};                     // points + fees
    // A conventional loan's monthly premium (0 = none), charged by the rule of
    // privateInsurance (LoanProgram.h) on this home value and term.
    Cents premium{};
    Cents homeValue{};
    int months = 0;
    // A program's premium of each payment (premiums[m - 1] with payment m)
    // instead of the above; nothing: the above.
    const std::vector<Cents>* premiums = nullptr;
};
struct CostByMonth {
    bool ok = false;                     // false: a figure would leave the range of amounts
    // costThrough[m]: upfront + interest and premiums of payments 1..m, for m = 0
    // up to the schedule's last payment.
    std::vector<Cents> costThrough;
    std::vector<Cents> pays;             // each payment with its premium
    int premiums = 0;                    // how many premiums are paid ...
    int lastPremiumMonth = 0;            // ... the last with this payment number (0 = none)
    Wide totalPremiums = 0;
    Wide totalPays = 0;                  // payments and premiums
};
CostByMonth costByMonth(const Schedule& schedule, Cents loan, const CostTerms& terms);

// The command line's CSV: the header
// Offer,Loan,Rate,Years,Points,Fees,Payment,PMI,PMIPayments,APR,FinanceCharge,TotalOfPayments,TIP,CostAtHorizon,
// PrincipalAtHorizon,BreakEven,AmountFinanced,PaidAtHorizon,AheadUntil
// (one line) and one row per offer, CRLF line ends; where an offer is adjustable
// a Kind column ends each row ("fixed", or the offer's terms "5/6:2.75:2/1/5").
// Only for a comparison whose ok() holds.
std::string comparisonCsv(const OfferComparisonInput& input, const OfferComparison& comparison);
