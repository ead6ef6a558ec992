#pragma once

#include "ProfileFile.h"

#include <string>

// The worksheet the window would show at start: the saved values put into the
// fields, the saved term's button (30 years for any other term), recalculated.
// Each value as its field holds it.
struct SavedWorksheet {
    double loan, rate, payment;
    int years;
    double salesPrice;
};

SavedWorksheet savedWorksheet(const ProfileFile& file);

// Fails (UsageError) when the settings file is there but cannot be read; a
// missing file is the first start, with the default worksheet.
void checkReadable(const std::string& path);
