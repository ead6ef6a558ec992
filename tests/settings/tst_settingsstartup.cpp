// The real program starting on a settings file it cannot hold: under an
// address-space limit, a huge file planted in the shared folder must leave the
// program starting from the default worksheet, its window shown on a real X
// server, not ending it.
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

class TestSettingsStartup : public QObject {
    Q_OBJECT
private:
    QProcess xvfb_;
    QString display_;

    bool windowShown(const QString& title)
    {
        QProcess tree;
        tree.start("xwininfo", {"-display", display_, "-root", "-tree"});
        tree.waitForFinished(10000);
        return tree.readAllStandardOutput().contains(("\"" + title).toUtf8());
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xwininfo").isEmpty())
            QSKIP("needs Xvfb and xwininfo");
        // Xvfb picks a free display and names it on its standard output.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24"});
        QVERIFY(xvfb_.waitForReadyRead(20000));
        display_ = ":" + QString::fromLatin1(xvfb_.readAllStandardOutput()).trimmed();
    }

    void cleanupTestCase()
    {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    void fileTooBigForMemoryStartsFromDefaults()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("appdata/Ostrival Software/Quorvel"));
        QVERIFY(QDir(root.path()).mkpath("home"));
        // 4 GB, sparse: it takes no disk, but reading it takes 4 GB of memory.
        QFile file(root.filePath("appdata/Ostrival Software/Quorvel/quorvel.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(4) << 30));
        file.close();

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("HOME", root.filePath("home"));
        environment.insert("QUORVEL_COMMON_APPDATA", root.filePath("appdata"));
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([] {
            // Room for the program, not for the file.
            const rlim_t limit = rlim_t(3) << 30;
            const rlimit cap{limit, limit};
            ::setrlimit(RLIMIT_AS, &cap);
        });
        program.start(QUORVEL_PROGRAM);
        QVERIFY(program.waitForStarted());
        bool shown = false;
        for (int i = 0; i < 300 && !shown && program.state() == QProcess::Running; ++i) {
            QTest::qWait(100);
            shown = windowShown("Quorvel, 4.0 ");
        }
        const bool running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(5000);
        QVERIFY2(running, qPrintable("the program ended: " + program.readAllStandardError().right(400)));
        QVERIFY(shown);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStartup)
#include "tst_settingsstartup.moc"
