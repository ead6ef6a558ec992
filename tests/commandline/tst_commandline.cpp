// The command line's jobs are functions a caller can run in process: for each
// argument list, commandLineOutcome() gives exactly what the built program
// writes to standard output and standard error, and its exit status. (The
// program's figures themselves are checked against the reference scripts by
// the command_line and compare_command tests.)
#include "CommandLine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(appdata_.isValid());
        QVERIFY(QDir(appdata_.path()).mkpath("Ostrival Software/Quorvel"));
        QFile ini(appdata_.filePath("Ostrival Software/Quorvel/quorvel.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[LastValues]\nSalesPrice=250000\nDownpayment=50000\nInterestRate=6.5\nterm=30\n"
                  "[Schedule]\nExtra=100\nExtraFrom=13\n[GeneralValues]\nRun=1\n");
        qputenv("QUORVEL_COMMON_APPDATA", appdata_.path().toLocal8Bit());
    }

    void sameInProcessAsThroughTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QStringList offers{"--offer", "6.5,30", "--offer", "6.125,30,1,1500,0.5", "--offer", "5.75,15,0,900"};
        QTest::newRow("compare, saved loan and value") << (QStringList{"--compare"} + offers);
        QTest::newRow("compare, given") << (QStringList{"--compare", "--loan", "400000", "--value", "500000",
                                                        "--horizon", "7"} + offers);
        QTest::newRow("schedule, saved") << QStringList{"--schedule", "--start", "2027-01"};
        QTest::newRow("schedule, given") << QStringList{"--schedule", "--loan", "80000", "--rate", "6", "--years",
                                                        "15", "--start", "2030-06", "--lump", "5000@60"};
        QTest::newRow("afford, saved loan") << QStringList{"--afford", "--income", "100000", "--debts", "500"};
        QTest::newRow("afford, no price fits") << QStringList{"--afford", "--income", "60000", "--debts", "1900"};
        QTest::newRow("afford, both down payments")
            << QStringList{"--afford", "--budget", "2000", "--down", "1", "--down-percent", "5"};
        QTest::newRow("schedule, adjustable") << QStringList{"--schedule", "--start", "2027-01", "--arm", "5/6:2.75:2/1/5",
                                                             "--worst-case"};
        QTest::newRow("compare, adjustable") << QStringList{"--compare", "--index", "4.31", "--offer",
                                                            "6.125,30,0,4000,0,,5/6:2.75:2/1/5", "--offer", "6.5,30"};
        QTest::newRow("afford, adjustable") << QStringList{"--afford", "--income", "100000", "--arm", "7/6:2.75:5/1/5",
                                                           "--index", "4.31"};
        QTest::newRow("adjustable, no path") << QStringList{"--schedule", "--arm", "5/6:2.75:2/1/5"};
        QTest::newRow("help") << QStringList{"--help"};
        QTest::newRow("version") << QStringList{"--version"};
        QTest::newRow("one offer") << QStringList{"--compare", "--offer", "6,30"};
        QTest::newRow("option of the other job") << (QStringList{"--compare", "--start", "2027-01"} + offers);
        QTest::newRow("both jobs") << QStringList{"--compare", "--schedule"};
        QTest::newRow("a value with a newline") << QStringList{"--schedule", "--loan", "1\nquorvel: forged"};
        QTest::newRow("stray argument") << QStringList{"--schedule", "foo"};
    }

    void sameInProcessAsThroughTheProgram()
    {
        QFETCH(QStringList, arguments);
        const CommandLineOutcome outcome = commandLineOutcome(QStringList{"quorvel"} + arguments);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(env);
        program.start(QUORVEL_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(outcome.status, program.exitCode());
        QCOMPARE(QByteArray::fromStdString(outcome.out), program.readAllStandardOutput());
        QCOMPARE(QByteArray::fromStdString(outcome.err), program.readAllStandardError());
        // Something was said: a result, or why there is none.
        QVERIFY(outcome.status == 0 ? !outcome.out.empty() && outcome.err.empty()
                                    : outcome.out.empty() && !outcome.err.empty());
    }

private:
    QTemporaryDir appdata_;
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
