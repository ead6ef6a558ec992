#pragma once

#include <QEvent>
#include <QToolButton>

// A toolbar picture button showing a shared action. Its hint goes to the
// status bar only: the pop-up tooltip an action would give it stays off.
class ToolbarButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            return true;
        return QToolButton::event(event);
    }
};
