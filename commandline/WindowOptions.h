#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// Qt's own options for the window, which QGuiApplication and QApplication take
// with one or two dashes. A command line of these alone opens the window.
struct QtWindowOption {
    const char* name;
    const char* valueName; // nullptr: the option takes no value
    const char* description;
};
std::span<const QtWindowOption> qtWindowOptions();

// The arguments (program name first) parted into Qt's window options with
// their values, and the rest, which are the command line's.
struct PartedArguments {
    QStringList window;
    QStringList rest; // program name first
    // The platform the window options name (the last -platform's value);
    // nothing when none does, a bare -platform included, as Qt ignores it.
    std::optional<QString> platform;
    bool x11DisplayNamed = false; // -display DISPLAY
};
PartedArguments partArguments(const QStringList& arguments);
QStringList argumentList(int argc, char** argv);

// Whether a window could be shown: the platform Qt would try (named by
// -platform, QT_QPA_PLATFORM, or else X11 or Wayland) has a display to reach.
// Platforms without a display server (offscreen, vnc, ...) count as usable.
bool displayReachable(const PartedArguments& arguments);
