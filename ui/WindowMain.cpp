#include "Beeper.h"
#include "LinkOpener.h"
#include "LoadedHelp.h"
#include "Main.h"
#include "MessagePresenter.h"
#include "PlatformFailureGuard.h"
#include "ProgramFolder.h"
#include "QuorvelApplication.h"
#include "RegionalSettingsReader.h"
#include "SettingsLocation.h"
#include "TerminationSignals.h"
#include "WindowOptions.h"

#include <sys/prctl.h>

#include <cstdio>
#include <optional>

// The program's window, from the application object to the end of its event
// loop, once there is a display to show it on: the executable quorvel-window,
// which the program becomes (by exec, in the same process) once the command
// line has asked for no job (see main.cpp).
int main(int argc, char** argv)
{
    // Named as the program it was started as, for ps, top and killall.
    ::prctl(PR_SET_NAME, "quorvel");
    if (!displayReachable(partArguments(argumentList(argc, argv)))) {
        std::fputs("quorvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "quorvel --schedule works without one\n",
                   stderr);
        return 1;
    }
    std::optional<PlatformFailureGuard> platformGuard(std::in_place);
    QuorvelApplication app(argc, argv);
    platformGuard.reset();

    // The end of a session closes the window as the window manager's close
    // does, saving the worksheet, and the program ends with status 0. When the
    // save fails, the reason goes to standard error instead of a message box
    // nobody may be there to answer, and the program ends with status 1.
    // Heard from before anything can show a box: an end while the window is
    // still being built (a start-up message waiting) lets it finish, unshown,
    // and then ends the same way.
    TfrmMain* window = nullptr;
    bool endedWhileStarting = false;
    const auto endSession = [](TfrmMain& frmMain) {
        const QString failure = frmMain.endSession();
        if (!failure.isEmpty())
            std::fprintf(stderr, "quorvel: %s\n", failure.toLocal8Bit().constData());
        return failure.isEmpty() ? 0 : 1;
    };
    const TerminationSignals sessionEnd([&](int) {
        if (window) {
            QCoreApplication::exit(endSession(*window));
        } else if (!endedWhileStarting) {
            endedWhileStarting = true;
            QCoreApplication::exit(); // ends the box's loop, and every later one's at once
        }
    });

    SystemBeeper beeper;
    DesktopUrlLauncher urls;
    LoadedHelp help(urls);
    ModalMessagePresenter messages;
    SystemRegionalSettings regional;
    // The fields read their two separator characters once, here.
    const RegionalSettings atStart = regional.current();
    const MainServices services{beeper,
                                urls,
                                help,
                                messages,
                                regional,
                                MaskSeparators{atStart.decimalSeparator, atStart.thousandsSeparator},
                                settingsFilePath(),
                                programFolder(QStringLiteral(QUORVEL_DATA_FOLDER)),
                                atStart};

    TfrmMain frmMain(services);
    if (endedWhileStarting)
        return endSession(frmMain);
    window = &frmMain;
    frmMain.show();
    return app.exec();
}
