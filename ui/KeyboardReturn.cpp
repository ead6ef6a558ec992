#include "KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class KeyboardReturn : public QObject {
public:
    KeyboardReturn(QWidget* tool, QWidget* owner) : QObject(tool), tool_(tool), owner_(owner)
    {
        tool->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || !tool_ || !owner_ || !owner_->isVisible() || owner_->isMinimized())
            return false;
        // The application still counts the closing window active, or none.
        const QWidget* active = QApplication::activeWindow();
        if (!active || active == tool_)
            owner_->activateWindow();
        return false;
    }

private:
    QPointer<QWidget> tool_;
    QPointer<QWidget> owner_;
};

} // namespace

void returnKeyboardOnClose(QWidget* tool, QWidget* owner)
{
    new KeyboardReturn(tool, owner);
}
