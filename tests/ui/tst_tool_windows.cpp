// The tool windows as the main window offers them, walking its catalogue:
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
#include "ToolWindow.h"
#include "WindowFixture.h"
#include "NumericField.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAccessible>
#include <QTimer>
#include <QDialog>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

using F = NumericFieldId;
using namespace std::chrono;

namespace {

// The tool's window, when it is the only one of its kind.
QWidget* theOne(const TfrmMain& main, const char* id)
{
    ToolWindow* window = main.toolWindow(id);
    if (!window)
        return nullptr;
    const auto all = main.findChildren<ToolWindow*>();
    const auto same = std::count_if(all.begin(), all.end(), [window](const ToolWindow* other) {
        return other->metaObject() == window->metaObject();
    });
    return same == 1 ? window : nullptr;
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
    QAction* schedule = main.toolAction("schedule");
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.size(), 6);
    QCOMPARE(file[0]->objectName(), QString("mnuFileReset"));
    QCOMPARE(file[1], schedule);
    QCOMPARE(file[2], main.toolAction("compare")); // the offers' window right below
    QCOMPARE(file[3], main.toolAction("afford"));  // and the affordability window below that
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
    QAction* compare = main.toolAction("compare");
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.indexOf(compare), file.indexOf(main.toolAction("schedule")) + 1);
    const QList<QAction*> popup = main.popupMenu()->actions();
    QCOMPARE(popup.indexOf(compare), popup.indexOf(main.toolAction("schedule")) + 1);
}

// The keyboard in the first field, its text selected for typing over.
void affordOpened(QWidget* window, bool)
{
    auto* income = window->findChild<QLineEdit*>("edtIncome");
    QVERIFY(income);
    QTRY_COMPARE(QApplication::focusWidget(), income);
    QCOMPARE(income->selectedText(), income->text());
}

void affordPlaced(TfrmMain& main)
{
    QAction* afford = main.toolAction("afford");
    const QList<QAction*> file = main.menuBar()->findChild<QMenu*>("File1")->actions();
    QCOMPARE(file.indexOf(afford), file.indexOf(main.toolAction("compare")) + 1);
    const QList<QAction*> popup = main.popupMenu()->actions();
    QCOMPARE(popup.indexOf(afford), popup.indexOf(main.toolAction("compare")) + 1);
}

// What each catalogue entry must give the user, written out here on its own.
struct ToolCase {
    const char* name; // the catalogue's id
    QString title;
    QString actionText;
    Qt::Key letter; // in the File menu and the pop-up
    QKeyCombination shortcut;
    const char* button; // on the toolbar, or none
    void (*opened)(QWidget* window, bool first);
    void (*placed)(TfrmMain& main);
    QAction* action(const TfrmMain& main) const { return main.toolAction(name); }
    QWidget* window(const TfrmMain& main) const { return theOne(main, name); }
};

const ToolCase kToolWindows[] = {
    {"schedule", "Amortization Schedule", "Amortization &Schedule...", Qt::Key_S, Qt::ControlModifier | Qt::Key_M,
     "btnSchedule", &scheduleOpened, &schedulePlaced},
    {"compare", "Compare Loan Offers", "C&ompare Offers...", Qt::Key_O,
     Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_O, nullptr, &compareOpened, &comparePlaced},
    {"afford", "How Much Can I Afford?", "&How Much Can I Afford?", Qt::Key_H,
     Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_A, nullptr, &affordOpened, &affordPlaced},
};

// The row of the catalogue's entry `id`; a tool without a row fails everyToolHasItsCase.
int caseOf(const char* id)
{
    for (int t = 0; t < int(std::size(kToolWindows)); ++t)
        if (std::string_view(kToolWindows[t].name) == id)
            return t;
    return -1;
}

// A data row for every tool in the catalogue, by its row here.
template <typename AddRow>
void forEveryTool(AddRow addRow)
{
    for (const ToolEntry& entry : toolCatalog())
        if (const int t = caseOf(entry.id); t >= 0)
            addRow(t, kToolWindows[t]);
}

