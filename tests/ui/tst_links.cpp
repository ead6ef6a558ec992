#include "Notebook.h"
#include "QuorvelApplication.h"
#include "RichTextLabel.h"
#include "StatusBar.h"
#include "WindowFixture.h"
#include "XdgOpenStandIn.h"
#include "uFrmAbout.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

namespace {

// A point of the label over its link, found by looking.
QPoint pointOverLink(const RichTextLabel& label)
{
    for (int y = 1; y < label.height(); y += 2) // (0, 0) would mean "the centre" to QTest
        for (int x = 1; x < label.width(); x += 2)
            if (!label.linkAt({x, y}).isEmpty())
                return {x, y};
    return {-1, -1};
}

const QString kSite = "www.ostrival.example";

} // namespace

class TestLinks : public QObject {
    Q_OBJECT
private slots:
    void everyLinkOpensItsAddress_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("url");
        const QString ref = "?ref=QRVL4000";
        QTest::newRow("home") << "mnuOstHome" << kSite + "/index.php" + ref;
        QTest::newRow("information") << "mnuOstApplicationInformation" << kSite + "/quorvel.htm" + ref;
        QTest::newRow("suggestion box") << "mnuOstSuggestionBox" << kSite + "/suggest.htm" + ref;
        QTest::newRow("support") << "mnuOstSupport" << kSite + "/faq.htm" + ref;
        QTest::newRow("freeware") << "mnuOstFreeware" << kSite + "/freeware.htm" + ref;
        QTest::newRow("kestrigan") << "mnuOstKestrigan" << "www.kestrigan.example/index.php" + ref;
        QTest::newRow("amblewick") << "mnuOstAmblewick" << "www.amblewick.example/index.php" + ref;
        QTest::newRow("tindrel") << "mnuOstTindrel" << "www.tindrel.example/index.php" + ref;
        QTest::newRow("blog") << "mnuOstBlog" << kSite + "/blogsite.htm" + ref;
        QTest::newRow("mail suggestions") << "mnuOstMailSuggestions" << "mailto:suggestions@ostrival.example";
        QTest::newRow("mail support") << "mnuOstMailSupport" << "mailto:support@ostrival.example";
        QTest::newRow("hulmeth") << "mnuOstTryHulmeth" << kSite + "/hulmeth.htm" + ref;
        QTest::newRow("brisquel") << "mnuOstTryBrisquel" << kSite + "/brisquel.htm" + ref;
        QTest::newRow("tessaline") << "mnuOstTryTessaline" << kSite + "/tessaline.htm" + ref;
        QTest::newRow("ottermane") << "mnuOstTryOttermane" << kSite + "/ottermane.htm" + ref;
        QTest::newRow("update menu, no referral") << "mnuInternetUpdate" << "http://" + kSite + "/updates/QRVL4000.htm";
        QTest::newRow("update button, no referral") << "btnUpdate" << "http://" + kSite + "/updates/QRVL4000.htm";
    }

    void everyLinkOpensItsAddress()
    {
        QFETCH(QString, sender);
        QFETCH(QString, url);
        WindowWorld world;
        WindowUnderTest w(world);
        if (auto* action = w.window.findChild<QAction*>(sender))
            action->trigger();
        else
            QTest::mouseClick(w.child<QToolButton>(qPrintable(sender)), Qt::LeftButton);
        QCOMPARE(w.window.urlOnline().url(), url);
        const QString opened = url.startsWith("www.") ? "http://" + url : url;
        QCOMPARE(world.urls.urls, QStringList{opened});
        QCOMPARE(world.beeper.count, 0);
    }

    // A toolbar button, its menu item and its pop-up item are one action: one
    // picture, one hint, one shortcut, one handler.
    void toolbarMenuAndPopUpShareOneAction_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("inPopUp");
        QTest::newRow("reset") << "btnReset" << "File1" << "&Reset" << true;
        QTest::newRow("exit") << "btnExit" << "File1" << "E&xit" << true;
        QTest::newRow("about") << "btnAbout" << "Help1" << "&About..." << true;
        QTest::newRow("help") << "btnHelp" << "Help1" << "&Contents" << false;
        QTest::newRow("update") << "btnUpdate" << "Internet1" << "Check for a &New Version of this Software ..."
                                << false;
    }

    void toolbarMenuAndPopUpShareOneAction()
    {
        QFETCH(QString, button);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(bool, inPopUp);
        WindowWorld world;
        WindowUnderTest w(world);
        auto* b = w.child<QToolButton>(qPrintable(button));
        QAction* action = b->defaultAction();
        QVERIFY(action);
        QCOMPARE(action->text(), item);
        QVERIFY(!action->icon().isNull());
        QCOMPARE(b->statusTip(), action->statusTip());
        QVERIFY(w.child<QMenu>(qPrintable(menu))->actions().contains(action));
        QCOMPARE(w.window.popupMenu()->actions().contains(action), inPopUp);

        // The hint reaches the status bar only: no pop-up tooltip.
        QVERIFY(w.show());
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(b, &tip);
        QVERIFY(!QToolTip::isVisible());
    }

    // Through a real xdg-open that finds no browser: the menu links and the
    // screenshot beep once each, the promotion texts' links stay silent.
    void failingDesktopBeepsExceptForPageLinks()
    {
        XdgOpenStandIn standIn("exit 3");
        DesktopUrlLauncher desktop;
        WindowWorld world;
        const MainServices s = world.services();
        WindowUnderTest w(MainServices{s.beeper, desktop, s.help, s.messages, s.regional, s.fieldSeparators,
                                       s.settingsFile, s.programFolder});
        QVERIFY(w.show());
        w.window.findChild<QAction*>("mnuOstBlog")->trigger();
        QTRY_COMPARE(desktop.running(), 0);
        QCOMPARE(world.beeper.count, 1);

        w.window.notebook()->setCurrentIndex(1);
        auto* label = w.child<RichTextLabel>("lblTessalineBody");
        QTest::mousePress(label, Qt::LeftButton, {}, pointOverLink(*label));
        QTest::mouseRelease(label, Qt::LeftButton, {}, pointOverLink(*label));
        QTRY_COMPARE(desktop.running(), 0);
        QCOMPARE(world.beeper.count, 1);

        QTest::mouseClick(w.child<QLabel>("imgScreenShot"), Qt::LeftButton);
        QTRY_COMPARE(desktop.running(), 0);
        QCOMPARE(world.beeper.count, 2);
        QCOMPARE(standIn.arguments(), (QStringList{"http://" + kSite + "/blogsite.htm?ref=QRVL4000",
                                                   "http://" + kSite + "/tessaline.htm?ref=Quorvel3",
                                                   "http://" + kSite + "/tessaline.htm?ref=QRVL4000glink"}));
        QVERIFY(world.messages.shown.isEmpty());
    }

    void screenshotAddsGlink()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.notebook()->setCurrentIndex(1);
        QLabel* shot = w.child<QLabel>("imgScreenShot");
        QCOMPARE(shot->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(shot->toolTip(), QString("Click to go online and learn more about Tessaline"));
        QTest::mouseClick(shot, Qt::LeftButton);
        QCOMPARE(world.urls.urls, QStringList{"http://" + kSite + "/tessaline.htm?ref=QRVL4000glink"});
    }

    void pageLinksOpenOnPress()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.notebook()->setCurrentIndex(1);
        for (const char* name : {"lblTessalineBody", "lblTessalineFeatures"}) {
            auto* label = w.child<RichTextLabel>(name);
            const QPoint at = pointOverLink(*label);
            QVERIFY2(at.x() >= 0, name);
            world.urls.urls.clear();
            QTest::mousePress(label, Qt::RightButton, {}, at);
            QCOMPARE(world.urls.urls, QStringList{"http://" + kSite + "/tessaline.htm?ref=Quorvel3"});
            QTest::mouseRelease(label, Qt::RightButton, {}, at);
            QCOMPARE(world.urls.urls.size(), 1); // not again on release
            QTest::mouseMove(label, at);
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void labelLinkRules_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web") << R"(<a href="http://a.example/x">go</a>)" << "http://a.example/x" << true;
        QTest::newRow("first quoted value wins") << R"(<a title="ftp://t" href="http://h">go</a>)" << "ftp://t" << true;
        QTest::newRow("mail") << R"(<a href="mailto:x@y.example">go</a>)" << "mailto:x@y.example" << true;
        QTest::newRow("no scheme") << R"(<a href="www.a.example">go</a>)" << "www.a.example" << false;
    }

    void labelLinkRules()
    {
        QFETCH(QString, html);
        QFETCH(QString, link);
        QFETCH(bool, opens);
        WindowWorld world;
        WindowUnderTest w(world);
        RichTextLabel label;
        label.resize(200, 30);
        label.setHtml(html);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QSignalSpy pressed(&label, &RichTextLabel::linkPressed);
        const QPoint at = pointOverLink(label);
        QVERIFY(at.x() >= 0);
        QTest::mousePress(&label, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&label, Qt::LeftButton, {}, at); // no button left held for later tests
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed[0][0].toString(), link);
        w.window.openPageLink(link);
        QCOMPARE(world.urls.urls.size(), opens ? 1 : 0);
    }

    void statusBarMouseMove_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        QTest::newRow("far left") << 2 << int(Qt::PointingHandCursor) << "Click to visit Ostrival";
        QTest::newRow("90: last hand") << 90 << int(Qt::PointingHandCursor) << "Click to visit Ostrival";
        QTest::newRow("91: arrow, still the invitation") << 91 << int(Qt::ArrowCursor) << "Click to visit Ostrival";
        QTest::newRow("96: last invitation") << 96 << int(Qt::ArrowCursor) << "Click to visit Ostrival";
        QTest::newRow("97") << 97 << int(Qt::ArrowCursor) << "Ostrival - Numerwise!";
        QTest::newRow("far right") << 600 << int(Qt::ArrowCursor) << "Ostrival - Numerwise!";
    }

    void statusBarMouseMove()
    {
        QFETCH(int, x);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        StatusBar* bar = w.window.statusPanels();
        QTest::mouseMove(&w.window, QPoint(300, 100)); // from elsewhere: a move always arrives
        QTest::mouseMove(bar, QPoint(x, 8));
        QTRY_COMPARE(w.hintPanel(), text); // moves arrive through the event queue
        QCOMPARE(int(bar->cursor().shape()), cursor);
    }

    void statusBarAndTheHintFlow()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        StatusBar* bar = w.window.statusPanels();
        QTest::mouseMove(w.field(NumericFieldId::edtSalesPrice), QPoint(5, 5));
        QTRY_COMPARE(w.hintPanel(), QString("Enter the price of the home"));
        // Onto the bar: its own text first, then the application's hint, which
        // is empty over the bar, clears the panel ...
        QTest::mouseMove(bar, QPoint(40, 8));
        QTRY_COMPARE(w.hintPanel(), QString());
        // ... and the next move writes the text again; it stays.
        QTest::mouseMove(bar, QPoint(42, 8));
        QTRY_COMPARE(w.hintPanel(), QString("Click to visit Ostrival"));
        QTest::qWait(20);
        QCOMPARE(w.hintPanel(), QString("Click to visit Ostrival"));
    }

    void statusBarClicks()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        StatusBar* bar = w.window.statusPanels();
        QCOMPARE(bar->panel(0).name, QString("WebPanel"));
        QCOMPARE(bar->panel(0).text, QString("ostrival.example"));
        QCOMPARE(bar->panel(1).name, QString("HintPanel"));
        QCOMPARE(bar->panel(1).width, 559);
        QCOMPARE(bar->panelRect(1).right(), bar->width() - 1);

        QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(40, 8));
        QCOMPARE(world.urls.urls, QStringList{"http://" + kSite + "/index.php?ref=QRVL4000"});
        QTest::mouseClick(bar, Qt::MiddleButton, {}, QPoint(40, 8));
        // A double-click: press, release, double-click, release.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(40, 8));
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(40, 8));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(40, 8));
        QCOMPARE(world.urls.urls.size(), 4);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(300, 8)); // the hint panel
        QCOMPARE(world.urls.urls.size(), 4);
    }

    void aboutBox()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.move(-200, 40); // partly off the left edge
        QCoreApplication::processEvents();
        QTest::mouseClick(w.child<QToolButton>("btnAbout"), Qt::LeftButton);
        auto* about = w.window.findChild<TfrmAbout*>("frmAbout");
        QVERIFY(about);
        QVERIFY(about->isModal());
        QCOMPARE(about->windowTitle(), QString(" About Quorvel, 4.0"));
        QCOMPARE(about->size(), QSize(455, 234));
        QCOMPARE(about->findChild<QLabel*>("lblTitle")->text(), QString("Quorvel"));
        QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QString("Version 4.0"));
        QCOMPARE(about->findChild<QLabel*>("lblCompileDate")->text(), QString("Compiled May 25, 2007"));
        QVERIFY(!(about->windowFlags() & Qt::WindowCloseButtonHint));

        const QRect main = w.window.frameGeometry();
        const QRect box = about->frameGeometry();
        QCOMPARE(box.left(), main.left() + (main.width() - box.width()) / 2);
        QCOMPARE(box.top(), main.top() + (main.height() - box.height()) / 2);
        QVERIFY(box.left() < 0); // not clamped

        for (const char* picture : {"imgLogo", "imgIcon"})
            QTest::mouseClick(about->findChild<QLabel*>(picture), Qt::LeftButton);
        QCOMPARE(world.urls.urls, (QStringList{"http://" + kSite + "/?ref=QRVL4000", "http://" + kSite + "/?ref=QRVL4000"}));
        QCOMPARE(about->findChild<QLabel*>("imgLogo")->toolTip(), QString("Click to visit our web site ..."));

        // The offscreen screen has no stacking order, so a move could land on the
        // main window below; the mouse entering the button is what counts.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(about->findChild<QWidget*>("btnClose"), &enter);
        QTRY_COMPARE(w.hintPanel(), QString("Close About Window"));

        QPointer<TfrmAbout> gone(about);
        QTest::mouseClick(about->findChild<QWidget*>("btnClose"), Qt::LeftButton);
        QTRY_VERIFY(gone.isNull()); // released once closed
    }
};

QUORVEL_TEST_MAIN(TestLinks)
#include "tst_links.moc"
