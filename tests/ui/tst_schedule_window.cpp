// The amortization schedule window through the main window that owns it.
// Expected figures: tests/ui/schedule_window_reference.py (Python decimal).
#include "QuorvelApplication.h"
#include "ScheduleChart.h"
#include "ScheduleModel.h"
#include "ScheduleReport.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <chrono>

using F = NumericFieldId;
using namespace std::chrono;

namespace {

constexpr year_month kJanuary2027 = year(2027) / January;

ScheduleWindow* scheduleOf(const TfrmMain& main)
{
    const auto windows = main.findChildren<ScheduleWindow*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// Opens the schedule of a shown main window through its File menu, with the
// first payment in January 2027.
ScheduleWindow* openSchedule(WindowUnderTest& w)
{
    w.window.scheduleAction()->trigger();
    ScheduleWindow* s = scheduleOf(w.window);
    if (s)
        s->setFirstMonth(kJanuary2027);
    return s;
}

QString cell(const ScheduleWindow* s, int row, int column)
{
    return s->model()->index(row, column).data().toString();
}

QStringList row(const ScheduleWindow* s, int r)
{
    QStringList cells;
    for (int c = 0; c < ScheduleModel::ColumnCount; ++c)
        cells << cell(s, r, c);
    return cells;
}

void leaveWith(WindowUnderTest& w, F id, const QString& typed)
{
    w.field(id)->setFocus(Qt::TabFocusReason);
    w.field(id)->selectAll();
    QTest::keyClicks(w.field(id), typed);
    QTest::keyClick(w.field(id), Qt::Key_Tab);
}

// How far two colours are apart, channel by channel.
int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Whether a pixel of `color` lies within `radius` of `at`.
bool colourNear(const QImage& image, QPointF at, const QColor& color, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(qRound(at.x()) + dx, qRound(at.y()) + dy);
            if (image.rect().contains(p) && distance(image.pixelColor(p), color) < 60)
                return true;
        }
    return false;
}

} // namespace

