#pragma once

#include "ProfileFile.h"
#include "Schedule.h"
#include "WorksheetSettings.h"

#include <vector>

// The extra payments of the schedule window, kept in a section [Schedule] of the
// settings file beside the worksheet: ExtraMonthly and Lump are amounts with "."
// as decimal point, ExtraFrom and LumpMonth payment numbers.

// Reads [Schedule] (absent keys -> defaults, i.e. no extras). A value that does
// not read, a negative amount or a month outside 1..kMaxScheduleMonths takes
// its default.
ExtraPayments LoadScheduleChoices(const ProfileSnapshot& file);

// The [Schedule] entries to write; empty when the extras are those the file
// as loaded gives, or when !extras.any() and it had no [Schedule] values (a
// user who never changed an extra gets exactly the file of before).
std::vector<ProfileEntry> ScheduleEntries(const ProfileSnapshot& loaded, const ExtraPayments& extras);
