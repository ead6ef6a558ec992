#include "HelpViewer.h"
#include "QuorvelApplication.h"
#include "WindowFixture.h"

#include <QHelpContentWidget>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// The built help, as the program finds it beside itself.
const QString kProgramFolder = QStringLiteral(HELP_DIR "/");

int helpWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += w->objectName() == "helpViewer" && w->isVisible();
    return count;
}

struct HelpWorld : WindowWorld {
    HelpViewer viewer{urls};
    MainServices services(const QString& programFolder = kProgramFolder)
    {
        MainServices s = WindowWorld::services();
        return {s.beeper, s.urls, viewer, s.messages, s.regional, s.fieldSeparators, s.settingsFile, programFolder};
    }
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QTRY_COMPARE(helpWindows(), 0);
    }

    void helpFileHoldsTheWelcomeTopicAndEveryLinkResolves()
    {
        QHelpEngineCore engine(kProgramFolder + "quorvel.qhc");
        engine.setReadOnly(true);
        QVERIFY(engine.setupData());
        QCOMPARE(engine.registeredDocumentations().size(), 1);
        const QList<QHelpLink> welcome = engine.documentsForIdentifier("10000");
        QCOMPARE(welcome.size(), 1);
        QVERIFY(welcome[0].url.toString().endsWith("/welcome.html"));

        const QString name = engine.registeredDocumentations().constFirst();
        const QList<QUrl> files = engine.files(name, QString(), "html");
        QVERIFY(files.size() >= 8);
        static const QRegularExpression href("href=\"([^\"]+)\"");
        int checked = 0;
        for (const QUrl& file : files) {
            const QString page = QString::fromUtf8(engine.fileData(file));
            QVERIFY2(!page.isEmpty(), qPrintable(file.toString()));
            for (auto it = href.globalMatch(page); it.hasNext();) {
                QUrl target = file.resolved(QUrl(it.next().captured(1)));
                target.setFragment(QString());
                QVERIFY2(!engine.fileData(target).isEmpty(),
                         qPrintable(file.toString() + " links to missing " + target.toString()));
                ++checked;
            }
        }
        QVERIFY(checked > 10);
    }

    void firstStartOpensTheWelcomeTopicOnce()
    {
        HelpWorld world;
        {
            TfrmMain window(world.services());
            QCOMPARE(helpWindows(), 1);
            QVERIFY(world.viewer.currentPage().toString().endsWith("/welcome.html"));
            window.close(); // closes the help, then saves
            QCOMPARE(helpWindows(), 0);
        }
        QVERIFY(world.settings().contains("[GeneralValues]\nRun=1\n"));

        HelpWorld second; // the same file, a new run
        second.settingsFile = world.settingsFile;
        {
            TfrmMain window(second.services());
            QVERIFY(!second.viewer.window());
        }

        QFile::remove(world.settingsFile); // deleting the file starts afresh
        HelpWorld third;
        third.settingsFile = world.settingsFile;
        TfrmMain window(third.services());
        QCOMPARE(helpWindows(), 1);
        QVERIFY(third.viewer.currentPage().toString().endsWith("/welcome.html"));
        window.close();
    }

    void f1ShowsTheDefaultTopicInOneWindow()
    {
        HelpWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n");
        WindowUnderTest w{world.services()};
        QVERIFY(w.show());
        QCOMPARE(helpWindows(), 0);
        for (int i = 0; i < 3; ++i) {
            w.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.window));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        }
        QCOMPARE(helpWindows(), 1);
        QVERIFY(world.viewer.currentPage().toString().endsWith("/index.html"));
        QVERIFY(!world.viewer.window()->parentWidget()); // no owner
        w.window.close();
        QCOMPARE(helpWindows(), 0);
    }

    void helpLinksStayInsideAndExternalOnesGoOut()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        auto* browser = world.viewer.window()->findChild<QTextBrowser*>();
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains("Quorvel Help"));
        emit browser->anchorClicked(QUrl("calculation.html"));
        QVERIFY(world.viewer.currentPage().toString().endsWith("/calculation.html"));
        QVERIFY(browser->toPlainText().contains("PITI"));
        emit browser->anchorClicked(QUrl("http://www.ostrival.example/"));
        QCOMPARE(world.urls.urls, QStringList{"http://www.ostrival.example/"});
        world.viewer.closeAll();
    }

    // Every page is drawn with the help's stylesheet: its headings in the
    // stylesheet's blue, not the default black.
    void everyPageIsStyled()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        auto* browser = world.viewer.window()->findChild<QTextBrowser*>();
        QHelpEngineCore engine(kProgramFolder + "quorvel.qhc");
        engine.setReadOnly(true);
        QVERIFY(engine.setupData());
        const QList<QUrl> pages = engine.files(engine.registeredDocumentations().constFirst(), QString(), "html");
        QVERIFY(pages.size() >= 8);
        for (const QUrl& page : pages) {
            browser->setSource(page);
            QColor heading;
            for (QTextBlock b = browser->document()->begin(); b.isValid() && !heading.isValid(); b = b.next())
                if (b.blockFormat().headingLevel() == 1)
                    heading = b.begin().fragment().charFormat().foreground().color();
            QCOMPARE(heading.name(), QString("#1d5fae"));
        }
        world.viewer.closeAll();
    }

    // One click on a contents entry opens its page; the entry of the page
    // shown, however it was reached, is the one selected.
    void contentsOpenOnOneClickAndFollowThePage()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* contents = window->findChild<QHelpContentWidget*>();
        auto selectedTitle = [contents] { return contents->currentIndex().data().toString(); };
        QTRY_COMPARE(selectedTitle(), QString("Quorvel Help"));

        QModelIndex messages;
        QTRY_VERIFY((messages = contents->indexOf(world.viewer.currentPage().resolved(QUrl("errors.html")))).isValid());
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(messages).center());
        QVERIFY(world.viewer.currentPage().toString().endsWith("/errors.html"));
        QCOMPARE(selectedTitle(), QString("Messages"));

        emit window->findChild<QTextBrowser*>()->anchorClicked(QUrl("saving.html"));
        QCOMPARE(selectedTitle(), QString("Where your worksheet is saved"));
        world.viewer.closeAll();
    }

    // Its own taskbar entry shows the program's icon, not the toolkit's.
    void helpWindowCarriesTheProgramIcon()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        const QIcon icon = world.viewer.window()->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(":/pictures/quorvel-32.png").convertToFormat(QImage::Format_ARGB32));
        world.viewer.closeAll();
    }

    // Help missing at the first F1 and installed by the second: it opens.
    void failedLoadIsTriedAgain()
    {
        HelpWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n");
        const QString folder = world.dir.path() + "/program/";
        QVERIFY(QDir().mkpath(folder));
        TfrmMain window(world.services(folder));
        window.showHelpContents();
        QVERIFY(!world.viewer.window());
        for (const char* file : {"quorvel.qch", "quorvel.qhc"})
            QVERIFY(QFile::copy(kProgramFolder + file, folder + file));
        window.showHelpContents();
        QVERIFY(world.viewer.window());
        QCOMPARE(helpWindows(), 1);
        QVERIFY(world.viewer.currentPage().toString().endsWith("/index.html"));
        window.close();
    }

    void missingHelpFileShowsNothing()
    {
        HelpWorld world;
        TfrmMain window(world.services(world.dir.path() + "/nowhere/"));
        QVERIFY(!world.viewer.window());
        window.showHelpContents();
        QVERIFY(!world.viewer.window());
        QVERIFY(world.messages.shown.isEmpty());
        window.close();
        QVERIFY(world.settings().contains("Run=1")); // true whether or not the help opened
    }
};

QUORVEL_TEST_MAIN(TestHelp)
#include "tst_help.moc"