class TestScheduleWindow : public QObject {
    Q_OBJECT
private slots:
    void opensFromMenuToolbarPopupAndShortcut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("File menu, S") << "menu";
        QTest::newRow("toolbar button") << "toolbar";
        QTest::newRow("pop-up menu, S") << "popup";
        QTest::newRow("Ctrl+M") << "shortcut";
    }
    void opensFromMenuToolbarPopupAndShortcut()
    {
        QFETCH(QString, way);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QVERIFY(!scheduleOf(w.window)); // built on first use only
        for (int time = 0; time < 2; ++time) {
            if (way == "menu") {
                QMenu* file = w.window.menuBar()->findChild<QMenu*>("File1");
                file->popup(w.window.mapToGlobal(QPoint(10, 10)));
                QVERIFY(QTest::qWaitForWindowExposed(file));
                QTest::keyClick(file, Qt::Key_S);
            } else if (way == "toolbar") {
                QTest::mouseClick(w.child<QToolButton>("btnSchedule"), Qt::LeftButton);
            } else if (way == "popup") {
                w.window.popupMenu()->popup(w.window.mapToGlobal(QPoint(200, 200)));
                QVERIFY(QTest::qWaitForWindowExposed(w.window.popupMenu()));
                QTest::keyClick(w.window.popupMenu(), Qt::Key_S);
            } else {
                w.window.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w.window));
                QTest::keyClick(w.field(F::edtSalesPrice), Qt::Key_M, Qt::ControlModifier);
            }
            ScheduleWindow* s = scheduleOf(w.window); // one window at a time
            QVERIFY(s);
            QTRY_VERIFY(s->isVisible());
            QCOMPARE(s->windowTitle(), QString("Amortization Schedule"));
            QVERIFY(s->isWindow());
            const QDate next = QDate::currentDate().addMonths(1); // the first payment: next month
            QCOMPARE(s->firstMonth(), year(next.year()) / month(unsigned(next.month())));
            s->close();
        }
        // The typed price, not yet left, is not in the schedule.
        QCOMPARE(w.text(F::edtSalesPrice), QString("100,000.00"));
    }

    // One action serves the menu (before the separator above Exit), the pop-up
    // and the toolbar button right of About; its letter and shortcut are
    // nobody else's.
    void oneActionInItsPlaces()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QAction* schedule = w.window.scheduleAction();
        QCOMPARE(schedule->text(), QString("Amortization &Schedule..."));
        const QList<QAction*> file = w.window.menuBar()->findChild<QMenu*>("File1")->actions();
        QCOMPARE(file.size(), 5);
        QCOMPARE(file[0]->objectName(), QString("mnuFileReset"));
        QCOMPARE(file[1], schedule);
        QCOMPARE(file[2], w.window.compareAction()); // the offers' window right below
        QVERIFY(file[3]->isSeparator());
        QCOMPARE(file[4]->objectName(), QString("mnuFileExit"));
        QVERIFY(w.window.popupMenu()->actions().contains(schedule));
        auto* button = w.child<QToolButton>("btnSchedule");
        auto* about = w.child<QToolButton>("btnAbout");
        QCOMPARE(button->defaultAction(), schedule);
        QCOMPARE(button->geometry(), about->geometry().translated(26, 0));
        QCOMPARE(button->iconSize(), about->iconSize());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->statusTip(), QString(" Amortization Schedule ..."));

        for (QMenu* menu : w.window.findChildren<QMenu*>()) {
            if (!menu->actions().contains(schedule))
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
        }
        for (QAction* a : w.window.findChildren<QAction*>())
            if (a != schedule)
                QVERIFY2(a->shortcut() != schedule->shortcut(), qPrintable(a->objectName()));
    }

    void showsTheLastCalculationAndFollowsEveryRecalculation()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        QCOMPARE(s->model()->rowCount(), 360 + 30);
        QCOMPARE(row(s, 0), (QStringList{"1", "Jan 2027", "$479.64", "$79.64", "$400.00", "$0.00", "$79,920.36"}));
        QCOMPARE(row(s, 12), (QStringList{"", "Total 2027", "$5,755.68", "$982.40", "$4,773.28", "$0.00", "$79,017.60"}));
        QVERIFY(s->model()->isSubtotal(12));
        QCOMPARE(row(s, 388), (QStringList{"360", "Dec 2056", "$479.90", "$477.51", "$2.39", "$0.00", "$0.00"}));
        QCOMPARE(s->findChild<QLabel*>("lblTotals")->text(),
                 QString("Totals: payments $172,670.66, principal $80,000.00, interest $92,670.66, extra $0.00."));
        const QString reconcile = s->findChild<QLabel*>("lblReconcile")->text();
        for (const char* part : {"$92,670.55", "479.640420", "by 360", "$479.64", "$479.90", "$92,670.66", "$0.11 more"})
            QVERIFY2(reconcile.contains(part), qPrintable(reconcile));
        QCOMPARE(s->findChild<QLabel*>("lblPayoff")->text(), QString("Paid off in Dec 2056 (payment 360)"));

        leaveWith(w, F::edtInterestRate, "5");
        QCOMPARE(w.text(F::edtMonthlyPI), QString("429.46"));
        QCOMPARE(row(s, 0), (QStringList{"1", "Jan 2027", "$429.46", "$96.13", "$333.33", "$0.00", "$79,903.87"}));
        QCOMPARE(row(s, 388), (QStringList{"360", "Dec 2056", "$427.09", "$425.32", "$1.77", "$0.00", "$0.00"}));

        // Typed but not left: not yet in the schedule.
        w.field(F::edtInterestRate)->setFocus(Qt::TabFocusReason);
        w.field(F::edtInterestRate)->selectAll();
        QTest::keyClicks(w.field(F::edtInterestRate), "7");
        QCOMPARE(cell(s, 0, ScheduleModel::Interest), QString("$333.33"));

        // The yearly view: one row for each calendar year.
        s->findChild<QCheckBox*>("chkYearly")->setChecked(true);
        QCOMPARE(s->model()->rowCount(), 30);
        QCOMPARE(row(s, 0), (QStringList{"1\u201312", "2027", "$5,153.52", "$1,180.35", "$3,973.17", "$0.00",
                                         "$78,819.65"}));
    }

    void extraPaymentsAndWhatTheySave()
    {
        WindowWorld world;
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            ScheduleWindow* s = openSchedule(w);
            s->findChild<QDoubleSpinBox*>("edtExtraMonthly")->setValue(100);
            s->findChild<QSpinBox*>("edtExtraFrom")->setValue(13);
            s->findChild<QDoubleSpinBox*>("edtLump")->setValue(5000);
            s->findChild<QSpinBox*>("edtLumpMonth")->setValue(60);
            QCOMPARE(s->schedule().rows.size(), std::size_t(222));
            QCOMPARE(s->model()->rowCount(), 222 + 19);
            QCOMPARE(row(s, 239), (QStringList{"222", "Jun 2045", "$89.50", "$89.05", "$0.45", "$0.00", "$0.00"}));
            QCOMPARE(s->findChild<QLabel*>("lblSavings")->text(),
                     QString("With the extra payments: interest saved $40,680.72, 138 months saved, paid off in "
                             "Jun 2045 instead of Dec 2056."));
            QCOMPARE(s->findChild<QLabel*>("lblTotals")->text(),
                     QString("Totals: payments $131,989.94, principal $80,000.00, interest $51,989.94, "
                             "extra $25,900.00."));
            w.window.close();
            QVERIFY(!s->isVisible()); // closes with its owner
        }
        // Remembered in [Schedule] of the same file, and brought back.
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("[Schedule]"), saved);
        QVERIFY2(saved.contains("ExtraMonthly=100.00"), saved);
        WindowUnderTest again(world);
        QVERIFY(again.show());
        ScheduleWindow* s = openSchedule(again);
        QCOMPARE(s->extras(), (ExtraPayments{10000, 13, 500000, 60}));
        QCOMPARE(s->schedule().rows.size(), std::size_t(222));
    }

    void monthsBeyondAShorterTermAreKept()
    {
        WindowWorld world;
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            ScheduleWindow* s = openSchedule(w);
            s->setExtras({10000, 250, 500000, 300});
            QCOMPARE(s->schedule().rows.size(), std::size_t(326));
            QTest::mouseClick(w.window.termButton(TermButtonId::rb15), Qt::LeftButton);
            QCOMPARE(s->schedule().rows.size(), std::size_t(180));
            QCOMPARE(s->extras(), (ExtraPayments{10000, 250, 500000, 300}));
            QTest::mouseClick(w.window.termButton(TermButtonId::rb30), Qt::LeftButton);
            QCOMPARE(s->extras(), (ExtraPayments{10000, 250, 500000, 300}));
            QCOMPARE(s->schedule().rows.size(), std::size_t(326));
            QCOMPARE(s->schedule().rows.back().payment, Cents(48606));
            QTest::mouseClick(w.window.termButton(TermButtonId::rb15), Qt::LeftButton);
            w.window.close();
        }
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("ExtraFrom=250") && saved.contains("LumpMonth=300"), saved);
        // Read back under the 15-year term they were saved with.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        QCOMPARE(openSchedule(again)->extras(), (ExtraPayments{10000, 250, 500000, 300}));
    }

    void everyCentShownAtTheLargestFigures()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, "999999999.99");
        leaveWith(w, F::edtDownPayment, "0");
        leaveWith(w, F::edtInterestRate, "999.9999");
        ScheduleWindow* s = openSchedule(w);
        QCOMPARE(s->findChild<QLabel*>("lblScheduleSummary")->text(),
                 QString("Loan $999,999,999.99 at 999.9999 % for 30 years: 360 monthly payments of $833,333,249.99."));
        QCOMPARE(row(s, 0), (QStringList{"1", "Jan 2027", "$833,333,249.99", "$0.00", "$833,333,249.99", "$0.00",
                                         "$999,999,999.99"}));
        QCOMPARE(row(s, 388), (QStringList{"360", "Dec 2056", "$1,833,333,249.98", "$999,999,999.99",
                                           "$833,333,249.99", "$0.00", "$0.00"}));
        QCOMPARE(s->findChild<QLabel*>("lblTotals")->text(),
                 QString("Totals: payments $300,999,969,996.39, principal $999,999,999.99, interest "
                         "$299,999,969,996.40, extra $0.00."));
        // The main page's figure quoted as the main page shows it.
        QVERIFY(w.summary(SummaryLabelId::lblSummary2).startsWith("2.9899997E11 in interest"));
        const QString reconcile = s->findChild<QLabel*>("lblReconcile")->text();
        QVERIFY2(reconcile.startsWith("The main page's summary gives 2.9899997E11 in interest"), qPrintable(reconcile));
    }

    void fitsALaptopScreenWithItsFrame()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        const QRect laptop(0, 0, 1366, 768 - 40); // a panel at the bottom
        s->placeWithin(QRect(355, 150, 657, 422), laptop);
        // Title bar and every button on the screen.
        const QRect frame = s->frameGeometry();
        QVERIFY2(laptop.contains(frame) && frame.top() < s->geometry().top(),
                 qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    void savedFilesGetTheirSuffix_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("Export CSV") << "btnExportCsv" << "mine.csv";
        QTest::newRow("Save as PDF") << "btnSavePdf" << "mine.pdf";
    }
    void savedFilesGetTheirSuffix()
    {
        QFETCH(QString, button);
        QFETCH(QString, file);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // The name typed without its suffix, as people do.
        const QString typed = world.dir.filePath("mine");
        bool answered = false;
        QTimer::singleShot(200, s, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
            static_cast<QDialog*>(dialog)->accept();
            answered = true;
        });
        QTest::mouseClick(s->findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(answered);
        QVERIFY2(QFile::exists(world.dir.filePath(file)), qPrintable(QDir(world.dir.path()).entryList().join(' ')));
    }

    void chartLabelsFitLeftOfThePlot()
    {
        // Each year pays more than the loan: the yearly pane's label, $10,999,998,999.87, is the wider one.
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, "999999999.99");
        leaveWith(w, F::edtDownPayment, "0");
        leaveWith(w, F::edtInterestRate, "999.9999");
        ScheduleWindow* s = openSchedule(w);
        // Labels are clipped to the room left of the plot (11-pixel font): both must fit.
        QFont font;
        font.setPixelSize(11);
        const qreal room = s->chart()->balancePlot(QRectF(0, 0, 640, 300)).left();
        for (const char* label : {"$999,999,999.99", "$10,999,998,999.87"})
            QVERIFY2(QFontMetricsF(font).horizontalAdvance(label) < room, label);
    }

    void noExtraSetLeavesTheFileAsBefore()
    {
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QVERIFY(openSchedule(w));
        w.window.close();
        QVERIFY2(!world.settings().contains("Schedule"), world.settings());
        QVERIFY(world.settings().contains("[LastValues]"));
    }

    void csvAndClipboardText()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({10000, 13, 500000, 60});
        const QString path = world.dir.filePath("schedule.csv");
        QVERIFY(s->writeCsv(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 1 + 222 + 1);
        QCOMPARE(lines[0], QByteArray("Month,Date,Payment,Principal,Interest,Extra,Balance\r"));
        QCOMPARE(lines[1], QByteArray("1,2027-01,479.64,79.64,400.00,0.00,79920.36\r"));
        QCOMPARE(lines[222], QByteArray("222,2045-06,89.50,89.05,0.45,0.00,0.00\r"));
        QCOMPARE(lines[223], QByteArray());

        // Nothing selected: every row; then the selected rows, by Ctrl+C in the table.
        const QString header = "No.\tDate\tPayment\tPrincipal\tInterest\tExtra\tBalance\n";
        QCOMPARE(s->copyText().count('\n'), 1 + 222 + 19);
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->table()->setFocus();
        s->table()->selectRow(0);
        QTest::keyClick(s->table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(s->table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 header + "1\t2027-01\t479.64\t79.64\t400.00\t0.00\t79920.36\n"
                          "2\t2027-02\t479.64\t80.04\t399.60\t0.00\t79840.32\n");

        // The user's decimal separator, for a spreadsheet in their language.
        world.regional.settings.decimalSeparator = ",";
        world.regional.settings.thousandsSeparator = ".";
        s->showWorksheet(w.window.worksheetValues(), world.regional.settings);
        s->table()->selectRow(12);
        QCOMPARE(s->copyText(), header + "\tTotal 2027\t5755,68\t982,40\t4773,28\t0,00\t79017,60\n");
    }

    void chartDrawsTheBalancesWhereTheFiguresPutThem()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        ScheduleChart* chart = s->chart();
        QVERIFY(!chart->accessibleName().isEmpty());
        const QString description = chart->accessibleDescription();
        for (const char* part : {"$80,000.00", "360 payments", "Dec 2056"})
            QVERIFY2(description.contains(part), qPrintable(description));
        QCOMPARE(chart->balanceTop(), Cents(8000000));

        const auto render = [&] {
            chart->resize(640, 300);
            QImage image(chart->size(), QImage::Format_RGB32);
            chart->render(&image);
            return image;
        };
        const auto at = [&](int month, double balance) {
            const QRectF plot = chart->balancePlot(QRectF(0, 0, 640, 300));
            return QPointF(plot.left() + plot.width() * month / 360, plot.bottom() - plot.height() * balance / 80000);
        };
        QImage image = render();
        QVERIFY(colourNear(image, at(0, 80000), ScheduleChart::kWithExtras, 2));
        QVERIFY(colourNear(image, at(90, 70975.86), ScheduleChart::kWithExtras, 2));
        QVERIFY(colourNear(image, at(180, 56839.12), ScheduleChart::kWithExtras, 2));
        QVERIFY(!colourNear(image, at(180, 56839.12 + 8000), ScheduleChart::kWithExtras, 3));
        QVERIFY(!colourNear(image, at(180, 56839.12 - 8000), ScheduleChart::kWithExtras, 3));

        // With the extras: their line below, the dashed one where it was.
        s->setExtras({10000, 13, 500000, 60});
        image = render();
        QVERIFY(colourNear(image, at(180, 21511.85), ScheduleChart::kWithExtras, 2));
        QVERIFY(!colourNear(image, at(180, 56839.12), ScheduleChart::kWithExtras, 3));
        QVERIFY(colourNear(image, at(180, 56839.12), ScheduleChart::kWithoutExtras, 5));
        QVERIFY(chart->accessibleDescription().contains("222 payments"));
    }

    void messagesForNoLoanAndAGrowingBalance()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        auto* message = s->findChild<QLabel*>("lblMessage");
        QVERIFY(message->isHidden());

        leaveWith(w, F::edtDownPayment, "100000");
        QCOMPARE(w.text(F::edtActualLoan), QString("0.00"));
        QCOMPARE(s->model()->rowCount(), 0);
        QVERIFY(!message->isHidden());
        QVERIFY2(message->text().startsWith("No schedule: the loan amount is $0.00."), qPrintable(message->text()));
        QImage image(200, 120, QImage::Format_RGB32);
        s->chart()->resize(200, 120);
        s->chart()->render(&image); // draws its note, nothing else

        // A payment that does not cover the interest (not reachable from the worksheet).
        WorksheetValues odd = w.window.worksheetValues();
        odd.ActualLoan = 80000;
        odd.MonthlyPI = 300;
        s->showWorksheet(odd, world.regional.settings);
        QCOMPARE(s->model()->rowCount(), 360 + 30);
        QCOMPARE(cell(s, 1, ScheduleModel::Balance), QString("$80,200.50"));
        QCOMPARE(cell(s, 388, ScheduleModel::Payment), QString("$180,751.62"));
        QVERIFY(!message->isHidden());
        QVERIFY2(message->text().contains("does not cover the interest"), qPrintable(message->text()));
        QVERIFY(message->text().contains("$180,751.62 in Dec 2056"));
    }

    // Every control a keyboard reaches tells a screen reader what it is.
    void everyControlHasAName()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->show();
        int named = 0;
        for (QWidget* widget : s->findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(s) || widget->focusProxy())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
            ++named;
        }
        QVERIFY(named >= 12); // first month, four extras, chart, table, toggle, five buttons
        // A money figure in the table reads as it is shown.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(s->table());
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->cellAt(0, ScheduleModel::Balance)->text(QAccessible::Name),
                 QString("$79,920.36"));
    }

    // A change of the regional settings reaches the open window.
    void followsTheRegionalSettings()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        world.regional.settings = {"EUR", 3, 8, ".", ","};
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(&w.window, &change);
        QCOMPARE(cell(s, 0, ScheduleModel::Balance), QString("79.920,36 EUR"));
    }

    void savesAPdfOfManyPages()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        const QString path = world.dir.filePath("schedule.pdf");
        QVERIFY(s->writePdf(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // 390 rows of the table after the summary and the picture.
        const qsizetype pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")
                                + pdf.count("/Type /Page>") + pdf.count("/Type /Page/");
        QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
        QVERIFY(!s->writePdf(world.dir.filePath("no such folder/schedule.pdf")));

        // Print... draws the same pages on the printer it is given.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(world.dir.filePath("printed.pdf"));
        QVERIFY(printSchedule(printer, "Amortization Schedule", {"summary"}, *s->chart(), *s->model()));
        QVERIFY(QFileInfo(world.dir.filePath("printed.pdf")).size() > 10000);
    }
};

QUORVEL_TEST_MAIN(TestScheduleWindow)
#include "tst_schedule_window.moc"
