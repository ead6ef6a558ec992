#include "Beeper.h"
#include "CommandLine.h"
#include "HelpViewer.h"
#include "LinkOpener.h"
#include "Main.h"
#include "MessagePresenter.h"
#include "ProgramFolder.h"
#include "QuorvelApplication.h"
#include "RegionalSettingsReader.h"
#include "SettingsLocation.h"

#include <cstdio>
#include <cstring>

// Qt aborts when it finds no display to connect to; a user who started the
// program from a bare console gets a plain sentence instead.
static bool displayNamed(int argc, char** argv)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (qEnvironmentVariableIsSet(variable))
            return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    // --help, --version and --schedule end here, before any window or display.
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;
    if (!displayNamed(argc, argv)) {
        std::fputs("quorvel: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "quorvel --schedule works without one\n",
                   stderr);
        return 1;
    }
    QuorvelApplication app(argc, argv);

    SystemBeeper beeper;
    DesktopUrlLauncher urls;
    HelpViewer help(urls);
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
                                programFolder(),
                                atStart};

    TfrmMain frmMain(services);
    frmMain.show();
    return app.exec();
}
