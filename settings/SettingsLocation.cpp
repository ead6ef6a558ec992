#include "SettingsLocation.h"

#include <cstdlib>

#ifndef QUORVEL_DEFAULT_COMMON_APPDATA
#define QUORVEL_DEFAULT_COMMON_APPDATA "/var/lib"
#endif

std::string commonAppDataFolder()
{
    const char* fromEnvironment = std::getenv("QUORVEL_COMMON_APPDATA");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : QUORVEL_DEFAULT_COMMON_APPDATA;
}

std::string settingsFolder()
{
    return commonAppDataFolder() + "/Ostrival Software/Quorvel/";
}

std::string settingsFilePath()
{
    return settingsFolder() + "quorvel.ini";
}
