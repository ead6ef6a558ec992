// The tool windows as the main window offers them, in one table over all:
// each opens from the File menu, the pop-up menu and its shortcut (the
// schedule also from its toolbar button), built on first use and one window
// at a time; one action serves every place it is offered in, with a letter
// and a shortcut nobody else has; each reads to a screen reader as a frame
// with one chart, drawn within its own area.
#include "AffordWindow.h"
#include "BidiIsolate.h"
#include "CompareWindow.h"
#include "QuorvelApplication.h"
#include "ReportChart.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <chrono>

using F = NumericFieldId;
using namespace std::chrono;

namespace {

template <typename Window>
QWidget* theOne(const TfrmMain& main)
{
    const auto windows = main.findChildren<Window*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// What the first payment month and the first offer's name look like when
// each window opens.
void scheduleOpened(QWidget* window, bool)
{
    const QDate next = QDate::currentDate().addMonths(1); // the first payment: next month
    QCOMPARE(static_cast<ScheduleWindow*>(window)->firstMonth(), year(next.year()) / month(unsigned(next.month())));
}

void compareOpened(QWidget* window, bool first)
{
    auto* c = static_cast<CompareWindow*>(window);
    if (first) { // the first offer's name, selected for typing over
        QCOMPARE(c->focusWidget(), c->nameEdit(0));
        QCOMPARE(c->nameEdit(0)->selectedText(), QString("Offer 1"));
    }
}

// Where each action sits besides its menus' letters and shortcuts.
void schedulePlaced(TfrmMain& main)
{
    QAction* schedule = main.scheduleAction();
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.size(), 6);
    QCOMPARE(file[0]->objectName(), QString("mnuFileReset"));
    QCOMPARE(file[1], schedule);
    QCOMPARE(file[2], main.compareAction()); // the offers' window right below
    QCOMPARE(file[3], main.affordAction());  // and the affordability window below that
    QVERIFY(file[4]->isSeparator());
    QCOMPARE(file[5]->objectName(), QString("mnuFileExit"));
    auto* button = main.findChild<QToolButton*>("btnSchedule"); // right of About
    auto* about = main.findChild<QToolButton*>("btnAbout");
    QCOMPARE(button->defaultAction(), schedule);
    QCOMPARE(button->geometry(), about->geometry().translated(26, 0));
    QCOMPARE(button->iconSize(), about->iconSize());
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->statusTip(), QString(" Amortization Schedule ..."));
}

void comparePlaced(TfrmMain& main)
{
    QAction* compare = main.compareAction();
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.indexOf(compare), file.indexOf(main.scheduleAction()) + 1);
    const QList<QAction*> popup = main.popupMenu()->actions();
    QCOMPARE(popup.indexOf(compare), popup.indexOf(main.scheduleAction()) + 1);
}

void affordOpened(QWidget*, bool) {}

void affordPlaced(TfrmMain& main)
{
    QAction* afford = main.affordAction();
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.indexOf(afford), file.indexOf(main.compareAction()) + 1);
    const QList<QAction*> popup = main.popupMenu()->actions();
    QCOMPARE(popup.indexOf(afford), popup.indexOf(main.compareAction()) + 1);
}

struct ToolWindow {
    const char* name;
    QString title;
    QString actionText;
    QAction* (TfrmMain::*action)() const;
    QWidget* (*window)(const TfrmMain&);
    Qt::Key letter; // in the File menu and the pop-up
    QKeyCombination shortcut;
    const char* button; // on the toolbar, or none
    void (*opened)(QWidget* window, bool first);
    void (*placed)(TfrmMain& main);
};

const ToolWindow kToolWindows[] = {
    {"schedule", "Amortization Schedule", "Amortization &Schedule...", &TfrmMain::scheduleAction,
     &theOne<ScheduleWindow>, Qt::Key_S, Qt::ControlModifier | Qt::Key_M, "btnSchedule", &scheduleOpened,
     &schedulePlaced},
    {"compare", "Compare Loan Offers", "C&ompare Offers...", &TfrmMain::compareAction, &theOne<CompareWindow>,
     Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_O, nullptr, &compareOpened, &comparePlaced},
    {"afford", "How Much Can I Afford?", "&How Much Can I Afford?", &TfrmMain::affordAction, &theOne<AffordWindow>,
     Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_A, nullptr, &affordOpened, &affordPlaced},
};

// The tool window opened by its action, once it shows; null if it does not.
QWidget* openedTool(WindowUnderTest& w, const ToolWindow& t)
{
    (w.window.*t.action)()->trigger();
    QWidget* window = t.window(w.window);
    return window && QTest::qWaitFor([window] { return window->isVisible(); }) ? window : nullptr;
}

