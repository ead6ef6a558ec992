#pragma once

#include <string>

// The machine-wide folder for application data: QUORVEL_COMMON_APPDATA when set
// and not empty; else, for the program started where it was built, the build
// tree's appdata folder (which the build prepares, as the package prepares
// /var/lib's), so that a plain build/quorvel keeps its worksheet without the
// package; otherwise the folder chosen at build time (/var/lib).
std::string commonAppDataFolder();

// `programFolder`/appdata when that folder is a build tree (its CMakeCache.txt
// beside the program), else empty.
std::string buildTreeAppData(const std::string& programFolder);

// <common app-data>/Ostrival Software/Quorvel/ (with the trailing separator).
// The program never creates it; the installer does.
std::string settingsFolder();

// The settings file: settingsFolder() + "quorvel.ini".
std::string settingsFilePath();
