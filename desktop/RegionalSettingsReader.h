#pragma once

#include "RegionalSettings.h"

#include <QLocale>

// The user's currency and number settings, derived from a locale's CLDR data:
// the symbol, the separators, and the pattern numbers that match where the
// locale puts symbol, space, sign and brackets around +1 and -1.
RegionalSettings readRegionalSettings(const QLocale& locale = QLocale::system());

// Where the regional settings come from; the window asks again when the
// system announces a change. Tests hand in fixed settings.
class RegionalSettingsSource {
public:
    virtual ~RegionalSettingsSource() = default;
    virtual RegionalSettings current() const = 0;
};

class SystemRegionalSettings : public RegionalSettingsSource {
public:
    RegionalSettings current() const override { return readRegionalSettings(); }
};
