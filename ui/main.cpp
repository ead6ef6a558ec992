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

int main(int argc, char** argv)
{
    // --help, --version and --schedule end here, before any window or display.
    if (const std::optional<int> status = runCommandLine(argc, argv))
        return *status;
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
                                programFolder()};

    TfrmMain frmMain(services);
    frmMain.show();
    return app.exec();
}
