// What a screen reader finds in the main window and the About box: every
// control named once and without invisible marks, one focus at a time, and
// the status bar's link a link that the keyboard reaches.
#include "afford/AffordWindow.h"
#include "QuorvelApplication.h"
#include "ResultsKey.h"
#include "StatusBar.h"
#include "WindowFixture.h"
#include "compare/CompareWindow.h"
#include "schedule/ScheduleWindow.h"
#include "uFrmAbout.h"

#include "MoneyText.h"

#include <QAccessible>
#include <QLabel>
#include <QTableView>
#include <QPushButton>
#include <QtTest>

namespace {

// The range holds the three characters that open an isolate, U+2066 to U+2068, and U+2069, which
// closes one. Other direction marks, such as U+200E, do not count.
bool hasIsolate(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x2066 && c.unicode() <= 0x2069)
            return true;
    return false;
}

// Every accessible object below `root`, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0)
{
    // A null child is skipped, and the depth limit bounds the recursion should a child lead back
    // to an ancestor. The root has depth 0, so objects down to depth 40 are visited.
    if (!root || depth > 40)
        return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit, depth + 1);
}

// Names an object in failure messages. An accessible object need not have a QObject behind it, in
// which case "-" stands for its name and class.
QString describe(QAccessibleInterface* a)
{
    QObject* o = a->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(o ? o->objectName() + "/" + o->metaObject()->className() : QStringLiteral("-"), a->text(QAccessible::Name))
        .arg(int(a->role()));
}

// The walk includes the window itself, so a window that claimed the focus along with its field
// would make the list two long.
QList<QAccessibleInterface*> focused(QWidget* window)
{
    QList<QAccessibleInterface*> found;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* a) {
        if (a->state().focused)
            found << a;
    });
    return found;
}

