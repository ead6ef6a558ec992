#include "Recorders.h"
#include "XdgOpenStandIn.h"
#include "uVistaFuncs.h"

#include <QtTest>
#include <QWidget>


class TestLinkOpener : public QObject {
    Q_OBJECT
private slots:
    void opens_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("www. gets a scheme") << "www.ostrival.example/index.php?ref=QRVL4000"
                                            << "http://www.ostrival.example/index.php?ref=QRVL4000";
        QTest::newRow("http stays") << "http://www.ostrival.example/updates/QRVL4000.htm"
                                    << "http://www.ostrival.example/updates/QRVL4000.htm";
        QTest::newRow("mail") << "mailto:support@ostrival.example" << "mailto:support@ostrival.example";
    }

    void opens()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        RecordingLauncher desktop;
        CountingBeeper beeper;
        LinkOpener opener(desktop, beeper);
        opener.setUrl(url);
        QCOMPARE(opener.url(), url); // kept as composed
        opener.open();
        QCOMPARE(desktop.urls, QStringList{opened});
        QCOMPARE(beeper.count, 0);
    }

    void refusedOpenBeepsOnce()
    {
        RecordingLauncher desktop;
        desktop.accepts = false;
        CountingBeeper beeper;
        LinkOpener opener(desktop, beeper);
        opener.setUrl("www.ostrival.example/");
        opener.open();
        QCOMPARE(desktop.urls.size(), 1);
        QCOMPARE(beeper.count, 1);
    }

    // Through the real xdg-open on PATH: the answer comes later, the window
    // never waits for it, and a failure beeps once.
    void desktopOpener_data()
    {
        QTest::addColumn<QByteArray>("xdgOpen");
        QTest::addColumn<int>("beeps");
        QTest::newRow("opens") << QByteArray("exit 0") << 0;
        QTest::newRow("no browser registered") << QByteArray("exit 3") << 1;
        QTest::newRow("killed") << QByteArray("kill -9 $$") << 1;
        QTest::newRow("xdg-open missing") << QByteArray() << 1;
    }

    void desktopOpener()
    {
        QFETCH(QByteArray, xdgOpen);
        QFETCH(int, beeps);
        XdgOpenStandIn standIn(xdgOpen);
        DesktopUrlLauncher desktop;
        CountingBeeper beeper;
        {
            LinkOpener opener(desktop, beeper);
            opener.setUrl("www.ostrival.example/index.php?ref=QRVL4000");
            opener.open();
            if (!xdgOpen.isEmpty())
                QCOMPARE(beeper.count, 0); // not waited for
        } // the opener may be gone before the answer
        QTRY_COMPARE(desktop.running(), 0);
        QCOMPARE(beeper.count, beeps);
        if (!xdgOpen.isEmpty())
            QCOMPARE(standIn.arguments(), QStringList{"http://www.ostrival.example/index.php?ref=QRVL4000"});
    }

    void mailGoesToXdgOpenToo()
    {
        XdgOpenStandIn standIn("exit 0");
        DesktopUrlLauncher desktop;
        CountingBeeper beeper;
        LinkOpener opener(desktop, beeper);
        opener.setUrl("mailto:support@ostrival.example");
        opener.open();
        QTRY_COMPARE(desktop.running(), 0);
        QCOMPARE(standIn.arguments(), QStringList{"mailto:support@ostrival.example"});
        QCOMPARE(beeper.count, 0);
    }

    void keepsAtMost1023Characters()
    {
        RecordingLauncher desktop;
        CountingBeeper beeper;
        LinkOpener opener(desktop, beeper);
        opener.setUrl("http://x/" + QString(2000, 'a'));
        QCOMPARE(opener.url().size(), 1023);
    }

    void noGlassHere()
    {
        QVERIFY(!IsVistaOrLater());
        QVERIFY(!IsCompositionEnabled());
    }

    void centerForm_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("form");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("centred") << QRect(100, 100, 657, 450) << QSize(455, 234) << QPoint(201, 208);
        QTest::newRow("odd difference truncates") << QRect(100, 100, 658, 451) << QSize(455, 234) << QPoint(201, 208);
        QTest::newRow("larger form near the corner clamps to 0") << QRect(10, 5, 300, 200) << QSize(600, 400) << QPoint(0, 0);
    }

    void centerForm()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, form);
        QFETCH(QPoint, placed);
        QWidget mainWindow;
        mainWindow.setGeometry(main);
        QWidget secondary;
        secondary.resize(form);
        CenterForm(&secondary, &mainWindow);
        QCOMPARE(secondary.pos(), placed);
    }
};

QTEST_MAIN(TestLinkOpener)
#include "tst_linkopener.moc"
