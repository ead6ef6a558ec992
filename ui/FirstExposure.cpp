#include "FirstExposure.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Follows the widget until it is shown, then its native window until that is
// exposed; the native window is not made before the widget makes it.
class ExposureWatch : public QObject {
public:
    ExposureWatch(QWidget* widget, std::function<void()> then) : QObject(widget), widget_(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Show && widget_->windowHandle()) {
            widget_->removeEventFilter(this);
            widget_->windowHandle()->installEventFilter(this);
        } else if (watched == widget_->windowHandle() && event->type() == QEvent::Expose
                   && widget_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // After the window's own handling of its exposure.
            QMetaObject::invokeMethod(widget_, then_, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> then_;
};

} // namespace

void whenFirstExposed(QWidget* window, std::function<void()> then)
{
    new ExposureWatch(window, std::move(then));
}
