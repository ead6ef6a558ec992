// The amortization schedule window through the main window that owns it.
// Expected figures: tests/ui/schedule_window_reference.py (Python decimal).
#include "QuorvelApplication.h"
#include "RegionalSettingsReader.h"
#include "ScheduleChart.h"
#include "ScheduleModel.h"
#include "ScheduleReport.h"
#include "SavedPathLabel.h"
#include "ScheduleWindow.h"
#include "AdjustableRatePanel.h"
#include "MonthText.h"
#include "WindowFixture.h"
#include "ChoicesToString.h"
#include "BookFixture.h"
#include "PdfText.h"
#include "CompareWindow.h"
#include "AdjustableRatePanel.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QScreen>
#include <QWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSplitter>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <functional>

using F = NumericFieldId;
using namespace std::chrono;

namespace {

// The dates in the expected figures count from here: payment 1 falls in Jan 2027 and payment 360
// in Dec 2056.
constexpr year_month kJanuary2027 = year(2027) / January;

// An FHA loan of 80,000 on a 100,000 home at 6 % over 30 years: 1.75 % of it, 1,400.00, financed.
const QByteArray kFhaAtEightyPercent = "[LastValues]\nSalesPrice=100000\nDownpayment=20000\nInterestRate=6\n"
                                       "term=30\n[GeneralValues]\nRun=1\n[Plan]\nProgram=FHA\n";

// Finds the schedule among the main window's child objects. Anything but exactly one gives null,
// so a second window opened by mistake fails the tests as a missing one does.
ScheduleWindow* scheduleOf(const TfrmMain& main)
{
    const auto windows = main.findChildren<ScheduleWindow*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// Opens the schedule of a shown main window through its File menu, with the
// first payment in January 2027.
ScheduleWindow* openSchedule(WindowUnderTest& w)
{
    w.window.toolAction("schedule")->trigger();
    ScheduleWindow* s = scheduleOf(w.window);
    if (s)
        s->setFirstMonth(kJanuary2027);
    return s;
}

// The text a user sees in a cell: the display role, with currency sign and separators. Subtotal
// lines count as rows here.
QString cell(const ScheduleWindow* s, int row, int column)
{
    return s->model()->index(row, column).data().toString();
}

// A sentence's words, without the marks that keep each amount whole in it.
QString withoutIsolates(QString text)
{
    // U+2068 opens an isolated run and U+2069 closes it. The text is taken by value, because
    // remove() changes it in place.
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

// The shown text of the label with this object name, ready to compare with plain text. The label
// has to exist, as the pointer is used at once.
QString sentence(const ScheduleWindow* s, const char* label)
{
    return withoutIsolates(s->findChild<QLabel*>(label)->text());
}

// A whole line of the table in the model's column order: number, date, payment, principal,
// interest, extra, balance.
QStringList row(const ScheduleWindow* s, int r)
{
    QStringList cells;
    for (int c = 0; c < ScheduleModel::ColumnCount; ++c)
        cells << cell(s, r, c);
    return cells;
}

// Replaces a field's content and leaves it by Tab. The leaving matters: the main window
// recalculates then, and a value merely typed does not reach the schedule. The main window must be
// able to take the focus.
void leaveWith(WindowUnderTest& w, F id, const QString& typed)
{
    w.field(id)->setFocus(Qt::TabFocusReason);
    w.field(id)->selectAll();
    QTest::keyClicks(w.field(id), typed);
    QTest::keyClick(w.field(id), Qt::Key_Tab);
}

// The worksheet's price, down payment and rate, typed in its fields.
void enterLoan(WindowUnderTest& w, const QString& price, const QString& down, const QString& rate)
{
    leaveWith(w, F::edtSalesPrice, price);
    leaveWith(w, F::edtDownPayment, down);
    leaveWith(w, F::edtInterestRate, rate);
}

// How far two colours are apart, channel by channel.
int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Whether a pixel of `color` lies within `radius` of `at`.
bool colourNear(const QImage& image, QPointF at, const QColor& color, int radius)
{
    // Searches a square of 2 x radius + 1 pixels a side, skipping points outside the image. A
    // distance under 60 still counts as the colour, since smoothed line edges are blended with the
    // background.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(qRound(at.x()) + dx, qRound(at.y()) + dy);
            if (image.rect().contains(p) && distance(image.pixelColor(p), color) < 60)
                return true;
        }
    return false;
}

// The default locale for one test.
struct DefaultLocale {
    // Goes back to the C locale at the end, not to whichever was set before. Declare it ahead of
    // the windows in a test, so that they are destroyed first and live under one locale
    // throughout.
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

// Answers the next modal window with `answer` once it is up; what it was is kept in `seen`.
void answerNextModal(QObject* context, QString* seen, std::function<void(QWidget*)> answer)
{
    // Call this before the click that opens the dialog: a modal dialog blocks the caller in its
    // own event loop, and the timer fires inside that loop. The lambda copies the pointer `seen`,
    // so the string must live until then. With `context` destroyed the timer is dropped; with no
    // modal window up nothing happens and `seen` stays as it was.
    QTimer::singleShot(200, context, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        *seen = modal->metaObject()->className();
        // A message box adds its text to the class name, giving for example "QMessageBox: No
        // schedule: ...", so a test can tell both from one string.
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *seen += ": " + box->text();
        // Last, because the answer usually closes the window whose class and text were just read.
        answer(modal);
    });
}

// The cells of a flat OpenDocument spreadsheet's first sheet, row by row: each
// as its value type ("float", "date", "string" ...) and its value.
QList<QList<QPair<QString, QString>>> spreadsheetCells(const QString& path)
{
    // A file that cannot be opened gives an empty list, which the caller sees as too few rows.
    QList<QList<QPair<QString, QString>>> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader xml(&file);
    int tables = 0;
    // Reading stops when a second table starts, so the cells of one sheet are returned.
    while (!xml.atEnd() && tables < 2) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("table"))
            ++tables;
        else if (xml.name() == QLatin1String("table-row"))
            rows.append(QList<QPair<QString, QString>>());
        else if (xml.name() == QLatin1String("table-cell") && !rows.isEmpty()) {
            // Element names are compared without their prefix, but attributes are looked up with
            // it, as they are written in the file.
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value("office:value-type").toString();
            if (type.isEmpty())
                continue; // an empty cell
            // Numbers keep their exact value in an attribute, and dates have one of their own. For
            // a string the text inside the element is read, which moves the reader on to the end
            // of the cell.
            QString value = a.value("office:value").toString();
            if (type == "date")
                value = a.value("office:date-value").toString();
            else if (type == "string")
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            rows.last().append({type, value});
        }
    }
    return rows;
}

// Every digit in the digits 0-9.
bool latinDigitsOnly(const QString& text)
{
    // Digits of other scripts have code points above '9', so a digit up to '9' is one of 0-9. The
    // check goes by 16-bit units; digits beyond them are tested by code point in the test of the
    // day text.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit() || c.unicode() <= '9'; });
}

} // namespace

