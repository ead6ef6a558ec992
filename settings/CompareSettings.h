#pragma once

#include "OfferComparison.h"
#include "ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The loan offers of the comparison window, kept in a section [Compare] of the
// settings file beside the worksheet. A loan, rate or term the user never set
// in the window is stored empty: it follows the worksheet as last worked out;
// so does mortgage insurance never typed there: it follows the plan ([Plan]).
//   Offers=2..4, YearsKept=1..50, HomeValue=<amount or empty>,
//   Compounding=payment|semi-annual|monthly (--compare --compounding's names)
//   Offer<N>Name="<text>", Offer<N>Loan, Offer<N>Rate, Offer<N>Years (empty or a value),
//   Offer<N>Points, Offer<N>Fees, Offer<N>MI (empty or a value)
// Amounts have "." as decimal point and two decimals, the rate four, points
// and mortgage insurance three.

struct OfferChoice {
    std::string name;                    // free text
    std::optional<Cents> loan;           // none: the worksheet's Actual Loan
    std::optional<Rate> rate;            // none: the worksheet's rate
    std::optional<int> years;            // none: the worksheet's term
    Percent points{};                    // of the loan
    Cents fees{};
    // Of the loan a year; none: the plan's (its program, or a conventional loan's rate).
    std::optional<Percent> mortgageInsurance;
    bool operator==(const OfferChoice&) const = default;
};

struct CompareChoices {
    std::vector<OfferChoice> offers;     // kMinOffers..kMaxOffers
    std::optional<Cents> homeValue;      // none: the worksheet's sales price
    int yearsKept = 5;
    Compounding compounding = Compounding::WithEachPayment; // every offer's
    bool operator==(const CompareChoices&) const = default;
};

// "Offer 1", "Offer 2" ...: the name a new offer gets.
std::string defaultOfferName(int number);
// A new offer of that number: named so, following the worksheet, no points or fees, the plan's insurance.
OfferChoice newOffer(int number);
// Two offers that follow the worksheet, kept five years.
CompareChoices defaultCompareChoices();

// The key of an offer's entry: offerKey(2, "Rate") is "Offer2Rate".
std::string offerKey(int number, std::string_view what);

// Reads [Compare]; the defaults when it is absent. A count outside 2..4 or a
// value that does not read takes its default; so does a term or horizon
// outside 1..50, a negative amount, rate, points or insurance, and one too big
// to count in its unit. An amount, rate, points or insurance reads as its
// field shows it (StoredFixedRule: a rate of 1500 reads as 500.0000; "6.5",
// " +6.5" and "6.5E0" are one rate). When `unread` is given, it gets
// the key of each value that is there, not empty, and took its default.
CompareChoices LoadCompareChoices(const ProfileSnapshot& file, std::vector<std::string>* unread = nullptr);

// Every [Compare] entry, to be saved with the worksheet in one replacement.
std::vector<ProfileEntry> CompareEntries(const CompareChoices& choices);
// The same, where a name that `loaded` holds (the user did not change it) is
// written as that file spells it, byte for byte: unquoted, single-quoted or
// longer than a read keeps; the same offer's key is looked at first.
std::vector<ProfileEntry> CompareEntries(const ProfileSnapshot& loaded, const CompareChoices& choices);
// The entries to save of a window that was used: those that differ from what
// the file as loaded gives (changedEntries).
std::vector<ProfileEntry> CompareEntriesToSave(const ProfileSnapshot& loaded, const CompareChoices& choices);
