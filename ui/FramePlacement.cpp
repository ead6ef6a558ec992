#include "FramePlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QSize outerSize(const QWidget* window, const QMargins& margins)
{
    return window->size().grownBy(margins);
}

// Watches a window until the window manager has framed it, then moves it
// where its real frame belongs.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget* window, FramePosition where) : QObject(window), window_(window), where_(std::move(where))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // A manager that draws no frame never reports one.
            QTimer::singleShot(kPatience, this, &QObject::deleteLater);
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            QMetaObject::invokeMethod(this, &FrameWatcher::placeIfFramed, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kPatience = 2000; // ms

    void placeIfFramed()
    {
        if (done_ || !window_ || !window_->isVisible())
            return;
        const QMargins margins = frameMargins(window_);
        if (margins.isNull())
            return;
        done_ = true;
        const QPoint target = where_(outerSize(window_, margins));
        if (window_->frameGeometry().topLeft() != target)
            window_->move(target);
        deleteLater();
    }

    QPointer<QWidget> window_;
    FramePosition where_;
    bool done_ = false;
};

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && (window_->windowState() & kRefused))
            QMetaObject::invokeMethod(
                this, [this] { window_->setWindowState(window_->windowState() & ~kRefused); }, Qt::QueuedConnection);
        return false;
    }

private:
    static constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
    QWidget* window_;
};

} // namespace

void keepNormalState(QWidget* window)
{
    new NormalStateKeeper(window);
}

QMargins knownFrameMargins()
{
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        const QMargins margins = frameMargins(w);
        if (!margins.isNull())
            return margins;
    }
    return {};
}

void placeByFrame(QWidget* window, FramePosition where)
{
    // move() places a top-level window's outer rectangle.
    window->move(where(outerSize(window, knownFrameMargins())));
    new FrameWatcher(window, std::move(where));
}

FramePosition centredOnScreen()
{
    return [](const QSize& outer) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return QPoint();
        const QRect area = screen->availableGeometry();
        return QPoint(area.left() + (area.width() - outer.width()) / 2,
                      area.top() + (area.height() - outer.height()) / 2);
    };
}

void placeWithin(QWidget* window, const QRect& owner, const QRect& available)
{
    // The frame the window manager adds is known once shown; before, leave
    // room for a title bar.
    constexpr int kTitleBar = 30;
    const QSize frameExtra = (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, kTitleBar));
    if (available.isValid())
        window->resize(window->size().boundedTo(available.size() - frameExtra).expandedTo(window->minimumSizeHint()));
    QRect frame(QPoint(), window->size() + frameExtra);
    frame.moveCenter(owner.center());
    if (available.isValid()) {
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    window->move(frame.topLeft());
}

void placeOver(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner->screen();
    placeWithin(window, owner->frameGeometry(), screen ? screen->availableGeometry() : QRect());
}
