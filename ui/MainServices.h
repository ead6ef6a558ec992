#pragma once

#include "DisplayMask.h"
#include "RegionalSettings.h"

#include <QString>

#include <optional>
#include <string>

class Beeper;
class HelpSystem;
class MessagePresenter;
class RegionalSettingsSource;
class UrlLauncher;

// Everything the main window reaches outside the program through.
struct MainServices {
    Beeper& beeper;
    UrlLauncher& urls;
    HelpSystem& help;
    MessagePresenter& messages;
    RegionalSettingsSource& regional;
    MaskSeparators fieldSeparators; // read once at start-up
    std::string settingsFile;
    QString programFolder;          // with its trailing separator
    // The regional settings as read at start-up, when the caller has read
    // them already (each reading asks the system's locale anew).
    std::optional<RegionalSettings> regionalAtStart = std::nullopt;
};
