#include "SavedWorksheet.h"

#include "HeadlessWorksheetView.h"
#include "RegionalSettingsReader.h"
#include "UsageError.h"
#include "WorksheetSettings.h"

#include <algorithm>
#include <cstdio>

ProfileSnapshot loadSettingsFile(const std::string& path)
{
    ProfileFile file(path);
    ProfileSnapshot snapshot = file.load();
    if (!snapshot.readable())
        throw UsageError(QStringLiteral("cannot read the settings file %1: %2")
                             .arg(QString::fromStdString(path), QString::fromLocal8Bit(snapshot.problem())));
    return snapshot;
}

// The worksheet the window would show at start: the saved values put into the
// fields, the saved term's button (30 years for any other term), recalculated.
WorksheetValues savedWorksheet(const ProfileSnapshot& file, const std::vector<std::string>& keysUsed)
{
    const RegionalSettings regional = readRegionalSettings();
    std::vector<std::string> unconverted;
    WorksheetValues values =
        LoadSettings(file, regional, [](const std::exception&) { throw; }, &unconverted);
    // The window takes these defaults silently; here the user is told.
    for (const std::string& key : unconverted)
        if (keysUsed.empty() || std::find(keysUsed.begin(), keysUsed.end(), key) != keysUsed.end())
            std::fprintf(stderr, "quorvel: the saved %s does not read as a number under the current regional "
                                 "settings; its default is used\n", key.c_str());
    recalculateAsShown(values, regional);
    return values;
}
