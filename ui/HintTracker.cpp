#include "HintTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

HintTracker::HintTracker(QObject* parent) : QObject(parent)
{
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &HintTracker::recompute);
    qApp->installEventFilter(this);
}

HintTracker::~HintTracker()
{
    qApp->removeEventFilter(this);
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        // A move a child ignores reaches its parents too: keep the child.
        if (!(hovered_ && widget->isAncestorOf(hovered_)))
            hovered_ = widget;
        idle_.start();
        break;
    case QEvent::Leave:
        if (hovered_ == widget)
            hovered_ = widget->parentWidget();
        idle_.start();
        break;
    default:
        break;
    }
    return false;
}

void HintTracker::recompute()
{
    QString hint;
    if (!QApplication::activePopupWidget()) {
        for (QWidget* w = hovered_; w; w = w->parentWidget()) {
            if (!w->statusTip().isEmpty()) {
                hint = w->statusTip();
                break;
            }
        }
    }
    if (hint == hint_)
        return;
    hint_ = hint;
    emit hintChanged(hint_);
}
