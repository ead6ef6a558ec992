#pragma once

#include "ProfileFile.h"

#include <algorithm>
#include <vector>

// The saving rule of the tool sections: of the entries a window would write
// now, those whose text differs from what it writes for the file as loaded
// (or that the loaded file gives no text). A value the user did not set keeps
// its bytes, or stays absent, whatever its default.
inline std::vector<ProfileEntry> changedEntries(const std::vector<ProfileEntry>& asLoaded,
                                                std::vector<ProfileEntry> now)
{
    std::erase_if(now, [&](const ProfileEntry& entry) {
        return std::any_of(asLoaded.begin(), asLoaded.end(), [&](const ProfileEntry& loaded) {
            return loaded.section == entry.section && loaded.key == entry.key && loaded.value == entry.value;
        });
    });
    return now;
}
