#include "QuorvelApplication.h"

#include "AppStyle.h"
#include "PictureIcon.h"
#include "QuorvelVersion.h"

#include <QFont>
#include <QToolTip>

// Settings made before the application object exists.
static bool platformChosenHere = false;

static int beforeStart()
{
    // The menu bar belongs to the window's fixed layout, never to a menu bar
    // of the desktop.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // The windows have one fixed size and their places on the screen. A
    // Wayland compositor places windows itself, and Qt's own Wayland title
    // bar offers maximise, which a fixed-size window answers with a protocol
    // error that ends the program. Where an X server is there too (XWayland),
    // the program runs on it; Wayland remains the fallback when it does not
    // answer, and the platform when there is no X server. A platform the user
    // chose is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
        platformChosenHere = true;
    }
    return 0;
}

QuorvelApplication::QuorvelApplication(int& argc, char** argv) : QApplication((beforeStart(), argc), argv)
{
    if (platformChosenHere)
        qunsetenv("QT_QPA_PLATFORM"); // not passed on to the programs links start
    setApplicationName(QStringLiteral("Quorvel"));
    // One id for the desktop entry, the window's class and the Wayland app id.
    setDesktopFileName(QStringLiteral(QUORVEL_DESKTOP_ID));
    setWindowIcon(programIcon());
    setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    setOrganizationName(QStringLiteral("Ostrival Software"));
    setStyle(new AppStyle);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    QFont tipFont(QStringLiteral("Tahoma"));
    tipFont.setPixelSize(11);
    QToolTip::setFont(tipFont);
}

QIcon QuorvelApplication::programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(picturePixmap(QStringLiteral("quorvel"), size));
    return icon;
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
