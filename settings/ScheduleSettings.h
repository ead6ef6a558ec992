#pragma once

#include "ProfileFile.h"
#include "Schedule.h"
#include "WorksheetSettings.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The extra payments of the schedule window, kept in a section [Schedule] of the
// settings file beside the worksheet: ExtraMonthly and Lump are amounts with "."
// as decimal point, ExtraFrom and LumpMonth payment numbers.

// Reads [Schedule] (absent keys -> defaults, i.e. no extras). An amount reads
// as its field shows it (StoredFixedRule).
// A value that does not read, a negative amount or a payment number outside
// 1..kMaxSchedulePayments (LumpMonth: 0, none, too) takes its default. When
// `unread` is given, it gets the key of each value that is there, not empty,
// and took its default.
ExtraPayments LoadScheduleChoices(const ProfileSnapshot& file, std::vector<std::string>* unread = nullptr);

// The [Schedule] entries of the extras that differ from what the file as
// loaded gives (changedEntries): a user who never changed an extra gets
// exactly the file of before.
std::vector<ProfileEntry> ScheduleEntries(const ProfileSnapshot& loaded, const ExtraPayments& extras);

// The schedule window's other choices, in the same section: Years (1 to 50),
// Frequency and Compounding (the command line's names), FirstPayment
// (YYYY-MM-DD), View (monthly or yearly), Applied (payment or monthly, as
// --applied) and Renewal (the years of the term at whose end the balance is
// lent again, 1 to 50). Absent or unreadable, each is as before any was
// chosen: the worksheet's term, monthly, compounded with each payment, next
// month, the monthly view, with each payment, five years.
struct ScheduleOptions {
    int years = 0;                                    // 0: the worksheet's term
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    Compounding compounding = Compounding::WithEachPayment;
    std::optional<std::chrono::year_month_day> firstPayment; // none: next month
    bool yearly = false;
    Accrual accrual = Accrual::WithEachPayment; // Applied: payment or monthly
    int renewalYears = 5;
    bool operator==(const ScheduleOptions&) const = default;
};

// `unread` as for LoadScheduleChoices: a term beyond 0..50 (0 is the
// worksheet's), a frequency or compounding that is not one of the names, a
// first payment that is not a day YYYY-MM-DD, a view other than monthly or yearly.
ScheduleOptions LoadScheduleOptions(const ProfileSnapshot& file, std::vector<std::string>* unread = nullptr);
// The entries of the choices that differ from what the file as loaded gives;
// the others are left as the file spells them (or leaves them out).
std::vector<ProfileEntry> ScheduleOptionEntries(const ProfileSnapshot& loaded, const ScheduleOptions& options);

// Every [Schedule] entry of these extras and choices, as a save spells them.
std::vector<ProfileEntry> ScheduleTexts(const ExtraPayments& extras, const ScheduleOptions& options);

// The names of the settings file and the command line.
const char* frequencyName(PaymentFrequency frequency);
const char* compoundingName(Compounding compounding);
std::optional<PaymentFrequency> frequencyNamed(std::string_view name);
std::optional<Compounding> compoundingNamed(std::string_view name);
