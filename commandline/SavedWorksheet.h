#pragma once

#include "ProfileFile.h"
#include "Worksheet.h"

#include <string>
#include <vector>

// The settings file as the window reads it at start. Fails (UsageError) when it
// is there but cannot be read whole; a missing file is the first start, with
// the default worksheet.
ProfileSnapshot loadSettingsFile(const std::string& path);

// The worksheet the window would show at start: the saved values put into the
// fields, the saved term's button (30 years for any other term), recalculated.
// Each saved value that does not convert under the current regional settings
// is named on standard error; with `keysUsed` given, only those among them
// (the job uses no other).
WorksheetValues savedWorksheet(const ProfileSnapshot& file, const std::vector<std::string>& keysUsed = {});