// The tool window opened by its action, once it shows; null if it does not.
QWidget* openedTool(WindowUnderTest& w, const ToolCase& t)
{
    t.action(w.window)->trigger();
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
    else if (auto* box = qobject_cast<QAbstractSpinBox*>(edit))
        box->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// A settings file with a value in each tool section, spelled as no save
// spells it: what a window does not change must keep its bytes.
const QByteArray kEveryToolSection = "; mine\n[LastValues]\nInterestRate=6.5\n[Schedule]\nLump= 1e3\nLumpMonth=12\n"
                                     "[Compare]\nOffer1Rate=+6.5\n[Afford]\nRate=6.50\n[Plan]\nClosingCosts=+0\n";

// The lines of one section of a settings file, its header included; empty when it has none.
QByteArray sectionOf(const QByteArray& content, const QByteArray& section)
{
    const qsizetype start = content.indexOf("[" + section + "]\n");
    if (start < 0)
        return {};
    const qsizetype end = content.indexOf("\n[", start);
    return content.mid(start, end < 0 ? -1 : end + 1 - start);
}

// The settings file as the main window leaves it at exit: untouched by any
// tool when `use` does nothing.
template <typename Use>
QByteArray savedAfter(const ToolCase& t, Use use)
{
    WindowWorld world;
    world.writeSettings(kEveryToolSection);
    {
        WindowUnderTest w(world);
        if (!w.show())
            return "not shown";
        if (QWidget* window = use(w, t))
            window->close();
        w.window.close();
    }
    return world.settings();
}

// A tool that exists only here, offered through the catalogue alone: what it
// was shown, what it noted, and what it saves, all on the record.
class ScratchWindow : public ToolWindow {
public:
    static constexpr int kHelpContext = 10999;
    explicit ScratchWindow(QWidget* owner)
        : ToolWindow({QStringLiteral("scratch"), QStringLiteral("Unable to print the scratch pad."), kHelpContext},
                     owner)
    {
        setWindowTitle(QStringLiteral("Scratch Pad"));
        edit = new QLineEdit(this);
        addHelpShortcut("actScratchHelp");
    }
    void noteUnread(const std::vector<std::string>& keys) override { noted = keys; }
    std::vector<ProfileEntry> entriesToSave(const ProfileSnapshot& loaded) const override
    {
        return {{"Scratch", "Shown", std::to_string(shown)}, {"Scratch", "Was", loaded.readString("Scratch", "Was", "?")}};
    }
    std::vector<ProfileEntry> entriesAsRead(const ProfileSnapshot&) const override { return {}; }
    void showWorksheet(const WorksheetValues& values, const RegionalSettings&) override
    {
        ++shown;
        price = values.SalesPrice;
    }
    bool hasReport() const override { return false; }
    QString whyNoReport() const override { return QStringLiteral("Nothing here."); }
    QString copyText() const override { return {}; }
    std::string csv() const override { return {}; }
    Book book() const override { return {}; }
    const RegionalSettings& moneyFormat() const override { return regional; }
    using ToolWindow::worksheetChosen;

    RegionalSettings regional;

    int shown = 0;
    double price = 0;
    std::vector<std::string> noted;
    QLineEdit* edit = nullptr;

protected:
    bool drawReport(QPagedPaintDevice&) const override { return false; }
};

ToolWindow* openScratch(const ToolSetup& setup)
{
    setup.unread.push_back("Scratch/Broken");
    return new ScratchWindow(setup.owner);
}

// The letter after a single "&" in a caption, or none.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                return text[i + 1].toLower();
            ++i;
        }
    }
    return {};
}

// Every letter a window offers with Alt as the user sees it: the captions of
// its shown labels with a field to go to, of its buttons and of its menu bar.
struct Mnemonic {
    QChar letter;
    QWidget* owner;
    QWidget* target; // where the keyboard goes: a label's field, or none for buttons and menus
};
QList<Mnemonic> shownMnemonics(QWidget* window)
{
    QList<Mnemonic> found;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->buddy() && !mnemonicOf(l->text()).isNull())
            found.append({mnemonicOf(l->text()), l, l->buddy()});
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && !mnemonicOf(b->text()).isNull())
            found.append({mnemonicOf(b->text()), b, nullptr});
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            if (a->isVisible() && !mnemonicOf(a->text()).isNull())
                found.append({mnemonicOf(a->text()), bar, nullptr});
    return found;
}