// Finds the link by role and name together, so a plain label with the same text does not pass.
// Null if there is none.
QAccessibleInterface* statusLink(QWidget* window)
{
    QAccessibleInterface* link = nullptr;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* a) {
        if (a->role() == QAccessible::Link && a->text(QAccessible::Name) == "ostrival.example")
            link = a;
    });
    return link;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Takes the link through its accessible interface first, then through real key presses, and
    // counts the addresses that the recording launcher received.
    void statusBarLinkIsALinkTheKeyboardReaches()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QAccessibleInterface* link = statusLink(&w.window);
        QVERIFY(link);
        QVERIFY(link->state().focusable);
        QVERIFY(!link->rect().isEmpty());
        // An accessible object's rect() is in screen coordinates, while panelRect() is in the
        // status bar's own, hence the mapping.
        QVERIFY(w.window.statusPanels()->panelRect(0).contains(
            w.window.statusPanels()->mapFromGlobal(link->rect().center())));

        // A screen reader's press opens the home page.
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(world.urls.urls.size(), 1);

        // F6 reaches it from a field, outside the worksheet's Tab cycle; Enter
        // and Space open it; Tab, Escape and F6 go back to the field.
        QWidget* linkWidget = qobject_cast<QWidget*>(link->object());
        // The key presses below need the widget behind the accessible object.
        QVERIFY(linkWidget);
        NumericField* rate = w.field(NumericFieldId::edtInterestRate);
        // Each pass starts again from the rate field, so a key that failed to return the focus
        // cannot hide behind the pass before it.
        for (const Qt::Key back : {Qt::Key_Tab, Qt::Key_Escape, Qt::Key_F6, Qt::Key_Backtab}) {
            rate->setFocus(Qt::TabFocusReason);
            QTest::keyClick(rate, Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), linkWidget);
            QVERIFY(link->state().focused);
            // The field must give up its focused state when the link takes it; the link's own
            // state alone would not show that.
            QCOMPARE(focused(&w.window).size(), 1);
            QTest::keyClick(linkWidget, back);
            QCOMPARE(QApplication::focusWidget(), rate);
        }
        QTest::keyClick(rate, Qt::Key_F6);
        QTest::keyClick(linkWidget, Qt::Key_Return);
        QTest::keyClick(linkWidget, Qt::Key_Space);
        // One address from the accessible press, one from Return and one from Space make 3; going
        // to and fro with F6 must add none.
        QCOMPARE(world.urls.urls.size(), 3);
        QCOMPARE(world.urls.urls.last(), world.urls.urls.first());
    }

    void aboutBoxNamesItsPicturesAndButton()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        TfrmAbout about(w.window, world.urls, world.beeper);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        int pictures = 0;
        walk(QAccessible::queryAccessibleInterface(&about), [&](QAccessibleInterface* a) {
            // The box itself is left out: the checks are for what it contains.
            if (a->object() == &about)
                return;
            const QString name = a->text(QAccessible::Name);
            if (a->role() == QAccessible::Graphic || a->role() == QAccessible::Link) {
                ++pictures;
                // Inside the lambda a failed check returns from the lambda alone. The test is
                // marked failed, and the walk goes on to the remaining objects.
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(describe(a)));
            }
            QVERIFY2(name == name.trimmed(), qPrintable(describe(a)));
        });
        // The exact count also catches an empty walk, in which the checks above would never run.
        QCOMPARE(pictures, 2);
        auto* ok = about.findChild<QPushButton*>("btnClose");
        QCOMPARE(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Name), QString("OK"));
        // The drawn text keeps its leading space and mnemonic mark, while the accessible name
        // above has neither.
        QCOMPARE(ok->text(), QString(" &OK")); // drawn as before
    }

    // What is drawn keeps its isolates; what is read has none, in every window.
    void namesCarryNoBidiIsolates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("ar_EG") << "ar_EG"; // money too is isolated there
    }

    void namesCarryNoBidiIsolates()
    {
        QFETCH(QString, locale);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.window.toolAction("schedule")->trigger();
        auto* schedule = w.window.findChild<ScheduleWindow*>();
        QVERIFY(schedule);
        schedule->setExtras({Money(10000), 13, Money(500000), 60});
        w.window.toolAction("compare")->trigger();
        QVERIFY(w.tool<CompareWindow>("compare"));
        QVERIFY(schedule->findChild<QLabel*>("lblTotals")->text().contains(QChar(0x2068)));
        // Amounts in the tables are drawn as the one money text, isolates and all.
        const QString payment = QString::fromStdString(curCents(Money(47964), world.regional.settings));
        for (QWidget* window : {static_cast<QWidget*>(schedule), static_cast<QWidget*>(w.tool<CompareWindow>("compare"))}) {
            const QAbstractItemModel* model = window->findChild<QTableView*>()->model();
            QStringList shown;
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    shown << model->index(r, c).data(Qt::DisplayRole).toString();
            QVERIFY2(shown.contains(payment), qPrintable(window->objectName() + ": " + payment));
        }

        QList<QWidget*> windows{&w.window};
        for (const QString& id : toolIds()) {
            w.window.toolAction(id.toStdString())->trigger();
            windows << w.window.toolWindow(id.toStdString());
            QVERIFY2(windows.last(), qPrintable(id));
        }
        for (QWidget* window : windows) {
            int seen = 0;
            walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* a) {
                ++seen;
                for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                    QVERIFY2(!hasIsolate(a->text(t)), qPrintable(describe(a) + ": " + a->text(t)));
            });
            QVERIFY(seen > 20);
        }
    }

    // F7 takes the keyboard round the answers Tab never visits, and back; a
    // recalculation tells a screen reader each answer's new text; the
    // summary reads as one sentence.
    void resultsKeyAndAnnouncements()
    {
        using F = NumericFieldId;
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QLabel* summary = w.window.summaryLabel(SummaryLabelId(0));
        QWidget* stops[] = {w.field(F::edtActualLoan), w.field(F::edtMonthlyPI), w.field(F::edtMonthlyPITI), summary,
                            w.field(F::edtActualLoan)};
        for (QWidget* stop : stops) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            QCOMPARE(QApplication::focusWidget(), stop);
            QCOMPARE(focused(&w.window).size(), 1);
        }
        QCOMPARE(w.window.statusPanels()->panel(1).text, QString(ResultsKey::kStatusTip)); // the key says what it does
        // Tab from an answer goes on in the worksheet's own order.
        w.field(F::edtSalesPrice)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.field(F::edtDownPayment));
        QCOMPARE(summary->focusPolicy(), Qt::NoFocus); // never a Tab stop, nor a click's

        QStringList lines;
        for (int i = 0; i < 3; ++i)
            lines << w.window.summaryLabel(SummaryLabelId(i))->text();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(summary);
        QCOMPARE(read->text(QAccessible::Name), lines.join(' '));
        const QString sentence = read->text(QAccessible::Name);
        QVERIFY2(sentence.startsWith("During the 30 years of your mortgage loan you will pay a total of $")
                     && sentence.contains(" in insurance premiums, for a total cost of $"),
                 qPrintable(sentence));
        for (int i = 1; i < 3; ++i)
            QVERIFY(QAccessible::queryAccessibleInterface(w.window.summaryLabel(SummaryLabelId(i)))->state().invisible);

        static QList<std::pair<QObject*, QString>> values;
        static QList<QObject*> names;
        values.clear();
        names.clear();
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000); // the bridge comes up on its bus; checked below
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge on this platform (tst_accessibility_atspi runs this on the AT-SPI bus)");
        QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (e->type() == QAccessible::ValueChanged)
                values.append({e->object(), static_cast<QAccessibleValueChangeEvent*>(e)->value().toString()});
            if (e->type() == QAccessible::NameChanged)
                names.append(e->object());
        });
        w.field(F::edtSalesPrice)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.field(F::edtSalesPrice), "250000");
        QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_Tab);
        QAccessible::installUpdateHandler(nullptr);
        for (const F answer : {F::edtActualLoan, F::edtMonthlyPI, F::edtMonthlyPITI})
            QVERIFY2(values.contains({w.field(answer), w.text(answer)}), qPrintable(w.text(answer) + QString(" of %1 events").arg(values.size())));
        QVERIFY(names.contains(summary));
    }

    // The sales price field has the focus at start: it alone says so.
    void oneFocusAtATime()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QVERIFY(w.field(NumericFieldId::edtSalesPrice)->hasFocus());
        // Asks the accessible tree rather than Qt's focus widget, as several objects there could
        // claim the focus at once.
        const QList<QAccessibleInterface*> now = focused(&w.window);
        QStringList names;
        for (QAccessibleInterface* a : now)
            names << describe(a);
        // The descriptions gathered above go into the message, so a failure names the objects that
        // claimed the focus.
        QVERIFY2(now.size() == 1, qPrintable(names.join(", ")));
        QCOMPARE(now.first()->object(), w.field(NumericFieldId::edtSalesPrice));
        // The notebook's current tab is still selected.
        bool selectedTab = false;
        // Selected and focused are separate states: the tab must keep the first while the field
        // alone has the second.
        walk(QAccessible::queryAccessibleInterface(&w.window), [&](QAccessibleInterface* a) {
            if (a->role() == QAccessible::PageTab && a->state().selected)
                selectedTab = true;
        });
        QVERIFY(selectedTab);
    }
};

QUORVEL_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
