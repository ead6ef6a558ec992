#pragma once

#include "LoanProgram.h"
#include "Money.h"
#include "PlanSettings.h"
#include "RegionalSettings.h"
#include "Worksheet.h"

#include <QString>
#include <QStringList>

// The whole monthly cost of a purchase loan as the buyer pays it: the
// worksheet's PITI and what the plan adds to it (the program's premium, the
// payment on a financed fee, the dues), in figures and in sentences. Without
// widgets; each tool window shows its lines.
struct PlanLoan {
    Cents baseLoan{};    // the price less the down payment
    Cents price{};
    Rate rate;
    int months = 360;
    Cents payment{};     // the worksheet's P&I of the base loan
    Cents piti{};        // its PITI
};

struct MonthlyCost {
    bool ok = false;             // the program's costs could be worked out
    ProgramCosts costs;
    Cents premium{};             // with the first payment
    Cents financedPayment{};     // what the financed fee adds to the P&I
    Cents dues{};
    Cents total{};               // piti + premium + financedPayment + dues
    // "The worksheet's PITI leaves out mortgage insurance, 111.47, and dues, 75.00." Empty when it leaves out nothing.
    QString leftOut;
    // The whole cost in a sentence; empty when the plan adds nothing.
    QString whole;
    // When the premium ends (and, for a conventional loan, when the buyer may ask to cancel it).
    QString ends;
    // A conventional loan above 80 % of the value without a premium's rate; empty otherwise.
    QString warning;
    // Every sentence, in the order a window shows them; `compact` leaves out when the premium ends.
    QStringList lines(bool compact = false) const;
};

// The worksheet's loan as its fields show it, over `months` at `payment` a
// month (the worksheet's P&I, its taxes and insurance on top).
PlanLoan planLoanOf(const WorksheetValues& values, int months, Cents payment);

// "The loan is 90.0 % of the value, and lenders charge mortgage insurance
// above 80 %: enter its rate." for a conventional loan above 80 % of the
// value that has no premium's rate; empty at or below 80 % or without a value.
QString insuranceAskedFor(Cents loan, Cents value, const RegionalSettings& regional);

// "The worksheet's PITI leaves out mortgage insurance, 111.47, and dues, 75.00."
// for what a loan's costs add to its PITI; empty when they add nothing.
QString pitiLeavesOut(Cents premium, Cents upfrontFee, Cents financedPayment, Cents dues, const RegionalSettings& regional);

MonthlyCost monthlyCost(const PlanValues& plan, const PlanLoan& loan, const RegionalSettings& regional);
