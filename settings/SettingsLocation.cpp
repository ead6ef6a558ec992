#include "SettingsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QUORVEL_DEFAULT_COMMON_APPDATA
#define QUORVEL_DEFAULT_COMMON_APPDATA "/var/lib"
#endif

std::string buildTreeAppData(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (programFolder.empty() || !fs::is_regular_file(fs::path(programFolder) / "CMakeCache.txt", error))
        return {};
    return (fs::path(programFolder) / "appdata").string();
}

std::string commonAppDataFolder()
{
    const char* fromEnvironment = std::getenv("QUORVEL_COMMON_APPDATA");
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::string own = buildTreeAppData(program.parent_path().string());
        if (!own.empty())
            return own;
    }
    return QUORVEL_DEFAULT_COMMON_APPDATA;
}

std::string settingsFolder()
{
    return commonAppDataFolder() + "/Ostrival Software/Quorvel/";
}

std::string settingsFilePath()
{
    return settingsFolder() + "quorvel.ini";
}
