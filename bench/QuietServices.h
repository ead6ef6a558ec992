#pragma once
// Every outside service of the main window, doing nothing: the benchmarks time
// our own code, not a beep, a browser or a message box.
#include "Beeper.h"
#include "HelpSystem.h"
#include "LinkOpener.h"
#include "Main.h"
#include "MessagePresenter.h"
#include "RegionalSettingsReader.h"

#include <QTemporaryDir>

struct QuietServices : Beeper, UrlLauncher, HelpSystem, MessagePresenter, RegionalSettingsSource {
    void beep() override {}
    void launch(const QUrl&, std::function<void()>) override {}
    void setHelpFile(const QString&) override {}
    void displayTopic() override {}
    void displayContext(int) override {}
    void closeAll() override {}
    void information(const QString&) override {}
    void error(const QString&, const QString&) override {}
    RegionalSettings current() const override { return {}; }
};

// The main window on quiet services, its settings in a folder of its own.
struct QuietMainWindow {
    QuietServices quiet;
    QTemporaryDir dir;
    TfrmMain window{{quiet, quiet, quiet, quiet, quiet, {}, (dir.path() + "/quorvel.ini").toStdString(),
                     dir.path() + "/"}};
};
