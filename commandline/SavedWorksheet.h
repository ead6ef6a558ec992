#pragma once

#include "ProfileFile.h"
#include "Worksheet.h"

#include <string>

// The worksheet the window would show at start: the saved values put into the
// fields, the saved term's button (30 years for any other term), recalculated.
WorksheetValues savedWorksheet(const ProfileFile& file);

// Fails (UsageError) when the settings file is there but cannot be read; a
// missing file is the first start, with the default worksheet.
void checkReadable(const std::string& path);
