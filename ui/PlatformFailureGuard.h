#pragma once

#include <QtGlobal>

// Held while the application object is made. Qt aborts (status 134) with a
// page of advice when no platform plugin it tries can start, say Wayland alone
// without qt6-wayland; with the guard the program says so in one line on
// standard error and exits 1, as it does when there is no display at all,
// naming the platforms tried.
// Qt's warnings meanwhile are held back and passed on once the platform is up.
class PlatformFailureGuard {
public:
    PlatformFailureGuard();
    ~PlatformFailureGuard();
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};