// Types `text` into the named field in place of what it holds, and leaves it with Tab.
void typeAndLeave(QWidget* window, const QString& field, const QString& text)
{
    auto* edit = window->findChild<QWidget*>(field);
    QVERIFY2(edit, qPrintable(field));
    edit->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

class TestToolWindows : public QObject {
    Q_OBJECT
private slots:
    void opensFromEveryPlace_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("way");
        for (int t = 0; t < int(std::size(kToolWindows)); ++t) {
            const ToolWindow& tool = kToolWindows[t];
            QTest::addRow("%s, File menu", tool.name) << t << "menu";
            QTest::addRow("%s, pop-up menu", tool.name) << t << "popup";
            QTest::addRow("%s, shortcut", tool.name) << t << "shortcut";
            if (tool.button)
                QTest::addRow("%s, toolbar button", tool.name) << t << "toolbar";
        }
    }
    void opensFromEveryPlace()
    {
        QFETCH(int, tool);
        QFETCH(QString, way);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QVERIFY(!t.window(w.window)); // built on first use only
        for (int time = 0; time < 2; ++time) {
            if (way == "menu") {
                QMenu* file = w.window.menuBar()->findChild<QMenu*>("File1");
                file->popup(w.window.mapToGlobal(QPoint(10, 10)));
                QVERIFY(QTest::qWaitForWindowExposed(file));
                QTest::keyClick(file, t.letter);
            } else if (way == "toolbar") {
                QTest::mouseClick(w.child<QToolButton>(t.button), Qt::LeftButton);
            } else if (way == "popup") {
                w.window.popupMenu()->popup(w.window.mapToGlobal(QPoint(200, 200)));
                QVERIFY(QTest::qWaitForWindowExposed(w.window.popupMenu()));
                QTest::keyClick(w.window.popupMenu(), t.letter);
            } else {
                w.window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w.window));
                QTest::keyClick(w.field(F::edtSalesPrice), t.shortcut.key(), t.shortcut.keyboardModifiers());
            }
            QWidget* window = t.window(w.window); // one window at a time
            QVERIFY(window);
            QTRY_VERIFY(window->isVisible());
            QCOMPARE(window->windowTitle(), t.title);
            QVERIFY(window->isWindow());
            t.opened(window, time == 0);
            if (QTest::currentTestFailed())
                return;
            window->close();
        }
        // The typed price, not yet left, stays in its field; nothing beeped.
        QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
        QCOMPARE(world.beeper.count, 0);
    }

    // The desktop's keys in every tool window: Ctrl+P prints (the print
    // dialog opens), Ctrl+W closes it, and Ctrl+Q quits from it as Exit does.
    void standardKeys_data()
    {
        QTest::addColumn<int>("tool");
        for (int t = 0; t < int(std::size(kToolWindows)); ++t)
            QTest::addRow("%s", kToolWindows[t].name) << t;
    }
    void standardKeys()
    {
        QFETCH(int, tool);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, t);
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;

        // What the Print button opens (the print dialog; a message where there
        // is nothing to print yet), Ctrl+P opens.
        const auto nextModal = [window](QString* seen) {
            QTimer::singleShot(0, window, [seen] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                *seen = QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className());
                static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
            });
        };
        QString byButton, byKey;
        nextModal(&byButton);
        window->findChild<QPushButton*>("btnPrint")->click();
        QTRY_VERIFY(!byButton.isEmpty());
        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        nextModal(&byKey);
        QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier);
        QTRY_COMPARE(byKey, byButton);
        if (t.placed != &affordPlaced) // the afford window has nothing to print before an income is given
            QCOMPARE(byKey, QString("QPrintDialog"));

        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(w.window.isVisible());

        window = openedTool(w, t);
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w.window.isVisible());
        QVERIFY(world.settings().contains("SalesPrice=100000")); // saved as Exit saves
    }

    void oneActionInItsPlaces_data()
    {
        QTest::addColumn<int>("tool");
        for (int t = 0; t < int(std::size(kToolWindows)); ++t)
            QTest::addRow("%s", kToolWindows[t].name) << t;
    }
    void oneActionInItsPlaces()
    {
        QFETCH(int, tool);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QAction* action = (w.window.*t.action)();
        QCOMPARE(action->text(), t.actionText);
        QVERIFY(!action->icon().isNull());
        QCOMPARE(action->shortcut(), QKeySequence(t.shortcut));
        QVERIFY(w.window.menuBar()->findChild<QMenu*>("File1")->actions().contains(action));
        QVERIFY(w.window.popupMenu()->actions().contains(action));
        for (QToolButton* b : w.window.findChildren<QToolButton*>())
            QCOMPARE(b->defaultAction() == action, t.button && b->objectName() == t.button);
        t.placed(w.window);
        if (QTest::currentTestFailed())
            return;

        for (QMenu* menu : w.window.findChildren<QMenu*>()) {
            if (!menu->actions().contains(action))
                continue;
            QSet<QChar> letters;
            for (QAction* a : menu->actions()) {
                const qsizetype amp = a->text().indexOf('&');
                if (amp < 0 || a->isSeparator())
                    continue;
                const QChar letter = a->text().at(amp + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(menu->objectName() + ": " + a->text()));
                letters << letter;
            }
            QVERIFY(letters.contains(QChar(t.letter).toLower()));
        }
        for (QAction* a : w.window.findChildren<QAction*>())
            if (a != action)
                QVERIFY2(a->shortcut() != action->shortcut(), qPrintable(a->objectName()));
    }
    // However many saved values did not read, their note takes at most two
    // lines, so that the report and its buttons keep their places; and when
    // it goes, at the first change, nothing moves under the user's pointer.
    void noteKeepsTheLayout_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("typedInto"); // a line edit typed into, a change that dismisses the note
        QTest::addColumn<QString>("table");
        QByteArray offers = "[Compare]\nOffers=4\nYearsKept=abc\nHomeValue=xyz\n";
        for (int n = 1; n <= 4; ++n) {
            // Long names make long sentences under the table.
            offers += "Offer" + QByteArray::number(n) + "Name=\"First National Mortgage Lender Number "
                      + QByteArray::number(n) + "\"\n";
            for (const char* key : {"Loan=xyz", "Rate=1e15", "Years=99", "Points=NaN", "Fees=inf", "MI=abc"})
                offers += "Offer" + QByteArray::number(n) + key + "\n";
        }
        QTest::addRow("compare, 26 values") << 1 << offers << "edtOfferName1" << "tblCompare";
        QTest::addRow("compare, one value") << 1 << QByteArray("[Compare]\nOffer2Rate=1e15\n") << "edtOfferName1"
                                            << "tblCompare";
        QTest::addRow("afford, 11 values")
            << 2
            << QByteArray("[Afford]\nIncome=lots\nDebts=-5e\nBudget=x\nHousingLimit=abc\nTotalLimit=abc\nRate=1e15\n"
                          "Years=99\nDown=x\nTaxes=x\nInsurance=x\nHOA=x\n")
            << "edtIncome" << "tblAfford";
        QTest::addRow("schedule, 8 values")
            << 0
            << QByteArray("[Schedule]\nExtraMonthly=lots\nExtraFrom=0\nLump=-5\nLumpMonth=99999\nYears=99\n"
                          "Frequency=daily\nCompounding=hourly\nView=sideways\n")
            << "edtExtraMonthly" << "tblSchedule";
    }
    void noteKeepsTheLayout()
    {
        QFETCH(int, tool);
        QFETCH(QByteArray, settings);
        QFETCH(QString, typedInto);
        QFETCH(QString, table);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        world.writeSettings(settings);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, t);
        QVERIFY(window);
        auto* note = window->findChild<QLabel*>("lblSavedValuesNote");
        QVERIFY(note && note->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the layout as the user sees it
        QVERIFY2(note->height() <= 2 * note->fontMetrics().lineSpacing() + 2, qPrintable(note->text()));
        // What does not fit is counted, and the whole note is the tooltip and
        // what a screen reader reads.
        const QString whole = window->accessibleDescription();
        QVERIFY(whole.startsWith("A saved value could not be read") || whole.startsWith("Some saved values"));
        if (withoutIsolates(note->text()) != whole) {
            QVERIFY2(note->text().endsWith(" (point here to see all).")
                         || note->text().endsWith(" (point here to see which)."),
                     qPrintable(note->text()));
            QCOMPARE(withoutIsolates(note->toolTip()), whole);
            QCOMPARE(QAccessible::queryAccessibleInterface(note)->text(QAccessible::Name), whole);
        }
        const auto inWindow = [window](const QWidget* widget) {
            return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        };
        const QRect buttons = inWindow(window->findChild<QWidget*>("btnExportCsv"));
        const QRect report = inWindow(window->findChild<QWidget*>(table));
        QVERIFY2(report.bottom() < buttons.top(), qPrintable(note->text()));
        // No line of text drawn over the report.
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && inWindow(label).top() >= report.top())
                QVERIFY2(inWindow(label).top() > report.bottom(), qPrintable(label->text()));

        // A change: the note goes, and every field stays where it was.
        QWidget* field = window->findChild<QWidget*>(typedInto);
        QVERIFY(field);
        const QRect before = inWindow(field);
        typeAndLeave(window, typedInto, "9");
        QTRY_VERIFY(!note->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the layout as it is redone
        QCOMPARE(inWindow(field), before);
        QCOMPARE(inWindow(window->findChild<QWidget*>("btnExportCsv")), buttons);
    }

    // Each chart draws only inside the area it is given, its labels included,
    // also where they fall at the plot's very edge (a horizon at the end of
    // the loan): what is cut off would read as another figure.
    void drawsWithinItsArea_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("incomeField");
        QTest::addRow("schedule") << 0 << QByteArray() << "";
        QTest::addRow("compare, kept 5 years") << 1 << QByteArray() << "";
        QTest::addRow("compare, kept to the end") << 1 << QByteArray("[Compare]\nYearsKept=30\n") << "";
        QTest::addRow("compare, kept 29 years") << 1 << QByteArray("[Compare]\nYearsKept=29\n") << "";
        QTest::addRow("afford") << 2 << QByteArray() << "edtIncome";
    }
    void drawsWithinItsArea()
    {
        QFETCH(int, tool);
        QFETCH(QByteArray, settings);
        QFETCH(QString, incomeField);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        if (!settings.isEmpty())
            world.writeSettings(settings);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, t);
        QVERIFY(window);
        if (!incomeField.isEmpty())
            typeAndLeave(window, incomeField, "100000");
        const auto charts = window->findChildren<ReportChart*>();
        QCOMPARE(charts.size(), 1);
        const QSize size = charts.front()->size();
        QVERIFY(!size.isEmpty());

        // The area inside a frame of a colour no chart uses; the frame must stay untouched.
        constexpr int kFrame = 150;
        const QColor untouched(0xff, 0x00, 0xff);
        QImage image(size + QSize(2 * kFrame, 2 * kFrame), QImage::Format_RGB32);
        image.fill(untouched);
        {
            QPainter p(&image);
            charts.front()->paint(p, QRectF(QPointF(kFrame, kFrame), QSizeF(size)));
        }
        const QRect area(QPoint(kFrame, kFrame), size);
        int outside = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!area.contains(x, y) && image.pixelColor(x, y) != untouched && outside++ == 0)
                    first = QPoint(x, y) - area.topLeft();
        QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels drawn outside the area, the first at %2,%3 from its corner")
                                              .arg(outside).arg(first.x()).arg(first.y())));
    }

    // To a screen reader each window is a frame named by its title, holding
    // one chart, named by what it shows and described in words (no isolates),
    // its description told anew when the worksheet changes.
    void readsWithItsChart_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("chartName");
        QTest::addColumn<QString>("incomeField"); // where a yearly income of 100,000 is typed first, if any
        QTest::addColumn<QString>("described");
        // The worksheet's example: a loan of 80,000.00 over 30 years; the income's highest price.
        QTest::addRow("schedule") << 0 << "Balance and payments chart" << ""
                                  << "The remaining balance falls from $80,000.00 to $0.00 over 360 payments, to ";
        QTest::addRow("compare") << 1 << "Cost over time chart" << ""
                                 << "What each offer has cost through each month, over 360 months, the upfront cost, "
                                    "interest and mortgage insurance, not the principal; a dashed line marks month 60. "
                                    "Offer 1 starts at ";
        QTest::addRow("afford") << 2 << "Highest price against the interest rate" << "edtIncome"
                                << "The highest price from ";
    }
    void readsWithItsChart()
    {
        QFETCH(int, tool);
        QFETCH(QString, chartName);
        QFETCH(QString, incomeField);
        QFETCH(QString, described);
        const ToolWindow& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, t);
        QVERIFY(window);
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), t.title);
        if (!incomeField.isEmpty())
            typeAndLeave(window, incomeField, "100000");

        QList<QAccessibleInterface*> charts;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child); a && a->role() == QAccessible::Chart)
                charts << a;
        QCOMPARE(charts.size(), 1);
        QAccessibleInterface* chart = charts.front();
        QCOMPARE(chart->text(QAccessible::Name), chartName);
        QVERIFY(chart->state().focusable);
        const auto isolate = [](QChar c) { return c >= QChar(0x2066) && c <= QChar(0x2069); };
        const QString before = chart->text(QAccessible::Description);
        QVERIFY2(before.startsWith(described), qPrintable(before));
        QVERIFY2(std::none_of(before.begin(), before.end(), isolate), qPrintable(before));

        // Another rate: other figures, told at once.
        w.window.setValue(F::edtInterestRate, 7);
        w.window.Calculate();
        const QString after = chart->text(QAccessible::Description);
        QVERIFY2(after != before, qPrintable(after));
        QVERIFY2(std::none_of(after.begin(), after.end(), isolate), qPrintable(after));
    }
};

QUORVEL_TEST_MAIN(TestToolWindows)
#include "tst_tool_windows.moc"
