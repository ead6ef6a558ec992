#pragma once

#include "LoanProgram.h"
#include "Money.h"
#include "ProfileFile.h"

#include <optional>
#include <string>
#include <vector>

// The facts of the buyer's loan the worksheet has no field for, kept in one
// section [Plan] that every tool window and command-line job shares:
//   Program=Conventional|FHA|VA|VASubsequent|VAExempt|USDA
//   MortgageInsurance  a conventional loan's premium, percent of the loan a year (three decimals)
//   HOA                monthly dues
//   Value              the appraised value when lower than the price (empty: the price)
//   ClosingCosts       the closing costs, an amount
// Amounts have "." as decimal point and two decimals.

struct PlanValues {
    LoanProgram program = LoanProgram::Conventional;
    Percent mortgageInsurance{};
    Cents hoa{};
    std::optional<Cents> value;   // none: the sales price
    Cents closingCosts{};
    bool operator==(const PlanValues&) const = default;
};

// Reads [Plan]; the defaults where it is absent. Where [Plan] has no HOA or
// MortgageInsurance, the [Afford] HOA or MI an earlier build kept is the
// plan's (one that does not read: the default). Numbers read as their fields
// show them (StoredFixedRule). A value that does not read (a program that is
// not one of the names, a negative or malformed number) takes its default;
// `unread` then gets its key when given.
PlanValues LoadPlan(const ProfileSnapshot& file, std::vector<std::string>* unread = nullptr);

// Every [Plan] entry as a save spells it.
std::vector<ProfileEntry> PlanTexts(const PlanValues& plan);
// The entries to save: none when the plan is the one the file as loaded gives
// (a file whose plan was never set keeps every byte), else each entry whose
// value differs from the loaded one.
std::vector<ProfileEntry> PlanEntries(const ProfileSnapshot& loaded, const PlanValues& plan);

// The original value for mortgage insurance: the lesser of the price and the plan's value.
Cents originalValue(const PlanValues& plan, Cents price);
