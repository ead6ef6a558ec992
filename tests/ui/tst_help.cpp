#include "CompareWindow.h"
#include "DesktopPalettes.h"
#include "HelpViewer.h"
#include "ReadableColours.h"
#include "LoadedHelp.h"
#include "ScheduleWindow.h"
#include "QuorvelApplication.h"
#include "WindowFixture.h"

#include <QAction>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QScopeGuard>
#include <QTextDocument>

#include <cmath>
#include <cstdlib>

namespace {

// A figure as printed: "172,670.55" is exact; "479.640420…" stands for any
// value from 479.640420 up to, not including, 479.640421.
struct Figure {
    long double low = 0, high = 0;
};

Figure figure(QString text)
{
    const bool goesOn = text.endsWith(QChar(0x2026));
    text.remove(QChar(0x2026)).remove(u',');
    const qsizetype point = text.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(text.size() - point - 1);
    const long double value = std::strtold(text.toLatin1().constData(), nullptr);
    return {value, goesOn ? value + std::pow(10.0L, -decimals) : value};
}

// Every "a × b = c" and "a + b ... = c" or "a − b = c" of a text, each
// checked: the printed result must be a value the printed operands can give.
QStringList falseEquations(const QString& text, int* checked)
{
    static const QString number = QStringLiteral("\\d[\\d,]*(?:\\.\\d+)?\u2026?");
    static const QRegularExpression equation(QStringLiteral("(%1(?:\\s*[\u00d7+\u2212]\\s*%1)+)\\s*=\\s*(%1)")
                                                 .arg(number));
    static const QRegularExpression part(QStringLiteral("([\u00d7+\u2212]?)\\s*(%1)").arg(number));
    QStringList wrong;
    for (auto it = equation.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Figure sum{0, 0};
        Figure term{1, 1};
        bool first = true;
        int sign = 1;
        for (auto p = part.globalMatch(m.captured(1)); p.hasNext();) {
            const QRegularExpressionMatch q = p.next();
            const Figure f = figure(q.captured(2));
            const QString op = q.captured(1);
            if (op == QChar(0x00d7)) {
                term = {term.low * f.low, term.high * f.high}; // all figures here are positive
                continue;
            }
            if (!first)
                sum = sign > 0 ? Figure{sum.low + term.low, sum.high + term.high}
                               : Figure{sum.low - term.high, sum.high - term.low};
            sign = op == QChar(0x2212) ? -1 : 1;
            term = f;
            first = false;
        }
        sum = sign > 0 ? Figure{sum.low + term.low, sum.high + term.high}
                       : Figure{sum.low - term.high, sum.high - term.low};
        const Figure result = figure(m.captured(2));
        const long double slack = 1e-9L;
        if (sum.high < result.low - slack || sum.low > result.high + slack)
            wrong << m.captured(0);
        ++*checked;
    }
    return wrong;
}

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
        // F1 in the schedule window asks for this one.
        const QList<QHelpLink> schedule = engine.documentsForIdentifier("10100");
        QCOMPARE(schedule.size(), 1);
        QVERIFY(schedule[0].url.toString().endsWith("/schedule.html"));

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

