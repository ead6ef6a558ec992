#pragma once

#include <string>

// The machine-wide folder for application data: QUORVEL_COMMON_APPDATA when set
// and not empty, otherwise the folder chosen at build time (/var/lib).
std::string commonAppDataFolder();

// <common app-data>/Ostrival Software/Quorvel/ (with the trailing separator).
// The program never creates it; the installer does.
std::string settingsFolder();

// The settings file: settingsFolder() + "quorvel.ini".
std::string settingsFilePath();
