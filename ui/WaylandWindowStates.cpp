#include "WaylandWindowStates.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void fixWindowSize(QMainWindow* window)
{
    if (!onWayland()) {
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    // At least its own size, at most any: the central widget, of fixed size,
    // keeps its place at the top left of a larger window.
    window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    window->layout()->activate();
    window->resize(window->minimumSize());
}
