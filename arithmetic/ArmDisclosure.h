#pragma once

#include "AdjustableRate.h"

#include <optional>
#include <string>
#include <vector>

// What a Loan Estimate (12 CFR 1026.37) says of an adjustable rate: the
// Adjustable Interest Rate (AIR) table, the Loan Terms' lines on the rate and
// the principal and interest, and the Projected Payments' columns, each with
// its minimum from the best case and its maximum from the worst case, in whole
// dollars. US English, as the form is.

struct AirTableRow {
    std::string label;  // "Index + Margin", "First Change" ...
    std::string value;  // "Index + 2.75 %", "Beginning of 61st month" ...
    bool heading = false; // a heading of the rows below it ("Change Frequency") with no value
};

struct ProjectedPaymentsColumn {
    int firstYear = 1, lastYear = 1;
    std::int64_t minimum = 0, maximum = 0; // principal and interest, whole dollars
    std::string years;  // "Years 1-5", "Year 6", "Years 8-30"
    std::string range;  // "$911", "$838-$1,123"
};

struct ArmDisclosure {
    std::vector<AirTableRow> airTable;
    std::string adjusts;            // "Adjusts every year starting in year 6"
    std::string rateAsHighAs;       // "Can go as high as 8 % in year 8"
    std::string paymentAsHighAs;    // "Can go as high as $1,467 in year 8"
    std::vector<ProjectedPaymentsColumn> projectedPayments; // at most four
};

// The disclosure of `loan` at `start` over `months` (a multiple of 12) on these
// terms, or nothing where there is no schedule (or a payment leaves the range).
// `indexName` names the index in the table ("Index" when empty).
std::optional<ArmDisclosure> armDisclosure(Cents loan, Rate start, int months, const ArmTerms& terms,
                                           const std::string& indexName = {});

// Whole dollars as the form writes them: "$1,467".
std::string wholeDollarText(std::int64_t dollars);
// "61st", "2nd", "13th".
std::string ordinal(int n);