class TestScheduleWindow : public QObject {
    Q_OBJECT
private slots:
    // Each column but the last fits every text it holds, the subtotals' bold
    // included, and (where the font's digits are all alike) is no wider than
    // the widest: worked out from the few texts that can be widest, checked
    // here against every cell.
    void columnsFitTheirWidestText_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("extra"); // typed into the extra with each payment, if any
        QTest::newRow("the worksheet") << QByteArray() << "";
        QTest::newRow("50 years, weekly") << QByteArray("[Schedule]\nYears=50\nFrequency=weekly\n") << "";
        QTest::newRow("twice a month, yearly view")
            << QByteArray("[Schedule]\nFrequency=twice-monthly\nView=yearly\n") << "";
        QTest::newRow("a loan of 999,999,999, an extra")
            << QByteArray("[LastValues]\nSalesPrice=999999999\nDownpayment=0\n[Schedule]\nFrequency=biweekly\n")
            << "123456.78";
        QTest::newRow("the balance growing")
            << QByteArray("[LastValues]\nSalesPrice=100000\nDownpayment=0\nInterestRate=20\n[Schedule]\nYears=10\n") << "";
    }
    void columnsFitTheirWidestText()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, extra);
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n" + settings);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        if (!extra.isEmpty())
            s->setExtras({Money(qRound64(extra.toDouble() * 100)), 1, Money(), 0});
        QVERIFY(s->model()->rowCount() > 0);
        QFont boldFont = s->table()->font();
        boldFont.setBold(true);
        const QFontMetrics bold(boldFont);
        bool digitsAlike = true;
        for (char d = '1'; d <= '9'; ++d)
            digitsAlike = digitsAlike && bold.horizontalAdvance(QChar(d)) == bold.horizontalAdvance(QChar('0'));
        QHeaderView* header = s->table()->horizontalHeader();
        for (int c = 0; c + 1 < ScheduleModel::ColumnCount; ++c) {
            int needed = header->sectionSizeHint(c);
            for (int r = 0; r < s->model()->rowCount(); ++r)
                needed = std::max(needed, bold.horizontalAdvance(cell(s, r, c)) + 16);
            QVERIFY2(header->sectionSize(c) >= needed, qPrintable(QString("column %1: %2 < %3").arg(c).arg(header->sectionSize(c)).arg(needed)));
            if (digitsAlike)
                QCOMPARE(header->sectionSize(c), needed);
        }
    }

    // A payment day in every locale QLocale knows: digits 0-9 (of any script,
    // those beyond 16 bits too) and no bidi marks, so that it reads in its own order in a left-to-right cell. (An
    // Egyptian short date, d/M/yyyy with right-to-left marks, was drawn as
    // "152027/1/".)
    void dayTextReadsInItsOwnOrderEverywhere()
    {
        // A 15th cannot be taken for a month, so a swapped order of day and month would show.
        const std::chrono::year_month_day day = std::chrono::year(2027) / 1 / 15;
        QCOMPARE(dayText(day, QLocale("ar_EG")), QString("15/1/2027"));
        QCOMPARE(dayText(day, QLocale("en_US")), QString("1/15/2027"));
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const QString text = dayText(day, locale);
            // Goes by whole code points, since a digit beyond 16 bits would otherwise appear as
            // two surrogates, neither of which is a digit.
            for (const uint c : text.toUcs4())
                QVERIFY2(QChar::category(c) != QChar::Other_Format && (!QChar::isDigit(c) || (c >= u'0' && c <= u'9')),
                         qPrintable(locale.name() + ": " + text));
            // The year must have four digits even where the locale's short date has two. The month
            // is not looked for.
            QVERIFY2(text.contains("2027") && text.contains("15"), qPrintable(locale.name() + ": " + text));
        }
    }

    void showsTheLastCalculationAndFollowsEveryRecalculation()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        // 360 payments and one subtotal line for each of the 30 calendar years.
        QCOMPARE(s->model()->rowCount(), 360 + 30);
        // The first month's interest is 80,000.00 x 6 % / 12 = 400.00; the rest of 479.64 is
        // principal, 79.64, leaving 79,920.36.
        QCOMPARE(row(s, 0), (QStringList{"1", "Jan 2027", "$479.64", "$79.64", "$400.00", "$0.00", "$79,920.36"}));
        // The line after the twelve payments of 2027. It has no number, sums the amounts and
        // carries the balance after December: 80,000.00 less 982.40.
        QCOMPARE(row(s, 12), (QStringList{"", "Total 2027", "$5,755.68", "$982.40", "$4,773.28", "$0.00", "$79,017.60"}));
        QVERIFY(s->model()->isSubtotal(12));
        // Payment 360 is row 388: 359 payments and 29 subtotals come before it. It is 0.26 more
        // than the others, because it takes the balance that rounding to the cent left over:
        // 477.51 + 2.39.
        QCOMPARE(row(s, 388), (QStringList{"360", "Dec 2056", "$479.90", "$477.51", "$2.39", "$0.00", "$0.00"}));
        QCOMPARE(sentence(s, "lblTotals"),
                 QString("Totals: payments $172,670.66, principal $80,000.00, interest $92,670.66, extra $0.00."));
        // The two interest totals differ and the sentence has to explain why. The unrounded
        // payment gives 479.640420 x 360 - 80,000 = 92,670.55, while the schedule, paid in whole
        // cents, adds up to 92,670.66, which is 0.11 more.
        const QString reconcile = sentence(s, "lblReconcile");
        for (const char* part : {"$92,670.55", "479.640420", "by 360", "$479.64", "$479.90", "$92,670.66", "$0.11 more"})
            QVERIFY2(reconcile.contains(part), qPrintable(reconcile));
        QCOMPARE(sentence(s, "lblPayoff"), QString("Paid off in Dec 2056 (payment 360)"));

        // At 5 % the first interest is 80,000.00 x 5 % / 12 = 333.33. The window is open and must
        // follow without being asked.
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
        // No subtotals in this view. The payment numbers are joined by an en dash, and 12 x 429.46
        // = 5,153.52.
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
            QCOMPARE(sentence(s, "lblSavings"),
                     QString("With the extra payments: interest saved $40,680.72, 11 years 6 months saved, paid off in "
                             "Jun 2045 instead of Dec 2056."));
            QCOMPARE(sentence(s, "lblTotals"),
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
        QCOMPARE(s->extras(), (ExtraPayments{Money(10000), 13, Money(500000), 60}));
        QCOMPARE(s->schedule().rows.size(), std::size_t(222));
    }

    void monthsBeyondAShorterTermAreKept()
    {
        WindowWorld world;
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            ScheduleWindow* s = openSchedule(w);
            // Both payment numbers lie beyond the 180 payments of the 15-year term chosen next.
            // They must not be cut down to it.
            s->setExtras({Money(10000), 250, Money(500000), 300});
            QCOMPARE(s->schedule().rows.size(), std::size_t(326));
            QTest::mouseClick(w.window.termButton(TermButtonId::rb15), Qt::LeftButton);
            QCOMPARE(s->schedule().rows.size(), std::size_t(180));
            // With 180 payments neither extra is reached, but the choice stays as it was entered,
            // so returning to 30 years gives the same 326 payments as before.
            QCOMPARE(s->extras(), (ExtraPayments{Money(10000), 250, Money(500000), 300}));
            QTest::mouseClick(w.window.termButton(TermButtonId::rb30), Qt::LeftButton);
            QCOMPARE(s->extras(), (ExtraPayments{Money(10000), 250, Money(500000), 300}));
            QCOMPARE(s->schedule().rows.size(), std::size_t(326));
            QCOMPARE(s->schedule().rows.back().payment, Cents(48606));
            // Closed under the shorter term on purpose: the file then holds payment numbers that
            // its own term does not reach.
            QTest::mouseClick(w.window.termButton(TermButtonId::rb15), Qt::LeftButton);
            w.window.close();
        }
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("ExtraFrom=250") && saved.contains("LumpMonth=300"), saved);
        // Read back under the 15-year term they were saved with.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        // Reading must not limit the numbers to the term either, or a restart would lose what
        // switching the term keeps.
        QCOMPARE(openSchedule(again)->extras(), (ExtraPayments{Money(10000), 250, Money(500000), 300}));
    }

    void everyCentShownAtTheLargestFigures()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        // The largest price and rate the fields can take, with nothing paid down.
        leaveWith(w, F::edtSalesPrice, "999999999.99");
        leaveWith(w, F::edtDownPayment, "0");
        leaveWith(w, F::edtInterestRate, "999.9999");
        ScheduleWindow* s = openSchedule(w);
        QCOMPARE(sentence(s, "lblScheduleSummary"),
                 QString("Loan $999,999,999.99 at 999.9999 % for 30 years: 360 monthly payments of $833,333,249.99."));
        // The payment equals the month's interest to the cent, so no principal is paid and the
        // balance stays at the full loan.
        QCOMPARE(row(s, 0), (QStringList{"1", "Jan 2027", "$833,333,249.99", "$0.00", "$833,333,249.99", "$0.00",
                                         "$999,999,999.99"}));
        // Since nothing was repaid before, the last payment carries the whole loan besides its
        // interest: 999,999,999.99 + 833,333,249.99 = 1,833,333,249.98.
        QCOMPARE(row(s, 388), (QStringList{"360", "Dec 2056", "$1,833,333,249.98", "$999,999,999.99",
                                           "$833,333,249.99", "$0.00", "$0.00"}));
        // 360 x 833,333,249.99 = 299,999,969,996.40 of interest. Every digit is shown, where the
        // main page turns to an exponent.
        QCOMPARE(sentence(s, "lblTotals"),
                 QString("Totals: payments $300,999,969,996.39, principal $999,999,999.99, interest "
                         "$299,999,969,996.40, extra $0.00."));
        // The main page's figure quoted as the main page shows it.
        QVERIFY(w.summary(SummaryLabelId::lblSummary2).startsWith("2.9899997E11 in interest"));
        const QString reconcile = sentence(s, "lblReconcile");
        QVERIFY2(reconcile.startsWith("The main page's summary gives 2.9899997E11 in interest"), qPrintable(reconcile));
    }

    void fitsALaptopScreenWithItsFrame_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("rateKind"); // the rate box's row
        QTest::addColumn<QByteArray>("kept"); // a [Schedule] value kept from an earlier run, named in the first line
        for (const char* locale : {"en_US", "ar_EG"}) {
            QTest::addRow("%s, fixed rate", locale) << locale << 0 << QByteArray();
            QTest::addRow("%s, adjustable rate", locale) << locale << 1 << QByteArray();
            QTest::addRow("%s, adjustable rate, kept term", locale) << locale << 1 << QByteArray("Years=25\n");
            QTest::addRow("%s, fixed rate, every choice kept", locale)
                << locale << 0 << QByteArray("Years=25\nFrequency=biweekly-accelerated\nLump=25000.00\nLumpMonth=120\n");
        }
    }
    // A buyer's schedule with an extra payment (its yearly sentence beside it),
    // in a currency written before the amount and one after it. On a real X
    // server (with-xvfb.sh, 1366x768) the window opens where the program places
    // it, in its window manager's frame, and takes its rate kind there, as a
    // user chooses it.
    void fitsALaptopScreenWithItsFrame()
    {
        QFETCH(QString, locale);
        QFETCH(int, rateKind);
        QFETCH(QByteArray, kept);
        const DefaultLocale dates(locale);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        world.writeSettings("[GeneralValues]\nRun=1\n[LastValues]\nSalesPrice=350000\nDownPayment=70000\n"
                            "InterestRate=6.5\nTerm=30\nAnnualTaxes=4200\nAnnualInsurance=1500\n"
                            "[Schedule]\nExtraMonthly=100.00\nExtraFrom=1\n" + kept);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->show();
        const bool framed = QGuiApplication::platformName() == "xcb";
        if (framed) // the frame the window manager draws, once it is there
            QTRY_VERIFY(!s->windowHandle()->frameMargins().isNull());
        s->adjustablePanel()->rateKind()->setCurrentIndex(rateKind);
        QVERIFY(rateKind == 0 || s->rateChart());
        QVERIFY(!s->findChild<QLabel*>("lblExtraYearly")->text().isEmpty());
        QCOMPARE(s->followButton()->isVisible(), !kept.isEmpty());
        // A laptop's screen with a panel at its bottom, or the X server's.
        const QRect laptop = framed ? s->screen()->availableGeometry() : QRect(0, 0, 1366, 768 - 40);
        if (!framed)
            s->placeWithin(QRect(355, 150, 657, 422), laptop);
        const auto frameText = [s] {
            const QRect frame = s->frameGeometry();
            return QString("%1,%2 %3x%4 (least %5x%6)").arg(frame.x()).arg(frame.y()).arg(frame.width())
                .arg(frame.height()).arg(s->minimumSizeHint().width()).arg(s->minimumSizeHint().height());
        };
        // An adjustable rate's terms as they show first (the index held), then
        // with the typed indexes' field under the path's widest caption.
        for (const int path : rateKind == 0 ? QList<int>{0} : QList<int>{0, 4}) {
            s->findChild<QComboBox*>("cboArmPath")->setCurrentIndex(path);
            // Title bar and every button on the screen.
            QTRY_VERIFY2(laptop.contains(s->frameGeometry()) && s->frameGeometry().top() < s->geometry().top(),
                         qPrintable(frameText()));
            // Every field whole within the window.
            for (QWidget* field : s->findChildren<QWidget*>()) {
                if (!field->isVisibleTo(s)
                    || !(qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)
                         || qobject_cast<QAbstractButton*>(field) || qobject_cast<QLineEdit*>(field)))
                    continue;
                const QRect at(field->mapTo(s, QPoint()), field->size());
                const int least = std::min(field->minimumSizeHint().width(), field->maximumWidth());
                QVERIFY2(s->rect().contains(at) && field->width() >= least,
                         qPrintable(QString("%1 at %2,%3 %4x%5, at least %6 wide, in %7x%8").arg(field->objectName())
                                        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(least)
                                        .arg(s->width()).arg(s->height())));
            }
        }
        // At its least size, in openbox's frame (on X the window manager's own),
        // the window fits a laptop's screen above a 40 px panel.
        const QSize least = s->minimumSizeHint().grownBy(framed ? s->windowHandle()->frameMargins()
                                                                : QMargins(1, 20, 1, 5));
        QVERIFY2(least.width() <= 1366 && least.height() <= 768 - 40,
                 qPrintable(QString("%1x%2 with its frame").arg(least.width()).arg(least.height())));
        // At the window's least height the table still shows a useful number of rows.
        s->resize(s->width(), s->minimumSizeHint().height());
        QTRY_COMPARE(s->height(), s->minimumSizeHint().height());
        const int rows = s->table()->viewport()->height() / s->table()->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 5, qPrintable(QString("%1 rows at %2 px").arg(rows).arg(s->height())));
    }

    // A schedule of the worksheet's example values (its defaults) says so in
    // its first line and asks for the buyer's own; the buyer's own values, typed
    // or saved, are never called examples (a term typed here is the window's own). The taxes and insurance count where
    // the whole monthly cost (with the plan's dues) is shown.
    void namesTheWorksheetsExamples_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("exampleLoan");
        QTest::addColumn<bool>("exampleCosts");
        const QByteArray typed = "[LastValues]\nSalesPrice=300000\nDownpayment=30000\nInterestRate=6.5\nterm=30\n"
                                 "AnnualTaxes=3600\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n";
        const QByteArray typedLoan = "[LastValues]\nSalesPrice=300000\nDownpayment=30000\nInterestRate=6.5\nterm=30\n"
                                     "[GeneralValues]\nRun=1\n";
        QTest::newRow("no file: the examples") << QByteArray() << true << false;
        QTest::newRow("examples and dues") << QByteArray("[GeneralValues]\nRun=1\n[Plan]\nHOA=75.00\n") << true << true;
        QTest::newRow("typed") << typed + "[Plan]\nHOA=75.00\n" << false << false;
        QTest::newRow("typed loan, example taxes") << typedLoan + "[Plan]\nHOA=75.00\n" << false << true;
        QTest::newRow("typed loan, example taxes, no cost shown") << typedLoan << false << false;
    }
    void namesTheWorksheetsExamples()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, exampleLoan);
        QFETCH(bool, exampleCosts);
        WindowWorld world;
        if (!file.isEmpty())
            world.writeSettings(file);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        s->show();
        const QString loan = "The price, down payment and rate are the worksheet's examples ($100,000.00 with "
                             "$20,000.00 down at 6.0000 %): enter your own on the worksheet.";
        const QString costs = "The taxes and insurance are the worksheet's examples ($500.00 a year each): enter your "
                              "own on the worksheet.";
        QStringList expected;
        if (exampleLoan)
            expected << loan;
        if (exampleCosts)
            expected << costs;
        QCOMPARE(withoutIsolates(s->followLabel()->text()), expected.join(' '));
        QCOMPARE(s->followLabel()->isVisible(), !expected.isEmpty());
        QVERIFY(!s->followButton()->isVisible()); // nothing of the window's own to give up
        // The buyer's own price on the worksheet: the loan is no longer the example.
        leaveWith(w, F::edtSalesPrice, "250000");
        QVERIFY(!withoutIsolates(s->followLabel()->text()).contains(loan));
        // A term typed in this run is given up by Follow the worksheet too: the
        // button at its own size at the end of the first line, with the line's
        // words before it or none.
        auto* years = s->findChild<QSpinBox*>("edtYears");
        years->setFocus();
        QTest::keyClick(years, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(years, "25");
        QTest::keyClick(years, Qt::Key_Tab);
        QVERIFY2(sentence(s, "lblScheduleSummary").contains("for 25 years: 300 monthly payments"),
                 qPrintable(sentence(s, "lblScheduleSummary")));
        QPushButton* follow = s->followButton();
        QVERIFY(follow->isVisible());
        QTRY_COMPARE(follow->width(), follow->sizeHint().width());
        const QWidget* summary = s->findChild<QLabel*>("lblScheduleSummary");
        QCOMPARE(follow->mapTo(s, QPoint(follow->width(), 0)).x(), summary->mapTo(s, QPoint(summary->width(), 0)).x());
    }

    void savedFilesGetTheirSuffix_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("Export CSV") << "btnExportCsv" << "mine.csv";
        QTest::newRow("Save as PDF") << "btnSavePdf" << "mine.pdf";
        QTest::newRow("Export Spreadsheet") << "btnExportSpreadsheet" << "mine.xlsx";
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

    // The save dialog opens in the folder the last file went to, in any
    // window, while the program runs; the window says where the file went.
    void saveDialogOpensWhereTheLastFileWent()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        const QString folder = QDir(world.dir.filePath("reports")).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        // Answers the next save dialog with `name` in `folder`, noting the folder it opened in.
        const auto save = [&](QWidget* window, const char* button, const QString& name) {
            QString opened;
            QTimer::singleShot(200, window, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                opened = dialog->directory().absolutePath();
                if (name.isEmpty())
                    return static_cast<QDialog*>(dialog)->reject();
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QDir(folder).filePath(name));
                static_cast<QDialog*>(dialog)->accept();
            });
            QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
            return opened;
        };
        QVERIFY(!save(s, "btnExportCsv", "first.csv").isEmpty());
        QVERIFY(QFile::exists(QDir(folder).filePath("first.csv")));
        auto* saved = s->findChild<SavedPathLabel*>("lblSaved");
        QVERIFY(saved);
        QCOMPARE(saved->sentence(), "Saved to " + QDir(folder).filePath("first.csv"));
        QVERIFY(saved->isVisible());
        QCOMPARE(save(s, "btnExportSpreadsheet", "second.xlsx"), folder);
        QCOMPARE(saved->sentence(), "Saved to " + QDir(folder).filePath("second.xlsx"));
        // Another window opens there too.
        w.window.findChild<QAction*>("actCompare")->trigger();
        auto* compare = w.window.findChild<CompareWindow*>();
        QVERIFY(compare);
        QVERIFY2(compare->hasReport(), qPrintable(compare->whyNoReport()));
        QCOMPARE(save(compare, "btnSavePdf", "third.pdf"), folder);
        QVERIFY(QFile::exists(QDir(folder).filePath("third.pdf")));
        // Once the folder is gone, the home folder.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(save(s, "btnExportCsv", QString()), QDir::homePath());
    }

    void chartLabelsFitLeftOfThePlot()
    {
        // Each year pays more than the loan: the yearly pane's label, $10,999,998,999.87, is the wider one.
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        // The last year pays eleven times 833,333,249.99 and then 1,833,333,249.98, which is
        // 10,999,998,999.87 and more than the loan itself.
        leaveWith(w, F::edtSalesPrice, "999999999.99");
        leaveWith(w, F::edtDownPayment, "0");
        leaveWith(w, F::edtInterestRate, "999.9999");
        ScheduleWindow* s = openSchedule(w);
        // Labels are clipped to the room left of the plot (11-pixel font): both must fit.
        QFont font;
        font.setPixelSize(11);
        // The plot's left edge is the width the labels have. Taken at 640 x 300, the size at which
        // the other chart tests draw.
        const qreal room = s->chart()->balancePlot(QRectF(0, 0, 640, 300)).left();
        for (const char* label : {"$999,999,999.99", "$10,999,998,999.87"})
            QVERIFY2(QFontMetricsF(font).horizontalAdvance(label) < room, label);
    }

    // Paid every two weeks, weekly or twice a month, compounded as chosen: the
    // window's CSV is the command line's and the independent reference's.
    void otherFrequenciesEqualTheCommandLine_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("compounding");
        QTest::addColumn<QString>("frequencyName");
        QTest::addColumn<QString>("compoundingName");
        QTest::newRow("every two weeks, accelerated, semi-annually") << 3 << 1 << "biweekly-accelerated"
                                                                      << "semi-annual";
        QTest::newRow("weekly, monthly") << 4 << 2 << "weekly" << "monthly";
        QTest::newRow("twice a month, with each payment") << 1 << 0 << "twice-monthly" << "payment";
        QTest::newRow("monthly, semi-annually") << 0 << 1 << "monthly" << "semi-annual";
    }
    void otherFrequenciesEqualTheCommandLine()
    {
        QFETCH(int, frequency);
        QFETCH(int, compounding);
        QFETCH(QString, frequencyName);
        QFETCH(QString, compoundingName);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, "500000");
        leaveWith(w, F::edtDownPayment, "100000");
        leaveWith(w, F::edtInterestRate, "5");
        ScheduleWindow* s = openSchedule(w);
        s->findChild<QSpinBox*>("edtYears")->setValue(25);
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(frequency);
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(compounding);
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 1, 6));
        const QString path = world.dir.filePath("schedule.csv");
        QString error;
        QVERIFY2(s->writeCsv(path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();

        // Monthly payments too fall on the first payment's day of each month.
        const QString start = "2027-01-06";
        const QStringList options{"--start", start, "--frequency", frequencyName, "--compounding", compoundingName};
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUORVEL_COMMON_APPDATA", world.dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        cli.setProcessEnvironment(env);
        cli.start(QUORVEL_PROGRAM, QStringList{"--schedule", "--loan", "400000", "--rate", "5", "--years", "25"}
                                       + options);
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(csv, cli.readAllStandardOutput());
        // The window's book is the job's.
        const QString windowBook = world.dir.filePath("window.xlsx"), jobBook = world.dir.filePath("job.xlsx");
        QVERIFY2(s->writeSpreadsheet(windowBook, &error), qPrintable(error));
        // The window's book takes the balance at renewal it shows (its term of 5 years) with the rows.
        QVERIFY(writeJobBook(world.dir.path(),
                             QStringList{"--schedule", "--loan", "400000", "--rate", "5", "--years", "25",
                                         "--renewal", "5"} + options,
                             jobBook));
        QCOMPARE(differingParts(windowBook, jobBook), QString());
        // The printout names the loan: the home, the down payment and the first payment.
        const QString pdf = world.dir.filePath("schedule.pdf");
        QVERIFY2(s->writePdf(pdf, &error), qPrintable(error));
        const QString printed = withoutIsolates(pdfFirstPageText(pdf));
        const QString first = frequency == 1 ? "Jan 15, 2027" : "Jan 6, 2027";
        QVERIFY2(printed.contains("The loan on a home of $500,000.00 with $100,000.00 down, as the worksheet has them; "
                                  "first payment " + first + "."),
                 qPrintable(printed.left(300)));

        QProcess reference;
        reference.start("python3", QStringList{SCHEDULE_REFERENCE, "csv", "400000", "5", "25"} + options);
        QVERIFY(reference.waitForFinished(60000));
        QCOMPARE(csv, reference.readAllStandardOutput());
        if (frequency == 0)
            QVERIFY2(sentence(s, "lblPayoff").startsWith("Paid off on Dec 6, 2051 (payment 300)"),
                     qPrintable(sentence(s, "lblPayoff")));
    }

    // The balance at renewal, on screen and in print, goes into the window's
    // book; its CSV keeps its columns. Expected figures from
    // tests/arithmetic/schedule_reference.py (as tst_schedule_renewal): 500,000
    // at 4.79 % compounded semi-annually over 25 years from February 2027,
    // after 5 years: payment 60 in January 2032, interest 111,975.73,
    // principal 58,936.67, balance 441,063.33.
    void renewalInTheBook()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, "600000");
        leaveWith(w, F::edtDownPayment, "100000");
        leaveWith(w, F::edtInterestRate, "4.79");
        ScheduleWindow* s = openSchedule(w);
        s->findChild<QSpinBox*>("edtYears")->setValue(25);
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(1); // semi-annually
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 2, 1));
        s->findChild<QSpinBox*>("edtRenewal")->setValue(5);
        const Book book = s->book();
        const auto input = [&](const std::string& caption) {
            for (const BookRow& row : book.inputs)
                if (row.size() == 2 && row[0] == BookCell::of(caption))
                    return row[1];
            return BookCell{};
        };
        QCOMPARE(input("Renewal after (years)"), BookCell::count(5));
        QCOMPARE(input("Payments made by the renewal"), BookCell::count(60));
        QCOMPARE(input("Last payment before the renewal"), BookCell::month(std::chrono::year(2032) / 1 / 1));
        QCOMPARE(input("Interest paid by the renewal"), BookCell::of(Money(11'197'573)));
        QCOMPARE(input("Principal paid by the renewal"), BookCell::of(Money(5'893'667)));
        QCOMPARE(input("Balance at the renewal"), BookCell::of(Money(44'106'333)));
        QCOMPARE(book.rows.size(), std::size_t(300)); // the rows stay below
        const QString path = world.dir.filePath("schedule.csv");
        QString error;
        QVERIFY2(s->writeCsv(path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readLine(), QByteArray("Month,Date,Payment,Principal,Interest,Extra,Balance\r\n"));
    }

    // The worked example: a Canadian fixed-rate loan paid every two weeks,
    // accelerated, against paying it monthly.
    void everyTwoWeeksAgainstMonthly()
    {
        DefaultLocale language("en_US"); // dates in the table: M/d/yyyy
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, "500000");
        leaveWith(w, F::edtDownPayment, "100000");
        leaveWith(w, F::edtInterestRate, "5");
        ScheduleWindow* s = openSchedule(w);
        s->findChild<QSpinBox*>("edtYears")->setValue(25);
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(1);
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(3);
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2026, 12, 31)); // the user's choice, then
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 1, 1));
        QCOMPARE(sentence(s, "lblCompare"),
                 QString("Every two weeks, accelerated: 559 payments of $1,163.21; paid off in May 2048, 3 years 7 "
                         "months sooner than paying monthly, with $48,348.86 less interest."));
        QCOMPARE(sentence(s, "lblPayoff"), QString("Paid off on May 22, 2048 (payment 559)"));
        QCOMPARE(s->schedule().totals.interest, Cents(24957712));
        QCOMPARE(cell(s, 0, ScheduleModel::Date), QString("1/1/2027"));
        QVERIFY(sentence(s, "lblReconcile").isEmpty()); // the main page works out monthly payments only

        // Paid off a day sooner: the button fills in 0.51 with each payment.
        s->findChild<QDateEdit*>("edtPayOffBy")->setDate(QDate(2048, 5, 21));
        s->findChild<QPushButton*>("btnPayOff")->click();
        QCOMPARE(s->extras().monthly, Cents(51));
        QCOMPARE(s->findChild<QDoubleSpinBox*>("edtExtraMonthly")->value(), 0.51);
        // What the button changed is what a screen reader hears on it.
        const QString told = QAccessible::queryAccessibleInterface(s->findChild<QPushButton*>("btnPayOff"))
                                 ->text(QAccessible::Description);
        for (const char* answer : {"lblPayoff", "lblCompare", "lblSavings"})
            QVERIFY2(told.contains(sentence(s, answer)), qPrintable(told));
        QVERIFY(told.startsWith("Extra with each payment: $0.51"));
        // A day is paid on, a month in.
        QVERIFY2(sentence(s, "lblSavings").endsWith(", 1 payment saved, paid off on May 8, 2048 instead of May 22, 2048."),
                 qPrintable(sentence(s, "lblSavings")));
        QVERIFY(paymentDate(PaymentFrequency::EveryTwoWeeksAccelerated, year(2027) / 1 / 1,
                            s->schedule().rows.back().month)
                <= year(2048) / 5 / 21);
        w.window.close();

        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("Years=25") && saved.contains("Frequency=biweekly-accelerated")
                     && saved.contains("Compounding=semi-annual") && saved.contains("FirstPayment=2027-01-01")
                     && !saved.contains("View="),
                 saved);
        WindowUnderTest again(world);
        QVERIFY(again.show());
        again.window.toolAction("schedule")->trigger();
        ScheduleWindow* back = scheduleOf(again.window);
        QCOMPARE(back->options().frequency, PaymentFrequency::EveryTwoWeeksAccelerated);
        QCOMPARE(back->options().years, 25);
        QVERIFY(sentence(back, "lblCompare").startsWith("Every two weeks, accelerated: 559 payments of $1,163.21;"));
    }

    // Every two weeks in the US, through a servicer's plan on the monthly note:
    // the window's CSV is the command line's and the reference's, and each
    // sentence says which accrual its figures are.
    // The extra is an amount with each payment: its field says what it comes
    // to a year, and paid more often the two effects are told apart.
    void extraPerYearAndFrequency()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->findChild<QDoubleSpinBox*>("edtExtraMonthly")->setValue(200);
        QCOMPARE(sentence(s, "lblExtraYearly"), QString("that is $2,400.00 a year (12 payments)"));
        QVERIFY(sentence(s, "lblSavings").startsWith("With the extra payments: interest saved "));
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(2); // every two weeks
        QCOMPARE(s->extras().monthly, Cents(20000)); // as typed, with each payment
        QCOMPARE(s->findChild<QDoubleSpinBox*>("edtExtraMonthly")->value(), 200.0);
        QCOMPARE(sentence(s, "lblExtraYearly"), QString("that is $5,200.00 a year (26 payments)"));
        QVERIFY2(sentence(s, "lblSavings").startsWith("On top of paying every two weeks, the extra payments: "
                                                      "interest saved "),
                 qPrintable(sentence(s, "lblSavings")));
        QVERIFY2(sentence(s, "lblCompare").endsWith(" less interest, before any extra payment."),
                 qPrintable(sentence(s, "lblCompare")));
        s->findChild<QDoubleSpinBox*>("edtExtraMonthly")->setValue(0);
        QVERIFY(sentence(s, "lblExtraYearly").isEmpty());
        QVERIFY(sentence(s, "lblCompare").endsWith(" less interest."));
    }

    void everyTwoWeeksAppliedMonthly()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        enterLoan(w, "300000", "0", "6.5");
        ScheduleWindow* s = openSchedule(w);
        auto* applied = s->findChild<QComboBox*>("cboApplied");
        QVERIFY(applied && !applied->isEnabled()); // monthly: nothing to choose
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(3);
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 1, 4));
        QVERIFY(applied->isEnabled());
        QVERIFY2(sentence(s, "lblCompare").startsWith("Every two weeks, accelerated, interest with each payment: 628 "
                                                      "payments of $948.10;")
                     && sentence(s, "lblCompare").endsWith("with $88,123.26 less interest."),
                 qPrintable(sentence(s, "lblCompare")));
        applied->setCurrentIndex(1);
        QVERIFY2(sentence(s, "lblCompare").startsWith("Every two weeks, accelerated, applied monthly: 627 payments of "
                                                      "$948.10;")
                     && sentence(s, "lblCompare").endsWith("with $89,083.97 less interest."),
                 qPrintable(sentence(s, "lblCompare")));
        QVERIFY2(sentence(s, "lblScheduleSummary").contains("held until $1,896.20, a full monthly payment, is in hand"),
                 qPrintable(sentence(s, "lblScheduleSummary")));
        // The table shows what is held: the first payment waits for the second.
        QCOMPARE(s->model()->columnCount(), ScheduleModel::ColumnCount + 1);
        QCOMPARE(s->model()->headerData(ScheduleModel::Held, Qt::Horizontal).toString(), QString("Held"));
        QCOMPARE(row(s, 0) << cell(s, 0, ScheduleModel::Held),
                 (QStringList{"1", "4 Jan 2027", "$948.10", "$0.00", "$0.00", "$0.00", "$300,000.00", "$948.10"}));
        QCOMPARE(row(s, 1) << cell(s, 1, ScheduleModel::Held),
                 (QStringList{"2", "18 Jan 2027", "$948.10", "$271.20", "$1,625.00", "$0.00", "$299,728.80", "$0.00"}));
        QVERIFY2(s->copyText().startsWith("No.\tDate\tPayment\tPrincipal\tInterest\tExtra\tBalance\tHeld\n"
                                          "1\t2027-01-04\t948.10\t0.00\t0.00\t0.00\t300000.00\t948.10\n"),
                 qPrintable(s->copyText().left(200)));
        s->findChild<QCheckBox*>("chkYearly")->setChecked(true); // the years' sums: no Held column
        QCOMPARE(s->model()->columnCount(), int(ScheduleModel::ColumnCount));
        s->findChild<QCheckBox*>("chkYearly")->setChecked(false);
        // The month each payment arrives in counts: a later first day moves the figures too.
        const QString path = world.dir.filePath("held.csv");
        for (const QDate first : {QDate(2027, 1, 4), QDate(2027, 1, 31)}) {
            s->findChild<QDateEdit*>("edtFirstPayment")->setDate(first);
            QString error;
            QVERIFY2(s->writeCsv(path, &error), qPrintable(error));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray csv = file.readAll();
            const QStringList options{"--start", first.toString(Qt::ISODate), "--frequency", "biweekly-accelerated",
                                      "--applied", "monthly"};
            QProcess reference;
            reference.start("python3", QStringList{SCHEDULE_REFERENCE, "csv", "300000", "6.5", "30"} + options);
            QVERIFY(reference.waitForFinished(60000));
            QCOMPARE(csv, reference.readAllStandardOutput());
        }
        // Compounded semi-annually there is no such plan to choose.
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(1);
        QVERIFY(!applied->isEnabled());
        QVERIFY(!s->schedule().appliedMonthly);
        QCOMPARE(s->model()->columnCount(), int(ScheduleModel::ColumnCount));
        // The choice comes back after a restart.
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(0);
        w.window.close();
        QVERIFY2(world.settings().contains("Applied=monthly"), world.settings());
        WindowUnderTest again(world);
        QVERIFY(again.show());
        again.window.toolAction("schedule")->trigger();
        ScheduleWindow* back = scheduleOf(again.window);
        QCOMPARE(back->findChild<QComboBox*>("cboApplied")->currentIndex(), 1);
        QVERIFY(back->schedule().appliedMonthly);
    }

    // A lump sum in a payment the loan never reaches says so, instead of a date.
    // 500.00 more each month pays the loan off with payment 106 (the reference).
    void aLumpSumAfterThePayoffIsNotPaid()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // 500.00 more with each payment from the first on, and a lump sum for payment 300, long
        // after the loan is paid off.
        s->setExtras({Money(50000), 1, Money(500000), 300});
        QCOMPARE(s->schedule().rows.size(), std::size_t(106));
        auto* label = s->findChild<QLabel*>("lblLumpMonth");
        QVERIFY(label);
        QCOMPARE(withoutIsolates(label->text()), QString("not paid: the loan is paid off with payment 106"));
        s->setExtras({Money(50000), 1, Money(500000), 106}); // the last payment takes what it needs of it
        // Payment 106 is 105 months after January 2027: October 2035. The same label changes from
        // the note to the month as the extras change.
        QCOMPARE(withoutIsolates(label->text()), QString("Oct 2035"));
    }

    // The first payment and the view come back after a restart, saved only
    // once the user changed them.
    void firstPaymentAndViewAreKept()
    {
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n");
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            QVERIFY(openSchedule(w)); // set by the program: not a choice
            w.window.close();
            QVERIFY2(!world.settings().contains("Schedule"), world.settings());
        }
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            w.window.toolAction("schedule")->trigger();
            ScheduleWindow* s = scheduleOf(w.window);
            s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2031, 7, 1));
            s->findChild<QCheckBox*>("chkYearly")->setChecked(true);
            w.window.close();
        }
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("[Schedule]") && saved.contains("FirstPayment=2031-07-01")
                     && saved.contains("View=yearly") && !saved.contains("ExtraMonthly"),
                 saved);
        WindowUnderTest again(world);
        QVERIFY(again.show());
        again.window.toolAction("schedule")->trigger();
        ScheduleWindow* s = scheduleOf(again.window);
        QCOMPARE(s->firstMonth(), year(2031) / July);
        QVERIFY(s->findChild<QCheckBox*>("chkYearly")->isChecked());
        QVERIFY(s->model()->yearly());
        QCOMPARE(cell(s, 0, ScheduleModel::Date), QString("2031"));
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
        // Shows that closing did write the file; otherwise the missing section would prove
        // nothing.
        QVERIFY(world.settings().contains("[LastValues]"));
    }

    void csvAndClipboardText()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 13, Money(500000), 60});
        const QString path = world.dir.filePath("schedule.csv");
        QVERIFY(s->writeCsv(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines end in CR LF. Splitting at LF leaves the CR on each line and an empty piece after
        // the last, hence the 1 beyond the header and the 222 payments.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 1 + 222 + 1);
        QCOMPARE(lines[0], QByteArray("Month,Date,Payment,Principal,Interest,Extra,Balance\r"));
        // Plain figures for other programs: the month as year and number, a point for the
        // decimals, no currency sign and no grouping.
        QCOMPARE(lines[1], QByteArray("1,2027-01,479.64,79.64,400.00,0.00,79920.36\r"));
        QCOMPARE(lines[222], QByteArray("222,2045-06,89.50,89.05,0.45,0.00,0.00\r"));
        QCOMPARE(lines[223], QByteArray());

        // Nothing selected: every payment, no subtotal line; then the selected rows, by Ctrl+C in the table.
        const QString header = "No.\tDate\tPayment\tPrincipal\tInterest\tExtra\tBalance\n";
        QCOMPARE(s->copyText().count('\n'), 1 + 222);
        s->show();
        // Keys reach the table reliably once its window is active and the table has the focus.
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->table()->setFocus();
        s->table()->selectRow(0);
        // Extends the selection from the first row to the second, so two payments are copied and
        // no more.
        QTest::keyClick(s->table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(s->table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 header + "1\t2027-01\t479.64\t79.64\t400.00\t0.00\t79920.36\n"
                          "2\t2027-02\t479.64\t80.04\t399.60\t0.00\t79840.32\n");

        // The user's decimal separator, for a spreadsheet in their language.
        world.regional.settings.decimalSeparator = ",";
        world.regional.settings.thousandsSeparator = ".";
        // Passes on the changed separators by showing the same worksheet again; changing the
        // world's settings does not by itself reach the window.
        s->showWorksheet(w.window.worksheetValues(), world.regional.settings);
        s->table()->clearSelection();
        s->table()->selectRow(12); // a subtotal line: not one of the payments
        // The header is still there, so the result has the same shape as any other copy.
        QCOMPARE(s->copyText(), header);

        // The yearly view: years in Copy and in the CSV file alike (sums from the reference's months).
        s->findChild<QCheckBox*>("chkYearly")->setChecked(true);
        s->table()->selectRow(0);
        // The first and last payment in columns of their own: a range such as
        // 1-12 reads as a date in a spreadsheet.
        QCOMPARE(s->copyText(), "First payment\tLast payment\tYear\tPayment\tPrincipal\tInterest\tExtra\tBalance\n"
                                "1\t12\t2027\t5755,68\t982,40\t4773,28\t0,00\t79017,60\n");
        // The decimal comma applies to copied text. The file keeps the point, since its comma
        // separates the fields.
        QVERIFY(s->writeCsv(path));
        file.close(); // the file was replaced
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> years = file.readAll().split('\n');
        // 19 years, 2027 to 2045, between the header and the empty piece after the last line end.
        QCOMPARE(years.size(), 1 + 19 + 1);
        QCOMPARE(years[0], QByteArray("First,Last,Year,Payment,Principal,Interest,Extra,Balance\r"));
        QCOMPARE(years[1], QByteArray("1,12,2027,5755.68,982.40,4773.28,0.00,79017.60\r"));
        // The year of the lump sum: 12 x 479.64 + 12 x 100.00 + 5,000.00 = 11,955.68, of which
        // 6,200.00 is extra.
        QCOMPARE(years[5], QByteArray("49,60,2031,11955.68,7724.30,4231.38,6200.00,64033.78\r"));
        // The last year has six payments: 5 x 479.64 + 89.50 + 5 x 100.00 = 2,987.70. The final
        // payment takes no extra.
        QCOMPARE(years[19], QByteArray("217,222,2045,2987.70,2942.08,45.62,500.00,0.00\r"));
    }

    // The yearly CSV file and the yearly Copy, opened by LibreOffice Calc: a
    // number in every figure's cell, the header's words as text, no date.
    void yearlyFiguresReadAsNumbersInASpreadsheet()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 13, Money(500000), 60});
        s->findChild<QCheckBox*>("chkYearly")->setChecked(true);
        QVERIFY(s->writeCsv(world.dir.filePath("yearly.csv")));
        const QString copied = s->copyText();
        {
            QFile tsv(world.dir.filePath("copied.tsv"));
            QVERIFY(tsv.open(QIODevice::WriteOnly));
            tsv.write(copied.toUtf8());
        }
        QFile csvFile(world.dir.filePath("yearly.csv"));
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(csvFile.readAll());

        // Separator 44 (",") or 9 (tab), quote 34, UTF-8 (76), from line 1.
        for (const auto& [name, filter, separator, text] :
             {std::tuple{QString("yearly.csv"), QString("CSV:44,34,76,1"), QChar(','), csv},
              std::tuple{QString("copied.tsv"), QString("CSV:9,34,76,1"), QChar('\t'), copied}}) {
            QProcess office;
            office.setWorkingDirectory(world.dir.path());
            office.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(world.dir.filePath("lo")).toString(),
                                   "--headless", "--infilter=" + filter, "--convert-to", "fods", "--outdir",
                                   world.dir.filePath("out"), world.dir.filePath(name)});
            QVERIFY(office.waitForFinished(180000));
            const QString converted = world.dir.filePath("out/" + QFileInfo(name).completeBaseName() + ".fods");
            QVERIFY2(QFile::exists(converted), office.readAllStandardError().constData());
            const auto cells = spreadsheetCells(converted);
            const QStringList lines = text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 1 + 19);
            QVERIFY(cells.size() >= lines.size());
            for (int r = 0; r < lines.size(); ++r) {
                const QStringList fields = lines[r].split(separator);
                QCOMPARE(cells[r].size(), fields.size());
                for (int c = 0; c < fields.size(); ++c) {
                    const auto& [type, value] = cells[r][c];
                    if (r == 0) {
                        QCOMPARE(type, QString("string"));
                        QCOMPARE(value, fields[c]);
                    } else {
                        QVERIFY2(type == "float", qPrintable(QString("%1 in row %2: %3").arg(fields[c]).arg(r).arg(type)));
                        QCOMPARE(value.toDouble(), fields[c].toDouble());
                    }
                }
            }
            QCOMPARE(cells[1][0].second, QString("1"));
            QCOMPARE(cells[1][1].second, QString("12"));
            QCOMPARE(cells[5][1].second, QString("60"));
        }

        // The yearly book: under the copy's captions, the CSV's figures as numbers.
        QVERIFY(s->writeSpreadsheet(world.dir.filePath("yearly.xlsx")));
        QProcess office;
        office.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(world.dir.filePath("lo")).toString(),
                               "--headless", "--convert-to", "fods", "--outdir", world.dir.filePath("out"),
                               world.dir.filePath("yearly.xlsx")});
        QVERIFY(office.waitForFinished(180000));
        const auto book = spreadsheetCells(world.dir.filePath("out/yearly.fods"));
        const auto top = std::find_if(book.begin(), book.end(),
                                      [](const auto& row) { return !row.isEmpty() && row[0].second == "First payment"; });
        QVERIFY(top != book.end());
        QStringList captions;
        for (const auto& cell : *top)
            captions << cell.second;
        QCOMPARE(captions, copied.section('\n', 0, 0).split('\t'));
        const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
        // A row for each year, and none after them (but the empty ones Calc writes).
        QVERIFY(book.end() - top >= lines.size());
        QVERIFY(std::all_of(top + lines.size(), book.end(), [](const auto& row) { return row.isEmpty(); }));
        for (int r = 1; r < lines.size(); ++r) {
            const QStringList fields = lines[r].split(',');
            for (int c = 0; c < fields.size(); ++c) {
                const auto& [type, value] = top[r][c];
                QVERIFY2(type == "float" && value.toDouble() == fields[c].toDouble(),
                         qPrintable(QString("%1 in row %2: %3 %4").arg(fields[c]).arg(r).arg(type, value)));
            }
        }
    }

    void chartDrawsTheBalancesWhereTheFiguresPutThem()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        ScheduleChart* chart = s->chart();
        QVERIFY(!chart->accessibleName().isEmpty());
        const QString description = withoutIsolates(chart->accessibleDescription());
        // The description stands in for the picture: the loan, the number of payments and the
        // month it is paid off.
        for (const char* part : {"$80,000.00", "360 payments", "Dec 2056"})
            QVERIFY2(description.contains(part), qPrintable(description));
        QCOMPARE(chart->balanceTop(), Cents(8000000));

        // Draws the chart into an image at a fixed size, so that the points worked out below do
        // not depend on the window's layout.
        const auto render = [&] {
            chart->resize(640, 300);
            QImage image(chart->size(), QImage::Format_RGB32);
            chart->render(&image);
            return image;
        };
        // Where a balance after so many payments belongs: the plot's width stands for 360
        // payments, its height for 80,000. A balance of 40,000 after payment 180 would be its
        // centre.
        const auto at = [&](int month, double balance) {
            const QRectF plot = chart->balancePlot(QRectF(0, 0, 640, 300));
            return QPointF(plot.left() + plot.width() * month / 360, plot.bottom() - plot.height() * balance / 80000);
        };
        QImage image = render();
        QVERIFY(colourNear(image, at(0, 80000), ScheduleChart::kWithExtras, 2));
        QVERIFY(colourNear(image, at(90, 70975.86), ScheduleChart::kWithExtras, 2));
        QVERIFY(colourNear(image, at(180, 56839.12), ScheduleChart::kWithExtras, 2));
        // 8,000 is a tenth of the plot's height. Finding no line that far above or below rules out
        // a filled area or a stray line passing the checks before.
        QVERIFY(!colourNear(image, at(180, 56839.12 + 8000), ScheduleChart::kWithExtras, 3));
        QVERIFY(!colourNear(image, at(180, 56839.12 - 8000), ScheduleChart::kWithExtras, 3));

        // With the extras: their line below, the dashed one where it was.
        s->setExtras({Money(10000), 13, Money(500000), 60});
        image = render();
        // With the extras the balance after payment 180 is 21,511.85, well below the 56,839.12
        // without them.
        QVERIFY(colourNear(image, at(180, 21511.85), ScheduleChart::kWithExtras, 2));
        QVERIFY(!colourNear(image, at(180, 56839.12), ScheduleChart::kWithExtras, 3));
        // A wider radius, because the point may fall into a gap between two dashes.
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
        QVERIFY2(withoutIsolates(message->text()).startsWith("No schedule: the loan amount is $0.00."), qPrintable(message->text()));
        QImage image(200, 120, QImage::Format_RGB32);
        s->chart()->resize(200, 120);
        s->chart()->render(&image); // draws its note, nothing else

        // A negative rate, which the worksheet's field takes: no schedule, as the command line refuses it.
        leaveWith(w, F::edtDownPayment, "20000");
        leaveWith(w, F::edtInterestRate, "-1");
        QCOMPARE(w.text(F::edtInterestRate), QString("-1.0000"));
        QCOMPARE(s->model()->rowCount(), 0);
        QVERIFY(s->schedule().rows.empty());
        QCOMPARE(withoutIsolates(message->text()),
                 QString("No schedule: the worksheet's rate is -1.0000 %. A schedule needs a rate of 0 % or more."));
        leaveWith(w, F::edtInterestRate, "6");
        QVERIFY(message->isHidden());
        QCOMPARE(s->model()->rowCount(), 360 + 30);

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
        QVERIFY(withoutIsolates(message->text()).contains("$180,751.62 in Dec 2056"));
    }

    // Each pair of outcomes, without and with the extras, leaves a working window.
    void survivesEveryPairOfOutcomes_data()
    {
        // `without` and `with` are the statuses of the two schedules the window keeps side by
        // side, carried as ints. The chart and the sentences draw on both, so a pair of different
        // outcomes matters as much as two failures.
        QTest::addColumn<double>("loan");
        QTest::addColumn<double>("payment");
        QTest::addColumn<int>("years");
        QTest::addColumn<double>("lump");
        QTest::addColumn<int>("without");
        QTest::addColumn<int>("with");
        using S = ScheduleStatus;
        QTest::newRow("ok, ok") << 80000.0 << 479.64 << 30 << 5000.0 << int(S::Ok) << int(S::Ok);
        // -5,833,333.33 a month: what -100,000,000.00 at 70 % pays; the lump sum clears it at once.
        QTest::newRow("overflow, ok") << 1e8 << -5833333.33 << 30 << 2e8 << int(S::Overflow) << int(S::Ok);
        // The same growing loan with a lump sum too small to stop it: both schedules overflow.
        QTest::newRow("overflow, overflow") << 1e8 << -5833333.33 << 30 << 5000.0 << int(S::Overflow)
                                            << int(S::Overflow);
        QTest::newRow("no loan") << 0.0 << 0.0 << 30 << 5000.0 << int(S::NoLoan) << int(S::NoLoan);
        // 101 years is refused as too long and 0 years as no term, whatever the amounts are.
        QTest::newRow("too long") << 80000.0 << 479.64 << 101 << 5000.0 << int(S::TooLong) << int(S::TooLong);
        QTest::newRow("no term") << 80000.0 << 479.64 << 0 << 5000.0 << int(S::NoTerm) << int(S::NoTerm);
    }
    void survivesEveryPairOfOutcomes()
    {
        QFETCH(double, loan);
        QFETCH(double, payment);
        QFETCH(int, years);
        QFETCH(double, lump);
        QFETCH(int, without);
        QFETCH(int, with);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // A changed copy of the worksheet is handed straight to the schedule window, since several
        // of these values could not be entered in the main window.
        WorksheetValues values = w.window.worksheetValues();
        values.ActualLoan = loan;
        values.InterestRate = 70;
        values.Term = years;
        values.MonthlyPI = payment;
        s->showWorksheet(values, world.regional.settings);
        // Set before the amount, so that each digit typed below belongs to a lump sum paid with
        // the first payment.
        s->findChild<QSpinBox*>("edtLumpMonth")->setValue(1);
        // Typed as a user types it: every keystroke recomputes.
        auto* box = s->findChild<QDoubleSpinBox*>("edtLump");
        box->setFocus();
        box->selectAll();
        // Through an integer, because a double of 2e8 would be written with an exponent.
        QTest::keyClicks(box, QString::number(qint64(lump)));
        QCOMPARE(int(s->scheduleWithoutExtras().status), without);
        QCOMPARE(int(s->schedule().status), with);
        QImage image(640, 300, QImage::Format_RGB32);
        s->chart()->resize(640, 300);
        s->chart()->render(&image);
        QVERIFY(!s->chart()->accessibleDescription().isEmpty());
        // A schedule that failed with the extras must say why; one that worked must give its
        // payoff, even where the schedule without them overflowed.
        if (with != int(ScheduleStatus::Ok))
            QVERIFY(!sentence(s, "lblMessage").isEmpty());
        else
            QVERIFY(sentence(s, "lblPayoff").startsWith("Paid off in"));
        // One line for the header and one for each row there is, so the header alone where the
        // schedule has none.
        QCOMPARE(s->copyText().count('\n'), 1 + qsizetype(s->schedule().rows.size()));
    }

    // A loan the Actual Loan field cannot show whole has no schedule.
    void aLoanNotShownWholeHasNoSchedule_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("shown");
        // 1 less 100,000,001 is -100,000,000. Nine digits leave no position for the sign, so the
        // field shows the amount without it.
        QTest::newRow("-100,000,000.00") << "1" << "100000001" << "100,000,000.00";
        // A negative down payment adds to the price: 999,999,999.99 + 99,999,999.99 =
        // 1,099,999,999.98. The field drops the leading 1 and shows a zero in front.
        QTest::newRow("1,099,999,999.98") << "999999999.99" << "-99999999.99" << "099,999,999.98";
    }
    void aLoanNotShownWholeHasNoSchedule()
    {
        QFETCH(QString, price);
        QFETCH(QString, down);
        QFETCH(QString, shown);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, price);
        leaveWith(w, F::edtDownPayment, down);
        leaveWith(w, F::edtInterestRate, "70");
        // The shown figure looks like an ordinary loan, which is why the schedule has to go by the
        // real one and refuse it.
        QCOMPARE(w.text(F::edtActualLoan), shown);
        ScheduleWindow* s = openSchedule(w);
        QCOMPARE(s->model()->rowCount(), 0);
        auto* message = s->findChild<QLabel*>("lblMessage");
        QVERIFY(!message->isHidden());
        QVERIFY2(message->text().contains("more than the fields can show"), qPrintable(message->text()));
    }

    // A lump sum without a month in the file is paid in no month, and the file keeps it so.
    void aLumpSumWithoutAMonthIsNotPaid_data()
    {
        QTest::addColumn<QByteArray>("month");
        // An empty addition: the file then has the lump sum and no line for its month.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("0") << QByteArray("LumpMonth=0\n");
    }
    void aLumpSumWithoutAMonthIsNotPaid()
    {
        QFETCH(QByteArray, month);
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Schedule]\nLump=5000.00\n" + month);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            ScheduleWindow* s = openSchedule(w);
            QCOMPARE(s->schedule().rows.size(), std::size_t(360));
            // The lump sum was read but goes into no payment, so the loan runs its full 360
            // payments.
            QCOMPARE(s->schedule().totals.extra, Cents(0));
            QCOMPARE(s->extras().lumpMonth, 0);
            w.window.close();
        }
        // Closing writes the extras back. The missing month must not turn into the first payment,
        // or the next start would pay the lump sum there.
        QVERIFY2(!world.settings().contains("LumpMonth=1"), world.settings());
    }

    // A closed window is brought up to date when shown again, not on every recalculation.
    void aClosedWindowWaitsUntilShown()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->close();
        QSignalSpy resets(s->model(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(s->model(), &QAbstractItemModel::dataChanged);
        leaveWith(w, F::edtInterestRate, "5");
        leaveWith(w, F::edtInterestRate, "6");
        leaveWith(w, F::edtInterestRate, "5");
        QCOMPARE(resets.count() + changes.count(), 0);
        w.window.toolAction("schedule")->trigger();
        QCOMPARE(cell(s, 0, ScheduleModel::Payment), QString("$429.46"));
    }

    // Amounts and dates sit in their sentences isolated, so that no neighbour reorders them.
    void amountsAreIsolatedInTheirSentences()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 13, Money(500000), 60});
        QCOMPARE(s->findChild<QLabel*>("lblTotals")->text(),
                 QString("Totals: payments \u2068$131,989.94\u2069, principal \u2068$80,000.00\u2069, interest "
                         "\u2068$51,989.94\u2069, extra \u2068$25,900.00\u2069."));
        QCOMPARE(s->findChild<QLabel*>("lblSavings")->text(),
                 QString("With the extra payments: interest saved \u2068$40,680.72\u2069, 11 years 6 months saved, paid off "
                         "in \u2068Jun 2045\u2069 instead of \u2068Dec 2056\u2069."));
        QVERIFY(s->chart()->accessibleDescription().contains("from \u2068$80,000.00\u2069 to \u2068$0.00\u2069"));
        QVERIFY(s->findChild<QLabel*>("lblReconcile")->text().contains("by 360. "));
        QVERIFY(s->findChild<QLabel*>("lblReconcile")->text().contains("\u2068$0.11\u2069 more"));
    }

    // One year is a year, in both forms of the summary. 80,000 at 6 % over 12
    // months: 80000 x 0.005 / (1 - 1.005^-12) = 6,885.31 (Python decimal).
    void aTermOfOneYear()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // Shorter than any term button used in these tests, and the case where "years" would be
        // wrong.
        s->findChild<QSpinBox*>("edtYears")->setValue(1);
        QCOMPARE(sentence(s, "lblScheduleSummary"),
                 QString("Loan $80,000.00 at 6.0000 % for 1 year: 12 monthly payments of $6,885.31."));
        // Position 4 is weekly, the form of the summary that names the frequency.
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(4);
        QVERIFY2(sentence(s, "lblScheduleSummary").contains(" for 1 year, paid weekly: "),
                 qPrintable(sentence(s, "lblScheduleSummary")));
    }

    // At 0 % the schedule pays the loan over its payments, rounded half away from
    // zero (18,000,540 cents / 360 = 50,001.5: 500.02), and says where the main
    // page, which keeps its own 500.01, differs.
    void aZeroRatePaysTheExactQuotient()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        enterLoan(w, "180005.40", "0", "0");
        QCOMPARE(w.text(F::edtMonthlyPI), QString("500.01"));
        ScheduleWindow* s = openSchedule(w);
        QCOMPARE(s->schedule().periodPayment, Cents(50002));
        QCOMPARE(s->schedule().rows.front().payment, Cents(50002));
        QCOMPARE(s->schedule().rows.back().payment, Cents(49822)); // 180,005.40 - 359 x 500.02
        QVERIFY2(sentence(s, "lblReconcile").endsWith("At 0 % the payment is the loan divided by the 360 payments, "
                                                      "rounded half away from zero: $500.02, where the main page "
                                                      "shows $500.01."),
                 qPrintable(sentence(s, "lblReconcile")));
        // A payment the main page rounds the same way needs no such word.
        leaveWith(w, F::edtSalesPrice, "180000");
        QCOMPARE(s->schedule().periodPayment, Cents(50000));
        QVERIFY(!sentence(s, "lblReconcile").contains("At 0 %"));
    }

    // That FHA loan's schedule is not of the worksheet's loan: the sentence
    // under the totals says so rather than blaming rounding or a 0 % rate. With
    // semi-annual compounding or an adjustable rate the programs do not apply:
    // no line of the loan's cost stays, and the rate's change is named instead.
    void aLoanOrRateNotTheWorksheetsIsNotRounding()
    {
        WindowWorld world;
        world.writeSettings(kFhaAtEightyPercent);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        QVERIFY(s->model()->insuranceColumn() >= 0);
        const QString fee = sentence(s, "lblReconcile");
        QVERIFY2(fee.contains("$81,400.00") && fee.contains("$80,000.00") && fee.contains("$1,400.00")
                     && !fee.contains("rounded") && !fee.contains("At 0 %"),
                 qPrintable(fee));
        QVERIFY2(sentence(s, "lblScheduleCost").contains("financed fee of $1,400.00"),
                 qPrintable(sentence(s, "lblScheduleCost")));

        // The program's costs are a monthly loan's: said so where they were.
        const QString costs = "Mortgage insurance and the loan programs' costs are worked out for ";
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(1); // semi-annually
        QCOMPARE(s->model()->insuranceColumn(), -1);
        QCOMPARE(sentence(s, "lblScheduleCost"), costs + "interest compounded with each payment: choose it to see them.");
        s->findChild<QComboBox*>("cboCompounding")->setCurrentIndex(0);
        QVERIFY(s->costLabel()->isVisible());

        s->adjustablePanel()->rateKind()->setCurrentIndex(1);
        QCOMPARE(sentence(s, "lblScheduleCost"), costs + "a fixed rate: choose fixed to see them.");
        const QString adjustable = sentence(s, "lblReconcile");
        QVERIFY2(adjustable.contains("rate changes") && adjustable.contains("6.0000 %") && !adjustable.contains("rounded")
                     && !adjustable.contains("At 0 %"),
                 qPrintable(adjustable));
    }

    // Extras that save nothing say so plainly.
    void extrasThatSaveNothing_data()
    {
        QTest::addColumn<int>("lumpMonth");
        QTest::addColumn<QString>("price"); // the down payment a fifth of it, at the rate given
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("said");
        // Payment 400 does not exist among 360, so no payment can take the lump sum.
        QTest::newRow("after the last payment") << 400 << "100000" << "6"
                                                << "The extra payments fall after the last payment: they change "
                                                   "nothing.";
        // The last payment, 479.90, takes 0.26 of the lump sum; no month and no interest is saved.
        QTest::newRow("in the last payment") << 360 << "100000" << "6"
                                             << "With the extra payments: interest saved $0.00; paid off in "
                                                "Dec 2056 all the same.";
        // 200,000 at 6.875 %: the last payment is 1,310.96, less than the 1,313.86 paid each month, and
        // takes none of the lump sum paid with it (Python decimal: A = L r / (1 - (1 + r)^-360) with
        // r = 6.875 / 1200, rounded to the cent; 359 rows of interest rounded half up, then balance + interest).
        QTest::newRow("in a last payment that needs none of it")
            << 360 << "250000" << "6.875"
            << "The extra payments change nothing: payment 360 pays the loan off without them.";
    }
    void extrasThatSaveNothing()
    {
        QFETCH(int, lumpMonth);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, said);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        leaveWith(w, F::edtSalesPrice, price);
        // A fifth in whole units: 20,000 of 100,000 and 50,000 of 250,000, which leaves loans of
        // 80,000 and 200,000.
        leaveWith(w, F::edtDownPayment, QString::number(price.toInt() / 5));
        leaveWith(w, F::edtInterestRate, rate);
        ScheduleWindow* s = openSchedule(w);
        // No monthly extra, so the lump sum alone decides which sentence appears.
        s->setExtras({Money(0), 1, Money(500000), lumpMonth});
        QCOMPARE(sentence(s, "lblSavings"), said);
    }

    // Each locale's dates in its own order, one script of digits, English month names in English sentences.
    void datesAndDigitsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("january");
        // The locale's own short month name before the year, or the year first where the locale writes it so.
        const auto shortName = [](const char* name) { return QLocale(name).monthName(1, QLocale::ShortFormat); };
        QTest::newRow("ar_EG") << "ar_EG" << shortName("ar_EG") + " 2027";
        // Written out in full, because here the year comes first and each number is followed by
        // its own sign.
        QTest::newRow("ja_JP") << "ja_JP" << "2027\u5e741\u6708";
        QTest::newRow("de_CH") << "de_CH" << shortName("de_CH") + " 2027";
        QTest::newRow("sv_SE") << "sv_SE" << shortName("sv_SE") + " 2027";
        QTest::newRow("en_US") << "en_US" << "Jan 2027";
    }
    void datesAndDigitsInEveryLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, january);
        DefaultLocale language(locale);
        WindowWorld world;
        // Two sources are set: the default locale rules the dates, these settings the amounts.
        // Both have to speak the same language for a real user's picture.
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 13, Money(500000), 60});
        QCOMPARE(cell(s, 0, ScheduleModel::Date), january);
        // The sentences are English, so their months are too, while the table's date column uses
        // the locale's name.
        QCOMPARE(sentence(s, "lblPayoff"), QString("Paid off in Jun 2045 (payment 222)"));
        QVERIFY(sentence(s, "lblSavings").contains("paid off in Jun 2045 instead of Dec 2056"));
        for (int r = 0; r < s->model()->rowCount(); ++r)
            for (int c = 0; c < ScheduleModel::ColumnCount; ++c)
                QVERIFY2(latinDigitsOnly(cell(s, r, c)), qPrintable(cell(s, r, c)));
        // Covers every label of the window, the filled sentences and the fixed captions alike.
        for (QLabel* label : s->findChildren<QLabel*>())
            QVERIFY2(latinDigitsOnly(label->text()), qPrintable(label->text()));
        // Takes in number boxes and date boxes at once, as both derive from QAbstractSpinBox.
        for (QAbstractSpinBox* box : s->findChildren<QAbstractSpinBox*>())
            QVERIFY2(latinDigitsOnly(box->text()), qPrintable(box->objectName() + ": " + box->text()));
        QVERIFY(!s->findChild<QDateEdit*>()->text().isEmpty());
    }

    // Paid weekly, each row's day in the locale's short writing with a
    // four-digit year, one script of digits, and the summary naming the payment.
    void daysInEveryLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("en_US") << "en_US" << "1/6/2027" << "1/13/2027";
        QTest::newRow("ja_JP") << "ja_JP" << "2027/01/06" << "2027/01/13";
        QTest::newRow("de_DE") << "de_DE" << "06.01.2027" << "13.01.2027";
        // Empty texts mean that the exact form is not compared; the checks on digits and year
        // below still apply.
        QTest::newRow("ar_EG") << "ar_EG" << QString() << QString();
    }
    void daysInEveryLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, first);
        QFETCH(QString, second);
        DefaultLocale language(locale);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // Position 4 is weekly, so the second row falls seven days after the first: 13 January
        // after 6 January.
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(4);
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 1, 6));
        // 80,000 at 6 % weekly: 110.69 each (12 x 479.64 / 52), 1,557 payments (the reference).
        QCOMPARE(s->schedule().rows.size(), std::size_t(1557));
        QCOMPARE(s->schedule().periodPayment, Cents(11069));
        if (!first.isEmpty()) {
            QCOMPARE(cell(s, 0, ScheduleModel::Date), first);
            QCOMPARE(cell(s, 1, ScheduleModel::Date), second);
        }
        // Sixty rows reach past the turn of the year: weekly from 6 January, 52 payments fall in
        // 2027, the last on 29 December. "20" stands for a year written in full.
        for (int r = 0; r < 60; ++r)
            QVERIFY2(latinDigitsOnly(cell(s, r, ScheduleModel::Date)) && cell(s, r, ScheduleModel::Date).contains("20"),
                     qPrintable(cell(s, r, ScheduleModel::Date)));
        for (QLabel* label : s->findChildren<QLabel*>())
            QVERIFY2(latinDigitsOnly(label->text()), qPrintable(label->text()));
        for (QAbstractSpinBox* box : s->findChildren<QAbstractSpinBox*>())
            QVERIFY2(latinDigitsOnly(box->text()), qPrintable(box->objectName() + ": " + box->text()));
        QVERIFY2(sentence(s, "lblScheduleSummary").contains("paid weekly: "), qPrintable(sentence(s, "lblScheduleSummary")));
    }

    // The extra-payment boxes show amounts as every other amount reads, take the "." key
    // for a decimal comma or a separator no keyboard has, and read empty as 0.
    void extraBoxesInTheCurrencyFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en_US") << "en_US" << "$100.00";
        QTest::newRow("de_CH") << "de_CH" << QString(); // as the table shows it
        QTest::newRow("ar_EG") << "ar_EG" << QString();
        QTest::newRow("fr_CA") << "fr_CA" << QString();
    }
    void extraBoxesInTheCurrencyFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 1, Money(0), 0});
        auto* box = s->findChild<QDoubleSpinBox*>("edtExtraMonthly");
        if (!shown.isEmpty())
            QCOMPARE(box->text(), shown);
        QCOMPARE(box->text(), cell(s, 0, ScheduleModel::Extra));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "7.5");
        QCOMPARE(box->value(), 7.5);
        QCOMPARE(s->extras().monthly, Cents(750));
        // Digits of the locale's own script are read as the worksheet's fields read them.
        const QLocale own(locale);
        box->selectAll();
        // One key event per character, with that character as its text, as the locale's keyboard sends it.
        for (const QChar c : own.toString(12) + QString::fromStdString(world.regional.settings.decimalSeparator)
                                 + own.toString(5))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
        QCOMPARE(s->extras().monthly, Cents(1250));
        // Cleared and left: nothing extra, not the amount it had.
        s->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), s);
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->text(), box->textFromValue(0));
        QCOMPARE(s->extras().monthly, Cents(0));
    }

    // Money columns as wide as the widest amount they hold.
    void moneyColumnsFitTheirAmounts()
    {
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale("de_CH"));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        // A loan with eight integer digits gives wide amounts in the payment, interest and balance
        // columns and still wider yearly sums.
        leaveWith(w, F::edtSalesPrice, "99999999");
        leaveWith(w, F::edtDownPayment, "0");
        ScheduleWindow* s = openSchedule(w);
        // The two views hold different amounts in the same columns, so the widths have to be right
        // after each switch.
        for (const bool yearly : {false, true}) {
            s->findChild<QCheckBox*>("chkYearly")->setChecked(yearly);
            // Measured in bold, the wider face, so that a cell drawn in bold fits as well. Six
            // pixels are kept for the cell's margins, and the last column is left out.
            QFont bold = s->table()->font();
            bold.setBold(true);
            for (int c = 0; c + 1 < ScheduleModel::ColumnCount; ++c)
                for (int r = 0; r < s->model()->rowCount(); ++r)
                    QVERIFY2(QFontMetrics(bold).horizontalAdvance(cell(s, r, c))
                                 < s->table()->horizontalHeader()->sectionSize(c) - 6,
                             qPrintable(cell(s, r, c)));
        }
    }

    // Print and Save as PDF on one paper: the paper of LC_PAPER's locale, whatever the language measures in.
    void oneRuleForThePaper_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("lcPaper");
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSize>("points");
        QTest::newRow("en_US") << "en_US" << QByteArray("en_US.UTF-8") << int(QPageSize::Letter) << QSize(612, 792);
        QTest::newRow("de_DE") << "de_DE" << QByteArray("de_DE.UTF-8") << int(QPageSize::A4)
                               << QSize(595, 842); // 210 x 297 mm
        QTest::newRow("en_CA: metric, on Letter") << "en_CA" << QByteArray("en_CA.UTF-8") << int(QPageSize::Letter)
                                                  << QSize(612, 792);
        QTest::newRow("en_US, LC_PAPER de_DE") << "en_US" << QByteArray("de_DE.UTF-8") << int(QPageSize::A4)
                                               << QSize(595, 842);
    }
    void oneRuleForThePaper()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, lcPaper);
        QFETCH(int, paper);
        QFETCH(QSize, points);
        DefaultLocale language(locale);
        // LC_ALL (which the test runs under) would decide for every category.
        const QByteArray all = qgetenv("LC_ALL");
        qunsetenv("LC_ALL");
        qputenv("LC_PAPER", lcPaper);
        const auto restore = qScopeGuard([all] {
            qunsetenv("LC_PAPER");
            qputenv("LC_ALL", all);
        });
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        int printed = -1;
        QString seen;
        answerNextModal(s, &seen, [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal))
                printed = int(dialog->printer()->pageLayout().pageSize().id());
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(s->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
        QCOMPARE(printed, paper);
        const QString path = world.dir.filePath("schedule.pdf");
        QVERIFY(s->writePdf(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])").match(QString::fromLatin1(file.readAll()));
        QVERIFY(box.hasMatch());
        QCOMPARE(QSize(qRound(box.captured(1).toDouble()), qRound(box.captured(2).toDouble())), points);
    }

    // With no schedule, Copy, Print and Save as PDF refuse as Export CSV does; a PDF that cannot be written says why.
    void reportsRefusedOrFailedWithTheReason()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        // Paying the whole price down leaves no loan, which is the reason all four buttons have to
        // give.
        leaveWith(w, F::edtDownPayment, "100000");
        ScheduleWindow* s = openSchedule(w);
        for (const char* button : {"btnExportCsv", "btnCopy", "btnPrint", "btnSavePdf"}) {
            QString seen;
            // Armed before the click, which does not return until the message box is closed.
            answerNextModal(s, &seen, [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
            QTest::mouseClick(s->findChild<QPushButton*>(button), Qt::LeftButton);
            QVERIFY2(withoutIsolates(seen).startsWith("QMessageBox: No schedule: the loan amount is $0.00."),
                     qPrintable(button + (": " + seen)));
            // The next button is pressed when this message is gone; otherwise the timer of one
            // round could answer the box of another.
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }

        // The fields take typed keys in the active window, and the schedule window was in front.
        w.window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        // 100,000 less 20,000: with a loan again, the PDF gets as far as being written and can
        // fail there.
        leaveWith(w, F::edtDownPayment, "20000");
        QCOMPARE(w.text(F::edtActualLoan), QString("80,000.00"));
        QString seen;
        const QString path = world.dir.filePath("no such folder/schedule.pdf");
        // Answers two dialogs in turn: the file dialog gets a path in a folder that does not
        // exist, and a second answer is then armed for the message about the failure. `seen` is
        // overwritten by the second.
        answerNextModal(s, &seen, [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // Any other dialog is dismissed, so the test fails on the text further down and does
            // not hang in a modal loop.
            if (!dialog)
                return static_cast<QDialog*>(modal)->reject();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            static_cast<QDialog*>(dialog)->accept();
            answerNextModal(s, &seen, [](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
        });
        QTest::mouseClick(s->findChild<QPushButton*>("btnSavePdf"), Qt::LeftButton);
        QTRY_VERIFY(seen.startsWith("QMessageBox"));
        // The reason, as the system gives it: after "Unable to write to PATH: " comes more than nothing.
        const QString prefix = "QMessageBox: Unable to write to " + QDir::toNativeSeparators(path) + ": ";
        QVERIFY2(seen.startsWith(prefix) && seen.size() > prefix.size() + 3, qPrintable(seen));
    }

    // F1 opens the help's page on the schedule; a changed extra keeps the table's selection and scroll position.
    void helpKeyAndTheTableKeepsItsPlace()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        // Calls made while the window was opened do not count; the comparison below asks for
        // exactly one.
        world.help.calls.clear();
        s->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(s));
        s->table()->setFocus();
        QTest::keyClick(s->table(), Qt::Key_F1);
        QVERIFY2(world.help.calls == QStringList{"context 10100"}, qPrintable(world.help.calls.join(';')));

        // Well down the table, so that keeping the place differs from starting again at the top.
        s->table()->selectRow(100);
        s->table()->scrollTo(s->model()->index(100, 0), QAbstractItemView::PositionAtTop);
        const int scrolled = s->table()->verticalScrollBar()->value();
        // A position of 0 would make the comparison at the end meaningless.
        QVERIFY(scrolled > 0);
        auto* box = s->findChild<QDoubleSpinBox*>("edtExtraMonthly");
        box->setFocus();
        QTest::keyClicks(box, "1");
        // Shows that the key did recompute the schedule, with fewer rows. Selection and scroll
        // position have to survive a model that shrinks.
        QVERIFY(s->schedule().rows.size() < 360);
        QCOMPARE(s->table()->selectionModel()->selectedRows(), QModelIndexList{s->model()->index(100, 0)});
        QCOMPARE(s->table()->verticalScrollBar()->value(), scrolled);
    }

    // The years under the bars come in a regular rhythm at every width, a short
    // first year giving way to the whole one after it.
    void yearLabelsKeepARhythm()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(2); // every two weeks
        s->findChild<QDateEdit*>("edtFirstPayment")->setDate(QDate(2027, 11, 12));
        bool everyYear = false;
        for (const int width : {500, 700, 900, 1200, 1500, 2000}) {
            const auto labels = s->chart()->yearLabels(QRectF(0, 0, width, 300));
            QVERIFY2(labels.size() >= 3, qPrintable(QString::number(width)));
            const int step = labels[1].first - labels[0].first;
            QStringList years;
            for (const auto& [year, x] : labels)
                years << QString::number(year);
            for (std::size_t i = 1; i < labels.size(); ++i)
                QVERIFY2(labels[i].first - labels[i - 1].first == step, qPrintable(QString::number(width) + ": " + years.join(' ')));
            QVERIFY2(labels.back().first >= 2056 - step, qPrintable(years.join(' ')));
            if (step == 1) {
                everyYear = true;
                QVERIFY2(years.contains("2028"), qPrintable(years.join(' ')));
            }
        }
        QVERIFY(everyYear);
    }

    // The answers in words come after the button in the Tab order, before the
    // rate's kind and terms and the chart.
    void answersInWordsAreTabStops()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->setExtras({Money(10000), 1, Money(0), 0});
        s->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), s);
        QWidget* at = s->findChild<QPushButton*>("btnPayOff");
        at->setFocus(Qt::TabFocusReason);
        int reached = 0;
        for (const char* next : {"lblPayoff", "lblCompare", "lblSavings"}) {
            if (!s->findChild<QLabel*>(next)->isVisible())
                continue; // the comparison with monthly, when paying monthly
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            QVERIFY(at);
            QCOMPARE(at->objectName(), QString(next));
            QVERIFY(!static_cast<QLabel*>(at)->text().isEmpty());
            ++reached;
        }
        QVERIFY(reached >= 2);
        // Then the rate's kind below the extras (a fixed rate shows nothing more of it), then the chart.
        QTest::keyClick(at, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("cboRateKind"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s->chart());
        // An adjustable rate's terms come between, each in turn as their rows
        // read, with the path's own field: the change a year or the typed indexes.
        s->adjustablePanel()->rateKind()->setCurrentIndex(1);
        for (int path : {3, 4}) {
            s->findChild<QComboBox*>("cboArmPath")->setCurrentIndex(path);
            at = s->adjustablePanel()->rateKind();
            at->setFocus(Qt::TabFocusReason);
            QStringList reached;
            for (int step = 0; step < 12 && at != s->chart(); ++step) {
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
                QVERIFY(at);
                reached << (at == s->chart() ? "chart" : at->objectName());
            }
            QCOMPARE(reached, (QStringList{"cboArmKind", "edtMargin", "cboRounding", "edtInitialCap", "edtPeriodicCap",
                                           "edtLifetimeCap", "edtFloor", "edtCeiling", "edtIndex", "cboArmPath",
                                           path == 3 ? "edtIndexPerYear" : "edtIndexes", "chart"}));
        }
    }

    // What a screen reader finds: a frame, a chart, named parts, rows known by their payment numbers.
    void readsAsAWindowToAScreenReader()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QCOMPARE(QAccessible::queryAccessibleInterface(s)->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(s)->text(QAccessible::Name), QString("Amortization Schedule"));
        QCOMPARE(QAccessible::queryAccessibleInterface(s->chart())->role(), QAccessible::Chart);
        auto* split = s->findChild<QSplitter*>("splitSchedule");
        QAccessibleInterface* splitter = QAccessible::queryAccessibleInterface(split);
        QVERIFY(!splitter->text(QAccessible::Name).isEmpty());
        // Goes by the accessible children, whatever they are, so a part added to the splitter
        // without a name fails.
        for (int i = 0; i < splitter->childCount(); ++i) {
            QVERIFY2(!splitter->child(i)->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(i)));
            QVERIFY(splitter->child(i)->role() != QAccessible::NoRole);
        }
        // Row 14 of the table follows the subtotal of the first year: payment 13.
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(s->table())->tableInterface();
        // Index 13 from 0: payments 1 to 12 take 0 to 11 and the subtotal takes 12. A header that
        // merely counted rows would read 14.
        QCOMPARE(table->cellAt(13, 0)->tableCellInterface()->rowHeaderCells().constFirst()->text(QAccessible::Name),
                 QString("13"));
        // The whole legend fits at the chart's smallest size.
        s->setExtras({Money(10000), 1, Money(0), 0});
        QFont font;
        font.setPixelSize(11);
        const qreal legend = QFontMetricsF(font).horizontalAdvance("Balance with extras without extras Principal "
                                                                   "Interest paid each year");
        // The legend has to fit beside the room for the labels left of the plot; the minimum width
        // covers both.
        QVERIFY(s->chart()->minimumSizeHint().width() > legend + s->chart()->balancePlot(QRectF(0, 0, 640, 300)).left());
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
            // Leaves out what Tab does not reach, what is hidden, and widgets that hand the focus
            // to another one, which is then tested in its own right.
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(s) || widget->focusProxy())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), widget->metaObject()->className());
            ++named;
        }
        // A lower limit, so that the loop cannot pass by finding nothing.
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
        // The point groups the thousands and the comma marks the decimals, with the currency
        // behind the amount: 79.920,36 EUR.
        world.regional.settings = {"EUR", 3, 8, ".", ","};
        // Sent to the main window, as the system does when the user changes the settings; it has
        // to pass the news on to the schedule it owns.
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
        // A folder that does not exist makes writing fail, and the result has to say so.
        QVERIFY(!s->writePdf(world.dir.filePath("no such folder/schedule.pdf")));

        // Print... draws the same pages on the printer it is given.
        QPrinter printer(QPrinter::HighResolution);
        // Printing into a PDF file takes the same path as paper and needs no printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(world.dir.filePath("printed.pdf"));
        QVERIFY(printSchedule(printer, "Amortization Schedule", {"summary"}, *s->chart(), *s->model()));
        // An empty document would be far smaller, so the size shows that the pages have content.
        QVERIFY(QFileInfo(world.dir.filePath("printed.pdf")).size() > 10000);
    }

    // Saved values that do not read are named in a plain note under the
    // window's first line as it opens, each by its caption with what is used
    // instead; recalculations keep it, the first change here takes it away.
    void unreadSavedValuesAreNoted()
    {
        WindowWorld world;
        // Six of these do not read: text for an amount, payment 0, a negative sum, 99 years, an
        // unknown frequency and a view with a capital letter. The month 0 and the two empty values
        // count as not set and are not mentioned.
        world.writeSettings("[Schedule]\nExtraMonthly=lots\nExtraFrom=0\nLump=-5\nLumpMonth=0\nYears=99\n"
                            "Frequency=fortnightly\nCompounding=\nFirstPayment=\nView=Yearly\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        QTRY_VERIFY(s->isVisible());
        auto* label = s->findChild<QLabel*>("lblSavedValuesNote");
        QVERIFY(label);
        QVERIFY(label->isVisible());
        const QString note = "Some saved values could not be read; their defaults are used. Term: follows the "
                             "worksheet. Pay: Monthly. Extra payments, With each payment: $0.00. Extra payments, "
                             "from payment: 1. Extra payments, Lump sum: $0.00. Yearly view: off.";
        // The captions follow the window's order and not the file's, where the extra payments come
        // first.
        QCOMPARE(withoutIsolates(label->text()), note);
        // Given to a screen reader as well, and compared here without removing any marks.
        QCOMPARE(s->accessibleDescription(), note);
        QVERIFY(!label->font().bold());
        const QLabel* summary = s->findChild<QLabel*>("lblScheduleSummary");
        // The note lies below the summary and above the first input, so it is read before anything
        // is changed.
        QVERIFY(label->y() > summary->y() + summary->height() - 1);
        QVERIFY(label->y() + label->height() <= s->findChild<QSpinBox*>("edtYears")->y());

        // The worksheet worked out again: still there.
        leaveWith(w, F::edtInterestRate, "5");
        QVERIFY(label->isVisible());

        auto* years = s->findChild<QSpinBox*>("edtYears");
        years->setFocus(Qt::TabFocusReason);
        // One step up from the worksheet's 30 years. This is the user's first change in the
        // window, which ends the note and the description together.
        QTest::keyClick(years, Qt::Key_Up);
        QCOMPARE(years->value(), 31);
        QVERIFY(label->isHidden());
        QVERIFY(s->accessibleDescription().isEmpty());
    }

    // One value: the sentence for one; a first payment on a day that does not exist.
    void oneUnreadSavedValue()
    {
        WindowWorld world;
        // 30 February does not exist, so the first payment is the one value refused. A sum with
        // three decimals does read and is rounded: 1.005 becomes 1.01, which is 101 cents.
        world.writeSettings("[Schedule]\nFirstPayment=2027-02-30\nLump=1.005\nLumpMonth=4\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        auto* label = s->findChild<QLabel*>("lblSavedValuesNote");
        QVERIFY(label);
        QCOMPARE(withoutIsolates(label->text()),
                 QString("A saved value could not be read; its default is used. First payment: next month."));
        QCOMPARE(s->extras().lump, Money(101));
        // Changing the view is enough to dismiss the note, although it alters no saved value the
        // note named.
        s->findChild<QCheckBox*>("chkYearly")->click();
        QVERIFY(label->isHidden());

        // Values the program writes itself: no note.
        WindowWorld clean;
        // Years=0 and the empty first payment are how "not chosen" is written, and must not be
        // reported as unreadable.
        clean.writeSettings("[Schedule]\nExtraMonthly=0.00\nExtraFrom=1\nLump=0.00\nLumpMonth=0\nYears=0\n"
                            "Frequency=monthly\nCompounding=payment\nFirstPayment=\nView=monthly\n");
        WindowUnderTest again(clean);
        QVERIFY(again.show());
        ScheduleWindow* t = openSchedule(again);
        QVERIFY(t);
        const QLabel* none = t->findChild<QLabel*>("lblSavedValuesNote");
        // The label exists in either case; without anything to report it stays hidden.
        QVERIFY(none && none->isHidden());
    }
};

QUORVEL_TEST_MAIN(TestScheduleWindow)
#include "tst_schedule_window.moc"