    // Under a dark palette every text of every page, headings, table headers
    // and notes among them, stays readable on what it is drawn on (4.5 : 1).
    void everyPageReadableUnderADarkPalette()
    {
        QApplication::setPalette(breezeDark());
        const auto lightAgain = qScopeGuard([] { QApplication::setPalette(QPalette()); });
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        auto* browser = world.viewer.window()->findChild<QTextBrowser*>();
        const QPalette palette = browser->palette();
        QHelpEngineCore engine(kProgramFolder + "quorvel.qhc");
        engine.setReadOnly(true);
        QVERIFY(engine.setupData());
        QStringList unreadable;
        int measured = 0;
        for (const QUrl& page : engine.files(engine.registeredDocumentations().constFirst(), QString(), "html")) {
            browser->setSource(page);
            QTextDocument* document = browser->document();
            for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (f.text().trimmed().isEmpty())
                        continue;
                    const QTextCharFormat c = f.charFormat();
                    const QColor text = c.foreground().style() == Qt::NoBrush ? palette.color(QPalette::Text)
                                                                              : c.foreground().color();
                    QColor ground = palette.color(QPalette::Base);
                    QTextCursor at(document);
                    at.setPosition(f.position());
                    if (const QTextTable* table = at.currentTable();
                        table && table->cellAt(f.position()).format().background().style() != Qt::NoBrush)
                        ground = table->cellAt(f.position()).format().background().color();
                    if (b.blockFormat().background().style() != Qt::NoBrush)
                        ground = b.blockFormat().background().color();
                    if (c.background().style() != Qt::NoBrush)
                        ground = c.background().color();
                    ++measured;
                    if (contrastRatio(text, ground) < 4.5)
                        unreadable << QStringLiteral("%1: \"%2\" %3 on %4")
                                          .arg(page.fileName(), f.text().left(30), text.name(), ground.name());
                }
        }
        QVERIFY(measured > 100);
        unreadable.removeDuplicates();
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.mid(0, 12).join('\n')));
        world.viewer.closeAll();
    }

    // What the help prints is true: every equation holds as printed, and the
    // example worksheet's results are quoted as the program shows them.
    void helpFiguresAreTrue()
    {
        QHelpEngineCore engine(kProgramFolder + "quorvel.qhc");
        engine.setReadOnly(true);
        QVERIFY(engine.setupData());
        QString help;
        for (const QUrl& page : engine.files(engine.registeredDocumentations().constFirst(), QString(), "html")) {
            QTextDocument document;
            document.setHtml(QString::fromUtf8(engine.fileData(page)));
            help += document.toPlainText().replace(QChar(0x00a0), u' ') + u'\n';
        }
        int checked = 0;
        QCOMPARE(falseEquations(help, &checked), QStringList());
        QVERIFY(checked >= 3);
        int planted = 0; // the checker itself
        QCOMPARE(falseEquations(QString::fromUtf8("360 \u00d7 479.64 = 172,670.55; 360 \u00d7 479.640420\u2026 = "
                                                  "172,670.551243\u2026; 1.50 + 2.25 \u2212 0.75 = 3.00"),
                                &planted),
                 QStringList{QString::fromUtf8("360 \u00d7 479.64 = 172,670.55")});

        // 100,000.00 less 20,000.00 at 6 % over 30 years, taxes and insurance
        // 500.00 a year: P&I 479.64, PITI 562.97, interest 92,670.55, total
        // 202,670.55 (worked out with Python's decimal module).
        WindowWorld world;
        WindowUnderTest w(world);
        QCOMPARE(w.text(NumericFieldId::edtMonthlyPI), QString("479.64"));
        QCOMPARE(w.text(NumericFieldId::edtMonthlyPITI), QString("562.97"));
        QVERIFY(w.summary(SummaryLabelId::lblSummary2).startsWith("$92,670.55 in interest"));
        QVERIFY(w.summary(SummaryLabelId::lblSummary3).endsWith("$202,670.55"));
        for (const char* figure : {"479.64", "562.97", "92,670.55", "202,670.55"})
            QVERIFY2(help.contains(figure), figure);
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

    // The keyword index: typing narrows it, Enter opens the keyword's page.
    void indexOpensAKeywordsPage()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* tabs = window->findChild<QTabWidget*>("helpTabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(1), QString("&Index"));
        tabs->setCurrentIndex(1);
        auto* filter = window->findChild<QLineEdit*>("indexFilter");
        auto* index = window->findChild<QHelpIndexWidget*>();
        QVERIFY(filter && index);
        QTRY_VERIFY(index->model()->rowCount() >= 30);
        QTest::keyClicks(filter, "Lump");
        QTRY_COMPARE(index->model()->rowCount(), 1);
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_VERIFY(world.viewer.currentPage().toString().endsWith("/schedule.html"));
        filter->clear();
        QTest::keyClicks(filter, "PITI");
        QTRY_COMPARE(index->model()->rowCount(), 1);
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_COMPARE(world.viewer.currentPage().fileName(), QString("calculation.html"));
        QCOMPARE(world.viewer.currentPage().fragment(), QString("piti"));
        world.viewer.closeAll();
    }

    // What a buyer looks up in the index finds the page that explains it: the
    // words of the newer windows too, "bi-weekly" among them (the pages say
    // "every two weeks").
    void indexKnowsWhatBuyersLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        QTest::newRow("every two weeks") << "Every two weeks" << "schedule.html";
        QTest::newRow("bi-weekly") << "Bi-weekly" << "schedule.html";
        QTest::newRow("twice a month") << "Twice a month" << "schedule.html";
        QTest::newRow("weekly") << "Weekly" << "schedule.html";
        QTest::newRow("accelerated") << "Accelerated" << "schedule.html";
        QTest::newRow("compounding") << "Compounding" << "schedule.html";
        QTest::newRow("Canadian") << "Canadian" << "schedule.html";
        QTest::newRow("pay off by") << "Pay off by" << "schedule.html";
        QTest::newRow("mortgage insurance") << "Mortgage insurance" << "compare.html";
        QTest::newRow("PMI") << "PMI" << "compare.html";
        QTest::newRow("finance charge") << "Finance charge" << "compare.html";
        QTest::newRow("FHA") << "FHA" << "afford.html";
        QTest::newRow("VA") << "VA loan" << "afford.html";
        QTest::newRow("28/36") << "28/36" << "afford.html";
        QTest::newRow("use this price") << "Use This Price" << "afford.html";
        QTest::newRow("stress test") << "Stress test" << "canada.html";
        QTest::newRow("GDS") << "GDS" << "canada.html";
        QTest::newRow("renewal") << "Renewal" << "canada.html";
    }
    void indexKnowsWhatBuyersLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->findChild<QTabWidget*>("helpTabs")->setCurrentIndex(1);
        auto* filter = window->findChild<QLineEdit*>("indexFilter");
        auto* index = window->findChild<QHelpIndexWidget*>();
        QVERIFY(filter && index);
        QTRY_VERIFY(index->model()->rowCount() >= 30);
        QTest::keyClicks(filter, typed);
        QTRY_VERIFY2(index->model()->rowCount() >= 1, qPrintable(typed));
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_COMPARE(world.viewer.currentPage().fileName(), page);
        world.viewer.closeAll();
    }

    // Alt+S opens the search with the cursor in its box, as Alt+I does the
    // index's: what is typed next is the query.
    void searchTabTakesTheTyping()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        auto* query = window->findChild<QHelpSearchQueryWidget*>();
        QVERIFY(query);
        QTRY_VERIFY(QApplication::focusWidget() && query->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), "accelerated");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* list = window->findChild<QHelpSearchResultWidget*>()->findChild<QTextBrowser*>();
        QVERIFY(list);
        QTRY_VERIFY2(list->toHtml().contains("schedule.html"), qPrintable(list->toPlainText()));
        world.viewer.closeAll();
    }

    // Full-text search: a word that is in the pages' text, not in any title or
    // keyword, finds its page, from the index built with the help file.
    void searchFindsWordsInThePages()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QFileInfo(kProgramFolder + ".quorvel/fts").size() > 0);
        auto* query = window->findChild<QHelpSearchQueryWidget*>();
        auto* results = window->findChild<QHelpSearchResultWidget*>();
        QVERIFY(query && results);
        window->findChild<QTabWidget*>("helpTabs")->setCurrentIndex(2);
        query->setSearchInput("interrupted");
        emit query->search();
        auto* list = results->findChild<QTextBrowser*>();
        QVERIFY(list);
        QTRY_VERIFY2(list->toHtml().contains("saving.html"), qPrintable(list->toPlainText()));
        QVERIFY(list->toPlainText().contains("Where your worksheet is saved"));
        emit results->requestShowLink(QUrl(world.viewer.currentPage().resolved(QUrl("saving.html"))));
        QVERIFY(world.viewer.currentPage().toString().endsWith("/saving.html"));
        world.viewer.closeAll();
    }

    void backForwardAndHomeButtons()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* back = window->findChild<QAction*>("actBack");
        auto* forward = window->findChild<QAction*>("actForward");
        auto* home = window->findChild<QAction*>("actHome");
        QVERIFY(back && forward && home);
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        auto* page = window->findChild<QTextBrowser*>("helpPage");
        emit page->anchorClicked(QUrl("saving.html"));
        emit page->anchorClicked(QUrl("errors.html"));
        QVERIFY(back->isEnabled());
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(world.viewer.currentPage().fileName(), QString("saving.html"));
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(world.viewer.currentPage().fileName(), QString("errors.html"));
        home->trigger();
        QCOMPARE(world.viewer.currentPage().fileName(), QString("index.html"));
        back->trigger();
        QCOMPARE(world.viewer.currentPage().fileName(), QString("errors.html"));
        // The buttons are on the window's toolbar, named for screen readers.
        for (QAction* a : {back, forward, home})
            QVERIFY(!a->associatedObjects().isEmpty());
        world.viewer.closeAll();
    }

    // Ctrl+F opens the find bar; typing finds; F3 and Shift+F3 go on and back,
    // round the page's end; Escape closes the bar, then the window.
    void findInPageAndEscape()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* page = window->findChild<QTextBrowser*>("helpPage");
        emit page->anchorClicked(QUrl("calculation.html"));
        page->setFocus();
        const QString text = page->toPlainText();
        QList<qsizetype> places;
        for (qsizetype at = text.indexOf("PITI", 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf("PITI", at + 1, Qt::CaseInsensitive))
            places << at;
        QVERIFY(places.size() >= 2);

        QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
        auto* find = window->findChild<QLineEdit*>("findText");
        QVERIFY(find && find->isVisible() && find->hasFocus());
        QTest::keyClicks(find, "piti");
        QCOMPARE(page->textCursor().selectedText().toUpper(), QString("PITI"));
        QCOMPARE(page->textCursor().selectionStart(), places[0]);
        QTest::keyClick(find, Qt::Key_F3);
        QCOMPARE(page->textCursor().selectionStart(), places[1]);
        QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(page->textCursor().selectionStart(), places[0]);
        QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier); // round the top to the last
        QCOMPARE(page->textCursor().selectionStart(), places.last());
        find->clear();
        QTest::keyClicks(find, "zebra crossing");
        QCOMPARE(window->findChild<QLabel*>("findStatus")->text(), QString("Not found"));

        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!find->isVisible());
        QVERIFY(window->isVisible());
        QTest::keyClick(page, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    // Its first size and place lie within the screen's free area, whatever
    // the scale (this test runs again at a scale of 2).
    void fitsTheScreensFreeArea()
    {
        HelpWorld world;
        world.viewer.setHelpFile(kProgramFolder + "quorvel.qch");
        world.viewer.displayTopic();
        QWidget* window = world.viewer.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect free = window->screen()->availableGeometry();
        QVERIFY2(free.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())
                                .arg(free.x()).arg(free.y()).arg(free.width()).arg(free.height())));
        QVERIFY(window->width() >= std::min(free.width(), 320));
        world.viewer.closeAll();
    }

    // F1 in each tool window of the catalogue, wherever the keyboard is in
    // it, opens that window's own page of the real help; in the main window
    // the contents.
    void f1InEveryWindowOpensItsPage()
    {
        const QHash<QString, QString> pages{
            {"schedule", "schedule.html"}, {"compare", "compare.html"}, {"afford", "afford.html"}};
        HelpWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n");
        WindowUnderTest w{world.services()};
        QVERIFY(w.show());
        for (const QString& id : toolIds()) {
            QVERIFY2(pages.contains(id), qPrintable(id));
            w.window.toolAction(id.toStdString())->trigger();
            ToolWindow* tool = w.window.toolWindow(id.toStdString());
            QVERIFY(tool);
            QTRY_VERIFY(tool->isVisible());
            QList<QWidget*> places{tool->focusWidget() ? tool->focusWidget() : tool};
            places << tool->findChild<QTableView*>(); // whose keys are its own
            for (QWidget* place : places) {
                QVERIFY(place && (place == tool || tool->isAncestorOf(place)));
                world.viewer.closeAll();
                tool->activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(tool));
                place->setFocus();
                QTest::keyClick(place, Qt::Key_F1);
                QTRY_VERIFY(world.viewer.window() && world.viewer.window()->isVisible());
                QCOMPARE(world.viewer.currentPage().fileName(), pages[id]);
            }
        }
        w.window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QTest::keyClick(w.field(NumericFieldId::edtSalesPrice), Qt::Key_F1);
        QCOMPARE(world.viewer.currentPage().fileName(), QString("index.html"));
        w.window.close();
    }

    // The program's help: nothing loaded until the first topic, then the
    // viewer from its module with the real help file; a module that is not
    // there shows nothing.
    void loadedAtTheFirstTopic()
    {
        RecordingLauncher urls;
        LoadedHelp help(urls, (kProgramFolder).toStdString());
        help.setHelpFile(kProgramFolder + "quorvel.qch");
        help.closeAll();
        QVERIFY(!help.loaded());
        QCOMPARE(helpWindows(), 0);
        help.displayContext(10100);
        QVERIFY(help.loaded());
        QTRY_COMPARE(helpWindows(), 1);
        help.closeAll();
        QTRY_COMPARE(helpWindows(), 0);

        LoadedHelp nowhere(urls, QDir::tempPath().toStdString() + "/no-such-folder/");
        nowhere.displayTopic();
        QVERIFY(!nowhere.loaded());
        QCOMPARE(helpWindows(), 0);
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