// The states that change which fields a window shows.
void showState(QWidget* window, const QString& state)
{
    if (qobject_cast<AffordWindow*>(window)) {
        window->findChild<QRadioButton*>(state.contains("budget") ? "rbBudget" : "rbIncome")->setChecked(true);
        window->findChild<QComboBox*>("cmbDownKind")->setCurrentIndex(state.contains("down %") ? 1 : 0);
        window->findChild<QComboBox*>("cmbTaxKind")->setCurrentIndex(state.contains("taxes %") ? 1 : 0);
    } else if (auto* compare = qobject_cast<CompareWindow*>(window)) {
        while (state.contains("more offers") && compare->findChild<QPushButton*>("btnAddOffer")->isEnabled())
            compare->findChild<QPushButton*>("btnAddOffer")->click();
    } else {
        if (state.contains("yearly"))
            window->findChild<QCheckBox*>("chkYearly")->setChecked(true);
        if (state.contains("adjustable"))
            window->findChild<QComboBox*>("cboRateKind")->setCurrentIndex(1);
    }
}

// Each window's values kept from an earlier run against the worksheet's: the
// line naming them and Follow the worksheet show.
const QByteArray kKeptValues = "[LastValues]\nSalesPrice=300000\nDownpayment=30000\nInterestRate=6.5\nterm=15\n"
                               "[GeneralValues]\nRun=1\n[Schedule]\nYears=25\n[Afford]\nRate=7.25\n"
                               "[Compare]\nOffer1Years=25\n";

} // namespace

class TestToolWindows : public QObject {
    Q_OBJECT
private slots:
    // Every tool in the catalogue has its case here, and the catalogue gives
    // it the text, shortcut and button the case expects.
    void everyToolHasItsCase()
    {
        QStringList ids;
        for (const ToolEntry& entry : toolCatalog()) {
            const int t = caseOf(entry.id);
            QVERIFY2(t >= 0, entry.id);
            ids << entry.id;
            const ToolCase& c = kToolWindows[t];
            QCOMPARE(QString(entry.menuText), c.actionText);
            QCOMPARE(entry.shortcut, c.shortcut);
            QCOMPARE(QByteArray(entry.toolbarButton), QByteArray(c.button));
        }
        QCOMPARE(ids.size(), qsizetype(std::size(kToolWindows)));
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    }

