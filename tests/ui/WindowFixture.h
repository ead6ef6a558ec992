#pragma once

#include "FieldFixture.h"
#include "HelpSystem.h"
#include "LinkOpener.h"
#include "Main.h"
#include "ToolWindow.h"
#include "MessagePresenter.h"
#include "RegionalSettingsReader.h"
#include "StatusBar.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

// Requests are noted in calls in the order they arrive, displayContext(10300) as "context 10300".
// The help file's path is kept apart in file, where a later one replaces an earlier one.
class RecordingHelp : public HelpSystem {
public:
    void setHelpFile(const QString& path) override { file = path; }
    void displayTopic() override { calls << "topic"; }
    void displayContext(int context) override { calls << QString("context %1").arg(context); }
    void closeAll() override { calls << "close all"; }
    QString file;
    QStringList calls;
};

// Both methods return at once, so no message box holds up a test waiting for a click.
class RecordingMessages : public MessagePresenter {
public:
    void information(const QString& text) override { shown << text; }
    void error(const QString& title, const QString& message) override { shown << title + ": " + message; }
    QStringList shown;
};

// United States settings, whatever the machine's locale.
class FixedRegional : public RegionalSettingsSource {
public:
    RegionalSettings current() const override { return settings; }
    // current() hands out a copy at each call, so a change here reaches code that asks again.
    RegionalSettings settings;
};

// The outside world of a main window: a settings folder of its own (created
// as the installer would) and recorders for everything else.
struct WindowWorld {
    WindowWorld()
    {
        // Opening a file for writing does not create missing folders, so writeSettings() depends
        // on this path.
        QDir(dir.path()).mkpath("Ostrival Software/Quorvel");
        settingsFile = dir.filePath("Ostrival Software/Quorvel/quorvel.ini");
    }

    MainServices services()
    {
        return {beeper, urls, help, messages, regional, MaskSeparators{}, settingsFile.toStdString(),
                dir.path() + "/program/"};
    }

    void writeSettings(const QByteArray& content)
    {
        QFile f(settingsFile);
        // On failure QVERIFY returns from this helper alone: the test is marked failed but its
        // remaining lines still run.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QByteArray settings() const
    {
        QFile f(settingsFile);
        // A missing or unreadable file gives an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString settingsFile;
    CountingBeeper beeper;
    RecordingLauncher urls;
    RecordingHelp help;
    RecordingMessages messages;
    FixedRegional regional;
};

// A saved worksheet whose taxes (3,600.00) and insurance (1,200.00) differ, as
// the defaults (both 500.00) do not: a figure that takes one for the other shows.
inline const QByteArray kTaxesApartFromInsurance =
    "[LastValues]\nSalesPrice=300000\nDownpayment=60000\nInterestRate=6.25\nterm=20\nAnnualTaxes=3600\n"
    "AnnualInsurance=1200\n[GeneralValues]\nRun=1\n";

// A main window in its own world, shown and active.
struct WindowUnderTest {
    explicit WindowUnderTest(WindowWorld& world) : window(world.services()) {}
    explicit WindowUnderTest(const MainServices& services) : window(services) {}

    // False if the window does not become active in time. Tests of focus and keys need it active,
    // so they check the result.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    NumericField* field(NumericFieldId id) const { return window.field(id); }
    QString text(NumericFieldId id) const { return window.field(id)->text(); }
    QString summary(SummaryLabelId id) const { return window.summaryLabel(id)->text(); }
    QString hintPanel() const { return window.statusPanels()->panel(1).text; }
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return window.findChild<T*>(QLatin1String(name));
    }

    // The tool window of the catalogue's `id`, once built, as its own class.
    template <typename T>
    T* tool(const char* id) const
    {
        return qobject_cast<T*>(window.toolWindow(id));
    }

    TfrmMain window;
};

// The catalogue's tool ids, in its order: a table of cases over every tool window.
inline QStringList toolIds()
{
    QStringList ids;
    for (const ToolEntry& tool : toolCatalog())
        ids << QString::fromLatin1(tool.id);
    return ids;
}

// Runs the tests of `TestObject` inside the program's own application object.
#define QUORVEL_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QuorvelApplication app(argc, argv);                                                                            \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
