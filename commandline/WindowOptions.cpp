#include "WindowOptions.h"

#include <QFileInfo>

#include <array>

std::span<const QtWindowOption> qtWindowOptions()
{
    static constexpr std::array<QtWindowOption, 25> options{{
        {"platform", "NAME", "Show the window on this Qt platform (xcb, wayland, ...)."},
        {"platformpluginpath", "PATH", "Look for Qt platform plugins in this folder."},
        {"platformtheme", "NAME", "Use this Qt platform theme."},
        {"plugin", "NAME", "Load this Qt input plugin."},
        {"display", "DISPLAY", "X11: connect to this display instead of $DISPLAY."},
        {"geometry", "GEOMETRY", "X11: the main window's place, as X11 geometry."},
        {"qwindowgeometry", "GEOMETRY", "The main window's place, as X11 geometry."},
        {"qwindowicon", "FILE", "The window's icon."},
        {"qwindowtitle", "TITLE", "The window's title."},
        {"title", "TITLE", "X11: the window's title."},
        {"name", "NAME", "X11: the window's resource name."},
        {"session", "ID", "Restore the session with this id."},
        {"style", "STYLE", "Draw the controls in this Qt style."},
        {"stylesheet", "FILE", "Apply this Qt style sheet."},
        {"reverse", nullptr, "Lay the window out right to left."},
        {"dialogs", "MODE", "Windows only; ignored here."},
        {"widgetcount", nullptr, "Report the number of widgets left at the end."},
        {"nograb", nullptr, "X11: never grab the mouse or keyboard."},
        {"dograb", nullptr, "X11: grab even under a debugger."},
        {"sync", nullptr, "X11: run synchronously, for debugging."},
        {"visual", "VISUAL", "X11: use this visual."},
        {"ncols", "COUNT", "X11: colours to allocate on an 8-bit display."},
        {"cmap", nullptr, "X11: install a private colour map."},
        {"testability", nullptr, "Load Qt's testability plugin."},
        {"qmljsdebugger", "PORT", "Start Qt's QML debugger."},
    }};
    return options;
}

namespace {

const QtWindowOption* findQtWindowOption(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") || argument == QLatin1String("--"))
        return nullptr;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(QLatin1Char('='), 0, 0);
    for (const QtWindowOption& option : qtWindowOptions())
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

bool set(const char* variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

bool waylandReachable()
{
    // Without WAYLAND_DISPLAY a Wayland client tries the socket wayland-0.
    return set("WAYLAND_DISPLAY")
           || (set("XDG_RUNTIME_DIR")
               && QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1String("/wayland-0")));
}

} // namespace

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

PartedArguments partArguments(const QStringList& arguments)
{
    PartedArguments parted;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QtWindowOption* option = i == 0 ? nullptr : findQtWindowOption(argument);
        if (argument == QLatin1String("--") && i > 0) {
            parted.rest << arguments.mid(i); // everything after "--" is the command line's
            break;
        }
        if (!option) {
            parted.rest << argument;
            continue;
        }
        parted.window << argument;
        std::optional<QString> value;
        if (option->valueName) {
            if (argument.contains(QLatin1Char('=')))
                value = argument.section(QLatin1Char('='), 1);
            else if (i + 1 < arguments.size())
                parted.window << (value = arguments[++i]).value();
        }
        if (value && qstrcmp(option->name, "platform") == 0)
            parted.platform = value;
        if (value && qstrcmp(option->name, "display") == 0)
            parted.x11DisplayNamed = true;
    }
    return parted;
}

bool displayReachable(const PartedArguments& arguments)
{
    const bool x11 = set("DISPLAY") || arguments.x11DisplayNamed;
    QString names = arguments.platform.value_or(qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (names.isEmpty())
        return x11 || waylandReachable();
    for (const QString& entry : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name == QLatin1String("xcb") ? x11 : name.startsWith(QLatin1String("wayland")) ? waylandReachable() : true)
            return true;
    }
    return false;
}