    // The File menu and the pop-up list the catalogue's actions one after
    // another, in its order, and no two tools share a letter or a shortcut.
    void menusFollowTheCatalogue()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QList<QAction*> tools;
        for (const ToolEntry& entry : toolCatalog())
            tools << w.window.toolAction(entry.id);
        QVERIFY(!tools.contains(nullptr));
        for (const QList<QAction*>& menu :
             {w.window.menuBar()->findChild<QMenu*>("File1")->actions(), w.window.popupMenu()->actions()}) {
            const qsizetype first = menu.indexOf(tools.front());
            QVERIFY(first >= 0);
            QCOMPARE(menu.mid(first, tools.size()), tools);
        }
        QSet<QChar> letters;
        QSet<QKeySequence> shortcuts;
        for (QAction* a : tools) {
            letters << a->text().at(a->text().indexOf('&') + 1).toLower();
            shortcuts << a->shortcut();
        }
        QCOMPARE(letters.size(), tools.size());
        QCOMPARE(shortcuts.size(), tools.size());
    }

    // A tool added to the catalogue and nowhere else: the main window offers
    // it in File and the pop-up with its shortcut, builds it on first use,
    // feeds it the worksheet (also on a change of locale), names what did not
    // read, opens its help page on F1, takes its figures into the worksheet
    // and saves what it says at exit.
    void aToolAddedThroughTheCatalogueAlone()
    {
        std::vector<ToolEntry> tools(toolCatalog().begin(), toolCatalog().end());
        tools.push_back({"scratch", "actScratch", "Scratch &Pad...", "schedule", " Scratch Pad ...",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_K, nullptr, ScratchWindow::kHelpContext, &openScratch});
        WindowWorld world;
        world.writeSettings("[Scratch]\nWas=before\n");
        auto main = std::make_unique<TfrmMain>(world.services(), nullptr, tools);
        main->show();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QAction* action = main->toolAction("scratch");
        QVERIFY(action);
        QCOMPARE(action->objectName(), QString("actScratch"));
        QCOMPARE(action->statusTip().trimmed(), QString("Scratch Pad ..."));
        const QList<QAction*> file = main->menuBar()->findChild<QMenu*>("File1")->actions();
        QCOMPARE(file.indexOf(action), file.indexOf(main->toolAction("afford")) + 1);
        const QList<QAction*> popup = main->popupMenu()->actions();
        QCOMPARE(popup.indexOf(action), popup.indexOf(main->toolAction("afford")) + 1);
        QVERIFY(!main->findChild<ScratchWindow*>());

        QTest::keyClick(main->field(F::edtSalesPrice), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        auto* scratch = static_cast<ScratchWindow*>(main->toolWindow("scratch"));
        QVERIFY(scratch);
        QTRY_VERIFY(scratch->isActiveWindow());
        QCOMPARE(scratch->price, 100000.0);
        QCOMPARE(scratch->noted, std::vector<std::string>{"Scratch/Broken"});
        const int shown = scratch->shown;
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(main.get(), &localeChange);
        QCOMPARE(scratch->shown, shown + 1);

        scratch->edit->setFocus();
        QTest::keyClick(scratch->edit, Qt::Key_F1);
        QCOMPARE(world.help.calls.last(), QString("context %1").arg(ScratchWindow::kHelpContext));

        WorksheetValues chosen = main->worksheetValues();
        chosen.SalesPrice = 150000;
        emit scratch->worksheetChosen(chosen);
        QCOMPARE(main->field(F::edtSalesPrice)->text(), QString("150,000.00"));
        QCOMPARE(scratch->price, 150000.0); // worked out, and shown to the tool again

        main->close();
        QVERIFY(!scratch->isVisible());
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("[Scratch]") && saved.contains("Was=before")
                     && saved.contains("Shown=" + QByteArray::number(scratch->shown)),
                 saved.constData());
    }

    // Ctrl+C anywhere in a tool window copies its report: here from its chart.
    void ctrlCCopiesFromAnywhere_data()
    {
        QTest::addColumn<int>("tool");
        forEveryTool([](int t, const ToolCase& tool) { QTest::addRow("%s", tool.name) << t; });
    }
    void ctrlCCopiesFromAnywhere()
    {
        QFETCH(int, tool);
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Afford]\nMode=Income\nIncome=100000.00\n"); // an answer to copy
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto* window = static_cast<ToolWindow*>(openedTool(w, kToolWindows[tool]));
        QVERIFY(window && window->hasReport());
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
        auto* chart = window->findChild<ReportChart*>();
        QVERIFY(chart);
        chart->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(chart));
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(chart, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), window->copyText());
    }

    void opensFromEveryPlace_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("way");
        forEveryTool([](int t, const ToolCase& tool) {
            QTest::addRow("%s, File menu", tool.name) << t << "menu";
            QTest::addRow("%s, pop-up menu", tool.name) << t << "popup";
            QTest::addRow("%s, shortcut", tool.name) << t << "shortcut";
            if (tool.button)
                QTest::addRow("%s, toolbar button", tool.name) << t << "toolbar";
        });
    }
    void opensFromEveryPlace()
    {
        QFETCH(int, tool);
        QFETCH(QString, way);
        const ToolCase& t = kToolWindows[tool];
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

    // A click into a number field of a tool window selects its whole text:
    // typing replaces it.
    void clickIntoAFieldReplaces_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("field"); // by name, or the first number field when empty
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // after leaving
        QTest::newRow("afford: income") << 2 << "edtIncome" << "96000" << "96,000.00";
        QTest::newRow("afford: rate") << 2 << "edtAffordRate" << "5.5" << "5.5000";
        QTest::newRow("compare: home value") << 1 << "" << "350000" << "350,000.00";
        QTest::newRow("schedule: extra each payment") << 0 << "edtExtraMonthly" << "250" << "$250.00";
        QTest::newRow("schedule: from payment") << 0 << "edtExtraFrom" << "7" << "7";
        QTest::newRow("schedule: lump sum in payment") << 0 << "edtLumpMonth" << "24" << "24";
    }
    void clickIntoAFieldReplaces()
    {
        QFETCH(int, tool);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, kToolWindows[tool]);
        QVERIFY(window);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QWidget* target = field.isEmpty() ? window->findChildren<NumericField*>().value(0)
                                          : window->findChild<QWidget*>(field);
        QVERIFY(target);
        auto* spin = qobject_cast<QAbstractSpinBox*>(target);
        QWidget* edit = spin ? spin->findChild<QLineEdit*>() : target;
        // Away from its caret's end, as a user clicks.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        QTRY_VERIFY(target->hasFocus());
        QTest::qWait(0); // what the click queued
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(spin ? spin->text() : static_cast<QLineEdit*>(target)->text(), shown);
    }

    // Alt and each letter a window shows is one caption's, and a label's letter
    // takes the keyboard to its field, in every state of the window.
    void mnemonicsUniqueAndReaching_data()
    {
        QTest::addColumn<int>("tool"); // -1: the main window
        QTest::addColumn<QString>("state");
        QTest::newRow("main window") << -1 << "";
        QTest::newRow("schedule") << 0 << "";
        QTest::newRow("schedule, yearly view") << 0 << "yearly";
        QTest::newRow("schedule, adjustable rate") << 0 << "adjustable";
        QTest::newRow("schedule, kept term") << 0 << "kept";
        QTest::newRow("schedule, kept term, adjustable rate") << 0 << "kept, adjustable";
        QTest::newRow("compare") << 1 << "";
        QTest::newRow("compare, more offers") << 1 << "more offers";
        QTest::newRow("compare, kept term, more offers") << 1 << "kept, more offers";
        for (const char* income : {"income", "budget"})
            for (const char* down : {"down amount", "down %"})
                for (const char* taxes : {"taxes amount", "taxes %"})
                    QTest::addRow("afford, %s, %s, %s", income, down, taxes)
                        << 2 << QString("%1, %2, %3").arg(income, down, taxes);
        QTest::newRow("afford, kept rate, budget, down %, taxes %") << 2 << "kept, budget, down %, taxes %";
    }
    void mnemonicsUniqueAndReaching()
    {
        QFETCH(int, tool);
        QFETCH(QString, state);
        WindowWorld world;
        if (state.contains("kept"))
            world.writeSettings(kKeptValues);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = tool < 0 ? &w.window : openedTool(w, kToolWindows[tool]);
        QVERIFY(window);
        showState(window, state);
        if (state.contains("kept")) {
            const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
            QVERIFY(std::any_of(buttons.begin(), buttons.end(), [window](const QPushButton* b) {
                return b->objectName().endsWith("Follow") && b->isVisibleTo(window);
            }));
        }
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);

        QHash<QChar, QString> owners;
        const QList<Mnemonic> found = shownMnemonics(window);
        for (const Mnemonic& m : found) {
            const QString caption = m.owner->property("text").toString() + m.owner->objectName();
            QVERIFY2(!owners.contains(m.letter), qPrintable(QString("Alt+%1: %2 and %3").arg(m.letter, owners.value(m.letter), caption)));
            owners.insert(m.letter, caption);
        }
        for (const Mnemonic& m : found) {
            if (!m.target || !m.target->isEnabled())
                continue;
            QTest::keyClick(QApplication::focusWidget(), m.letter.toLatin1(), Qt::AltModifier);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && (focus == m.target || m.target->isAncestorOf(focus) || focus->focusProxy() == m.target),
                     qPrintable(QString("Alt+%1 (%2) went to %3").arg(m.letter, static_cast<QLabel*>(m.owner)->text(),
                                                                        focus ? focus->objectName() : "nowhere")));
        }
    }

    // Opened and closed again and again, a window keeps nothing of each
    // opening: Qt links the active window to the application for its focus
    // changes, and a window closed while active kept that link, one more at
    // every opening (each passed on every focus change within it, for good).
    // A focus change in a window opened for the 30th time is passed on once.
    void reopeningKeepsNothing_data()
    {
        QTest::addColumn<int>("tool");
        for (int t = 0; t < int(std::size(kToolWindows)); ++t)
            QTest::addRow("%s", kToolWindows[t].name) << t;
    }
    void reopeningKeepsNothing()
    {
        QFETCH(int, tool);
        const ToolCase& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = nullptr;
        for (int time = 0; time < 30; ++time) {
            window = openedTool(w, t);
            QVERIFY(window);
            QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
            if (time == 29)
                break;
            window->close();
            QTRY_COMPARE(QGuiApplication::focusWindow(), w.window.windowHandle());
        }
        const QList<QWidget*> fields = window->findChildren<QWidget*>();
        QWidget* other = nullptr;
        for (QWidget* field : fields)
            if (field != window->focusWidget() && field->focusPolicy() & Qt::TabFocus && field->isVisible())
                other = field;
        QVERIFY(other);
        QSignalSpy focusChanges(qApp, &QGuiApplication::focusObjectChanged);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusChanges.count(), 1);
        window->close();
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
        const ToolCase& t = kToolWindows[tool];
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
                QWidget* modal = QApplication::activeModalWidget();
                *seen = modal->inherits("QPrintDialog") ? QStringLiteral("QPrintDialog")
                                                         : QString::fromLatin1(modal->metaObject()->className());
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

    // Escape with a drop-down list open closes the list alone, as in any
    // dialog; with no list open it closes the window.
    void escapeClosesAnOpenListFirst_data() { standardKeys_data(); }
    void escapeClosesAnOpenListFirst()
    {
        QFETCH(int, tool);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QWidget* window = openedTool(w, kToolWindows[tool]);
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        const QList<QComboBox*> lists = window->findChildren<QComboBox*>();
        const auto shown = std::find_if(lists.begin(), lists.end(), [](QComboBox* c) { return c->isVisible(); });
        if (shown == lists.end())
            QSKIP("this window shows no drop-down list");
        QComboBox* list = *shown;
        list->setFocus(Qt::TabFocusReason);
        list->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY2(window->isVisible(), "Escape closed the window with the list");
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    void oneActionInItsPlaces_data()
    {
        QTest::addColumn<int>("tool");
        forEveryTool([](int t, const ToolCase& tool) { QTest::addRow("%s", tool.name) << t; });
    }
    void oneActionInItsPlaces()
    {
        QFETCH(int, tool);
        const ToolCase& t = kToolWindows[tool];
        WindowWorld world;
        WindowUnderTest w(world);
        QAction* action = t.action(w.window);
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
                          "Years=99\nDown=x\nTaxes=x\nInsurance=x\nSavings=x\n")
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
        const ToolCase& t = kToolWindows[tool];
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

    // The saving rule of every tool window: only what the user set, only once
    // the window was used. Opened and closed unused, a window leaves the file
    // as it was; one value set in it writes that value and nothing else, every
    // other line of its section (and of the others) as the file spelled it.
    void savesOnlyWhatTheUserSet_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("line");
        const struct {
            const char* field;
            const char* typed;
            const char* section;
            const char* line;
        } kOneValue[] = {
            {"edtExtraMonthly", "250", "Schedule", "ExtraMonthly=250.00"},
            {"edtYearsKept", "7", "Compare", "YearsKept=7"},
            {"edtIncome", "96000", "Afford", "Income=96000.00"},
            {"edtCompareDues", "75", "Plan", "HOA=75.00"},
        };
        forEveryTool([&](int t, const ToolCase& tool) {
            for (const auto& one : kOneValue)
                if (QByteArray(tool.name) == (one.section == QByteArray("Plan") ? "compare" : QByteArray(one.section).toLower()))
                    QTest::addRow("%s: %s", tool.name, one.line)
                        << t << one.field << one.typed << QByteArray(one.section) << QByteArray(one.line);
        });
    }
    void savesOnlyWhatTheUserSet()
    {
        QFETCH(int, tool);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, line);
        const ToolCase& t = kToolWindows[tool];
        const QByteArray never = savedAfter(t, [](WindowUnderTest&, const ToolCase&) -> QWidget* { return nullptr; });
        QVERIFY(never.startsWith(kEveryToolSection.left(kEveryToolSection.indexOf("[Schedule]"))));
        const QByteArray unused = savedAfter(t, [](WindowUnderTest& w, const ToolCase& t) {
            QWidget* window = openedTool(w, t);
            if (window)
                window->setFocus();
            return window;
        });
        QCOMPARE(unused, never);

        const QByteArray used = savedAfter(t, [&](WindowUnderTest& w, const ToolCase& t) {
            QWidget* window = openedTool(w, t);
            if (window)
                typeAndLeave(window, field, typed);
            return window;
        });
        const QByteArray before = sectionOf(never, section);
        QByteArray expected = before.isEmpty() ? "[" + section + "]\n" : before;
        expected += line + "\n";
        QCOMPARE(sectionOf(used, section), expected);
        QByteArray rest = used;
        rest.replace(sectionOf(used, section), before);
        QCOMPARE(rest, never);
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
        const ToolCase& t = kToolWindows[tool];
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
        const ToolCase& t = kToolWindows[tool];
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
