#pragma once

#include "Money.h"

#include <optional>
#include <string_view>
#include <vector>

struct Schedule;

// What a loan program adds to the monthly cost of a purchase loan: a fee
// financed into the loan and a premium paid with the monthly payments.
//   Conventional: private mortgage insurance at the lender's rate, on the loan,
//     from payment 1 until the balance is first scheduled at or below 78 % of
//     the original value, and never past the middle of the term (Homeowners
//     Protection Act, 12 U.S.C. 4902); the buyer may ask to cancel from 80 %.
//   FHA: an upfront premium of 1.75 % of the base loan, financed, and the annual
//     premium of Mortgagee Letter 2023-05 by term, base loan and loan-to-value,
//     on each year's average balance by HUD's method, for 11 years or the term.
//   VA: the funding fee by use and down payment (loans closed from 7 April 2023),
//     financed; none when exempt; no monthly insurance.
//   USDA: an upfront guarantee fee of 1 %, financed, and an annual fee of 0.35 %
//     of each year's average scheduled balance, paid monthly (HB-1-3555 16.5).
// Amounts are integer cents, every rounding half away from zero; monthly
// payments only. Standard C++ only.

enum class LoanProgram { Conventional, Fha, Va, VaSubsequent, VaExempt, Usda };
inline constexpr LoanProgram kLoanPrograms[] = {LoanProgram::Conventional, LoanProgram::Fha, LoanProgram::Va,
                                                LoanProgram::VaSubsequent, LoanProgram::VaExempt, LoanProgram::Usda};

// The settings file's names ("Conventional", "FHA", "VA", "VASubsequent", "VAExempt", "USDA") ...
const char* programKey(LoanProgram program);
std::optional<LoanProgram> programFromKey(std::string_view key);
// ... and the command line's ("conventional", "fha", "va", "va-subsequent", "va-exempt", "usda").
const char* programOption(LoanProgram program);
std::optional<LoanProgram> programFromOption(std::string_view option);
// As a window names it: "Conventional", "FHA", "VA, first use", "VA, subsequent use", "VA, exempt", "USDA".
const char* programTitle(LoanProgram program);

// The least down payment the program takes, of the price: 3.5 % for FHA, none otherwise.
Percent minimumDownPayment(LoanProgram program);

struct ProgramLoan {
    LoanProgram program = LoanProgram::Conventional;
    Cents baseLoan{};              // what is borrowed before a financed fee
    Cents value{};                 // the original value: the lesser of the price and the appraised value
    Rate rate;                     // a year, as the rate field shows it
    int months = 360;              // the term, monthly payments
    Percent mortgageInsurance{};   // conventional: the premium's rate, of the loan a year; 0 = none
    std::optional<Cents> payment;  // the monthly P&I of the whole loan; nothing: its level payment
};

enum class ProgramStatus {
    Ok,
    NoLoan,    // base loan <= 0
    NoValue,   // a program that needs the value (FHA's loan-to-value, VA's down payment, the 78 % rule) has none
    NoTerm,    // months outside 1..1200
    Overflow,  // a figure would leave the range of amounts
};

struct ProgramCosts {
    ProgramStatus status = ProgramStatus::Ok;
    Percent upfrontRate{};          // of the base loan
    Cents upfrontFee{};             // financed
    Cents loan{};                   // base loan + the fee
    Cents payment{};                // the monthly P&I of `loan`
    Percent annualRate{};           // the premium's yearly rate (PMI, MIP or guarantee fee); 0 = none
    bool averageBalance = false;    // the premium follows each year's average balance (FHA, USDA)
    std::vector<Cents> premiums;    // premiums[m - 1]: the premium paid with payment m, for m = 1..months
    int lastPremium = 0;            // the last payment with a premium; 0 = none
    int cancelFrom = 0;             // conventional: the first payment after which the buyer may ask to cancel (80 %)
    int automaticEnd = 0;           // conventional: the payment after which the balance is at 78 %
    Cents totalPremiums{};
    bool ok() const { return status == ProgramStatus::Ok; }
    Cents premiumWith(int payment) const; // 0 outside 1..months
    Cents firstPremium() const { return premiumWith(1); }
    bool adds() const { return upfrontFee.units() != 0 || lastPremium != 0; } // some fee or premium
};

ProgramCosts programCosts(const ProgramLoan& loan);

// Private mortgage insurance of a conventional loan, `premium` a month, on any
// schedule of it (a rate that changes included): lenders charge it only on a
// loan above 80 % of the original value (Fannie Mae Selling Guide B7-1-01); it
// is then paid from payment 1 until the balance is first scheduled at or below
// 78 % of the value, and never past the middle of the term (Homeowners
// Protection Act, 12 U.S.C. 4902). The one rule for every window and job.
bool chargesPrivateInsurance(Cents loan, Cents value);
struct PrivateInsurance {
    std::vector<Cents> premiums; // premiums[m - 1]: the premium paid with payment m, for m = 1..months
    int cancelFrom = 0;          // the first payment after which the balance is at or below 80 % of the value
    int automaticEnd = 0;        // ... at or below 78 %
};
PrivateInsurance privateInsurance(const Schedule& schedule, Cents loan, Cents value, Cents premium, int months);

// The rates themselves, of the base loan, in thousandths of a percent.
Percent upfrontRateOf(LoanProgram program, Cents baseLoan, Cents value);
// FHA's annual premium and for how many payments it is paid (132 or the term).
struct FhaAnnual {
    Percent rate;
    int paidMonths = 0;
};
FhaAnnual fhaAnnualPremium(Cents baseLoan, Cents value, int months);

// HUD's monthly premiums of a loan (upfront premium included) paid `payment` a
// month: each year's twelve balances from the original schedule, the next
// balance B + cent(cent(B x R %) / 1200) - payment; annual = cent(average x
// annualRate), divided by (1 + upfront rate) when the upfront premium is
// financed (0 otherwise); monthly = cent(annual / 12), for `paidMonths` payments.
// Nothing when a figure leaves the range of amounts.
std::optional<std::vector<Cents>> hudMonthlyPremiums(Cents loan, Rate rate, int months, Cents payment,
                                                     Percent annualRate, Percent financedUpfront, int paidMonths);
