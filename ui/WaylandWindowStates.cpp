#include "WaylandWindowStates.h"

#include <QGridLayout>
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
    // stays whole and centred in a larger window, on the window's background.
    if (QWidget* form = window->centralWidget()) {
        window->takeCentralWidget();
        auto* holder = new QWidget(window);
        holder->setObjectName(QStringLiteral("formHolder"));
        auto* layout = new QGridLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form, 0, 0, Qt::AlignCenter);
        window->setCentralWidget(holder);
    }
    window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    window->layout()->activate();
    window->resize(window->minimumSize());
}
