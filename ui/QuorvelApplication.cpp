#include "QuorvelApplication.h"

#include "AppStyle.h"

#include <QFont>
#include <QToolTip>

// The menu bar belongs to the window's fixed layout, never to a menu bar of
// the desktop.
static int keepMenuBarInWindow()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    return 0;
}

QuorvelApplication::QuorvelApplication(int& argc, char** argv) : QApplication((keepMenuBarInWindow(), argc), argv)
{
    setApplicationName(QStringLiteral("Quorvel"));
    setApplicationVersion(QStringLiteral("4.0"));
    setOrganizationName(QStringLiteral("Ostrival Software"));
    setStyle(new AppStyle);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    QFont tipFont(QStringLiteral("Tahoma"));
    tipFont.setPixelSize(11);
    QToolTip::setFont(tipFont);
}

bool QuorvelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report(receiver, std::current_exception());
        return false;
    }
}

void QuorvelApplication::report(QObject* sender, std::exception_ptr error)
{
    if (!errorHandler_ || reporting_ > 1)
        return;
    ++reporting_;
    try {
        errorHandler_(sender, error);
    } catch (...) {
        report(sender, std::current_exception());
    }
    --reporting_;
}

void runReportingErrors(QObject* sender, const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        if (auto* app = qobject_cast<QuorvelApplication*>(QCoreApplication::instance()))
            app->report(sender, std::current_exception());
        else
            throw;
    }
}
