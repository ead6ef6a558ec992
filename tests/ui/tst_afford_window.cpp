// The "How Much Can I Afford?" window through the main window that owns it.
// Expected figures: the worked examples (checked independently by
// tests/arithmetic/afford_reference.py) and the program's own command line,
// run as built, whose CSV the reference checks over a wider table.
#include "AffordChart.h"
#include "ChartStyle.h"
#include "BidiIsolate.h"
#include "AffordDocument.h"
#include "AffordModel.h"
#include "AffordSettings.h"
#include "AffordWindow.h"
#include "CanadianAfford.h"
#include "NumericField.h"
#include "QuorvelApplication.h"
#include "RegionalSettingsReader.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"
#include "ChoicesToString.h"
#include "LoanPlan.h"
#include "BookFixture.h"
#include "PdfText.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QTableView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

using F = NumericFieldId;
using I = AffordWindow::Input;

namespace {

// Null both when no such window exists and when there is more than one, so a second window opened
// by mistake fails the tests that ask for it.
AffordWindow* affordOf(const TfrmMain& main)
{
    const auto windows = main.findChildren<AffordWindow*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

AffordWindow* openAfford(WindowUnderTest& w)
{
    w.window.toolAction("afford")->trigger();
    AffordWindow* a = affordOf(w.window);
    if (!a)
        return nullptr;
    QCoreApplication::processEvents();
    a->activateWindow();
    return QTest::qWaitForWindowActive(a) ? a : nullptr;
}

// The Canadian choice, the last of the presets, picked from the keyboard.
void chooseCanada(AffordWindow* a)
{
    QComboBox* presets = a->presetBox();
    presets->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 6; ++k)
        QTest::keyClick(presets, Qt::Key_Down);
    QVERIFY(a->canadian());
}

// Types `text` over the whole field and leaves it with Tab, as a user would.
void typeInto(QLineEdit* field, const QString& text)
{
    // The selection makes the typed text replace the old one instead of being inserted into it.
    // Tab then moves the focus on, which ends the editing as it would for a user.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The Canadian rules for this income, rate and amortization, the down
// payment in percent and 3,600 of taxes a year.
void enterCanadian(AffordWindow* a, const QString& income, const QString& rate, const QString& years)
{
    typeInto(a->field(I::IncomeInput), income);
    chooseCanada(a);
    typeInto(a->field(I::RateInput), rate);
    typeInto(a->field(I::YearsInput), years);
    a->findChild<QComboBox*>("cmbDownKind")->setCurrentIndex(1);
    typeInto(a->field(I::TaxesInput), "3600");
}

// An unreadable file gives an empty array, which then fails the comparison with the expected
// bytes.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The amount of a figure in the table the window shows (the US or the Canadian one).
QString amountOf(const AffordWindow* a, const QString& figure)
{
    const QAbstractItemModel* m = a->table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, AffordModel::FigureColumn).data().toString().remove(QChar(0x2068)).remove(QChar(0x2069)).startsWith(figure))
            return m->index(r, AffordModel::AmountColumn).data().toString().remove(QChar(0x2068)).remove(QChar(0x2069));
    return {};
}

// The command line's answer for these options, with the settings of `world`.
QByteArray commandLine(const WindowWorld& world, const QStringList& options, int* status = nullptr)
{
    // Runs the built program as a process of its own, so its figures come from outside this test's
    // window.
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the program at this world's folder, so that both sides work from the same settings.
    env.insert("QUORVEL_COMMON_APPDATA", world.dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    cli.setProcessEnvironment(env);
    cli.start(QUORVEL_PROGRAM, QStringList{"--afford"} + options);
    // If the program does not start or takes over 30 seconds, the answer is empty and *status
    // keeps the caller's value.
    if (!cli.waitForFinished(30000))
        return {};
    if (status)
        *status = cli.exitCode();
    return cli.readAllStandardOutput();
}

// The window's inputs typed as the command line spells them: option -> value.
void enter(AffordWindow* a, const QStringList& options)
{
    const auto combo = [a](const char* name) { return a->findChild<QComboBox*>(QLatin1String(name)); };
    for (int k = 0; k + 1 < options.size(); k += 2) {
        const QString option = options[k], value = options[k + 1];
        if (option == "--income") {
            a->findChild<QRadioButton*>("rbIncome")->click();
            typeInto(a->field(I::IncomeInput), value);
        } else if (option == "--budget") {
            a->findChild<QRadioButton*>("rbBudget")->click();
            typeInto(a->field(I::BudgetInput), value);
        } else if (option == "--debts") {
            typeInto(a->field(I::DebtsInput), value);
        } else if (option == "--limits") {
            const QStringList parts = value.split('/');
            QCheckBox* housing = a->findChild<QCheckBox*>("chkHousingLimit");
            QCheckBox* total = a->findChild<QCheckBox*>("chkTotalLimit");
            housing->setChecked(parts[0] != "-");
            total->setChecked(parts[1] != "-");
            if (parts[0] != "-")
                typeInto(a->field(I::HousingLimitInput), parts[0]);
            if (parts[1] != "-")
                typeInto(a->field(I::TotalLimitInput), parts[1]);
        } else if (option == "--rate") {
            typeInto(a->field(I::RateInput), value);
        } else if (option == "--years") {
            typeInto(a->field(I::YearsInput), value);
        } else if (option == "--down") {
            combo("cmbDownKind")->setCurrentIndex(0);
            typeInto(a->field(I::DownInput), value);
        } else if (option == "--down-percent") {
            combo("cmbDownKind")->setCurrentIndex(1);
            typeInto(a->field(I::DownPercentInput), value);
        } else if (option == "--taxes") {
            combo("cmbTaxKind")->setCurrentIndex(0);
            typeInto(a->field(I::TaxesInput), value);
        } else if (option == "--tax-rate") {
            combo("cmbTaxKind")->setCurrentIndex(1);
            typeInto(a->field(I::TaxRateInput), value);
        } else if (option == "--insurance") {
            typeInto(a->field(I::InsuranceInput), value);
        } else if (option == "--hoa") {
            typeInto(a->field(I::DuesInput), value);
        } else if (option == "--mi") {
            typeInto(a->field(I::InsurancePercentInput), value);
        } else if (option == "--savings") {
            typeInto(a->field(I::SavingsInput), value);
        } else if (option == "--closing-costs") {
            combo("cmbClosingKind")->setCurrentIndex(0);
            typeInto(a->field(I::ClosingInput), value);
        } else if (option == "--closing-percent") {
            combo("cmbClosingKind")->setCurrentIndex(1);
            typeInto(a->field(I::ClosingPercentInput), value);
        } else if (option == "--canada") { // its value ignored
            chooseCanada(a);
        } else if (option == "--arm") {
            a->findChild<QLineEdit*>("edtAffordArm")->setText(value);
        } else if (option == "--index") {
            a->findChild<QDoubleSpinBox*>("edtAffordIndex")->setValue(value.toDouble());
        }
    }
}

// Shared by several tests, which expect a price of $364,619 from it.
const QStringList kFirstWorkedExample{"--income", "100000", "--debts", "500", "--limits", "28/36",
                                      "--rate", "6.5", "--years", "30", "--down-percent", "20",
                                      "--tax-rate", "1.2", "--insurance", "1500"};

// The answer of 267,162 (tests/arithmetic/afford_reference.py): P&I 1,519.78
// + taxes and insurance 525.00 + mortgage insurance 120.22 + dues 75.00 = 2,240.00.
const QStringList kBudgetWithDuesAndInsurance{"--budget", "2240", "--rate", "6.5", "--years", "30",
                                              "--down-percent", "10", "--taxes", "4800", "--insurance", "1500",
                                              "--hoa", "75", "--mi", "0.6"};

} // namespace

class TestAffordWindow : public QObject {
    Q_OBJECT
private slots:
    // The window's CSV is the command line's for the same choices, byte for byte.
    void figuresEqualTheCommandLines_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("first worked example") << kFirstWorkedExample;
        QTest::newRow("second worked example: exactly at 80 %")
            << QStringList{"--income", "60000", "--rate", "6.5", "--years", "30", "--down", "40000",
                           "--taxes", "2400", "--insurance", "1500", "--mi", "0.6"};
        QTest::newRow("a budget, dues, mortgage insurance, 50 years")
            << QStringList{"--budget", "2750", "--rate", "5.875", "--years", "50", "--down-percent", "3.5",
                           "--tax-rate", "0.95", "--insurance", "1100", "--hoa", "225", "--mi", "0.55"};
        QTest::newRow("no housing limit, the total binding")
            << QStringList{"--income", "85000", "--debts", "900", "--limits", "-/45", "--rate", "7.25",
                           "--years", "20", "--down", "30000", "--taxes", "3100", "--insurance", "1250"};
        // 180,006 less 0.60 borrows 180,005.40: 500.02 a month at 0 %, over the budget.
        QTest::newRow("0 % on a half cent")
            << QStringList{"--budget", "500.01", "--rate", "0", "--years", "30", "--down", "0.60",
                           "--taxes", "0", "--insurance", "0"};
        // 10 % down and 3 % closing, each rounded to the cent, within 45,000 of savings: 346,153
        // (34,615.30 + 10,384.59 = 44,999.89; a dollar more is 45,000.02), far below the 28 % limit.
        QTest::newRow("the cash you have")
            << QStringList{"--income", "200000", "--rate", "6.5", "--years", "30", "--down-percent", "10",
                           "--tax-rate", "1.2", "--insurance", "1500", "--savings", "45000", "--closing-percent", "3"};
        // Found at the qualifying rate of 8 % (the greater of 6 + 2 and 4.31 + 2.75, Fannie Mae B3-6-04).
        QTest::newRow("an adjustable rate")
            << QStringList{"--income", "100000", "--debts", "500", "--rate", "6", "--years", "30", "--down-percent",
                           "20", "--taxes", "3000", "--insurance", "1200", "--arm", "5/6:2.75:2/1/5", "--index", "4.31"};
        QTest::newRow("closing costs as an amount, the housing limit binding")
            << QStringList{"--income", "90000", "--rate", "6.5", "--years", "30", "--down", "60000", "--taxes",
                           "3000", "--insurance", "1200", "--savings", "80000", "--closing-costs", "9500"};
    }
    void figuresEqualTheCommandLines()
    {
        QFETCH(QStringList, options);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, options);
        QVERIFY2(a->document().hasAnswer(), qPrintable(a->sentenceLabel()->text()));
        const QString csvPath = world.dir.filePath("afford.csv");
        QString error;
        QVERIFY2(a->writeCsv(csvPath, &error), qPrintable(error));
        int status = -1;
        const QByteArray expected = commandLine(world, options, &status);
        QCOMPARE(status, 0);
        QCOMPARE(fileBytes(csvPath), expected);
        // The window's book is the job's.
        const QString windowBook = world.dir.filePath("window.xlsx"), jobBook = world.dir.filePath("job.xlsx");
        QVERIFY2(a->writeSpreadsheet(windowBook, &error), qPrintable(error));
        QVERIFY(writeJobBook(world.dir.path(), QStringList{"--afford"} + options, jobBook));
        QCOMPARE(differingParts(windowBook, jobBook), QString());
        // The clipboard's text is the same row for a spreadsheet.
        QCOMPARE(a->copyText(), QString::fromUtf8(expected).replace(',', '\t').remove('\r'));

        if (QByteArray(QTest::currentDataTag()) == "0 % on a half cent") {
            QCOMPARE(amountOf(a, "Highest price"), QString("$180,005.00"));
            QCOMPARE(amountOf(a, "Principal and interest"), QString("$500.01"));
            QCOMPARE(amountOf(a, "$1.00 more in price"), QString("$500.02"));
        }
        if (QByteArray(QTest::currentDataTag()) == "the cash you have") {
            QCOMPARE(amountOf(a, "Highest price"), QString("$346,153.00"));
            QCOMPARE(amountOf(a, "Cash to close"), QString("$44,999.89"));
            QCOMPARE(amountOf(a, "Price set by"), QString("the cash you have"));
            QVERIFY2(expected.endsWith(",Conventional,0.00,10384.59,44999.89,the cash you have\r\n"), expected.constData());
            QVERIFY2(a->sentenceLabel()->text().endsWith("within the cash you have."),
                     qPrintable(a->sentenceLabel()->text()));
        }
        if (QByteArray(QTest::currentDataTag()) == "first worked example") {
            // The printout names the loan.
            const QString pdf = world.dir.filePath("afford.pdf");
            QVERIFY2(a->writePdf(pdf, &error), qPrintable(error));
            const QString printed = withoutIsolates(pdfFirstPageText(pdf));
            QVERIFY2(printed.contains("The loan: $291,695.20 at 6.5 % for 30 years, on a home of $364,619.00 with "
                                      "$72,923.80 down."),
                     qPrintable(printed.left(400)));
            QCOMPARE(amountOf(a, "Highest price"), QString("$364,619.00"));
            QCOMPARE(amountOf(a, "Down payment"), QString("$72,923.80"));
            QCOMPARE(amountOf(a, "Principal and interest"), QString("$1,843.71"));
            QCOMPARE(amountOf(a, "Taxes and insurance"), QString("$489.62"));
            QCOMPARE(amountOf(a, "Total housing payment"), QString("$2,333.33"));
            QCOMPARE(amountOf(a, "Housing ratio"), QString("28.000\u00a0%"));
            QCOMPARE(amountOf(a, "Total ratio"), QString("34.000\u00a0%"));
            QCOMPARE(amountOf(a, "$1.00 more in price would cost a month"), QString("$2,333.34"));
            QCOMPARE(a->sentenceLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069)),
                     QString("You can afford a home of up to $364,619 with 20\u00a0% down: $2,333.33 a month, "
                             "within your 28\u00a0% housing limit."));
            // The chart: 33 rates from 4.5 % to 8.5 %, the one typed at the answer.
            const std::vector<RatePoint>& points = a->document().byRate();
            QCOMPARE(int(points.size()), 33);
            QCOMPARE(points.front().rate, Rate(45'000));
            QCOMPARE(points[16].price, std::optional<std::int64_t>(364'619));
            QVERIFY(*points.front().price > *points.back().price);
        }
    }

    // With the most the window shows at once (the cash to close in the table;
    // an adjustable rate with its sentence, a rate kept from an earlier run
    // with its action, the note on a value that did not read, the mortgage
    // insurance warning and the whole cost; the Canadian rules with the
    // heating row), the window and its frame fit a laptop's screen above its
    // panel, every field at its least size, in a left-to-right and a
    // right-to-left money format.
    void fitsALaptopScreenWithItsFrame_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("cash to close") << "en_US" << QByteArray()
                                       << QStringList{"--income", "200000", "--savings", "45000", "--closing-percent", "3"};
        // 350,000 with 30,000 down: above 80 % of the value, with the plan's dues.
        const QByteArray busy = "[LastValues]\nSalesPrice=350000\nDownpayment=30000\nInterestRate=6.5\nterm=30\n"
                                "AnnualTaxes=4200\nAnnualInsurance=1500\n[GeneralValues]\nRun=1\n[Plan]\nHOA=75\n"
                                "[Afford]\nIncome=110000.00\nDebts=450.00\nRate=7.25\nYears=lots\nSavings=150000.00\n";
        const QStringList adjustable{"--arm", "5/6:2.75:2/1/5"};
        for (const char* locale : {"en_US", "ar_EG"}) {
            QTest::addRow("%s, adjustable, kept rate, note, insurance warning", locale) << locale << busy << adjustable;
            QTest::addRow("%s, Canadian rules", locale) << locale << busy + "Rules=Canada\n" << adjustable;
        }
    }
    void fitsALaptopScreenWithItsFrame()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, options);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        world.writeSettings(saved);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, options);
        QVERIFY(a->canadian() ? a->canadianAnswer().answer().ok() : a->document().hasAnswer());
        // On X11 (tst_afford_window_x11: a 1366x768 Xvfb, openbox's frame) the
        // screen's own work area; offscreen, a laptop's above a panel at the bottom.
        const bool x11 = QGuiApplication::platformName() == "xcb";
        const QRect laptop = x11 ? a->screen()->availableGeometry() : QRect(0, 0, 1366, 768 - 40);
        if (x11)
            QCOMPARE(a->screen()->geometry().size(), QSize(1366, 768));
        a->placeWithin(QRect(355, 150, 657, 422), laptop);
        const auto frameText = [a] {
            const QRect frame = a->frameGeometry();
            return QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        };
        // The window manager moves the frame when it gets to it.
        QTRY_VERIFY2(laptop.contains(a->frameGeometry()) && a->frameGeometry().top() < a->geometry().top(),
                     qPrintable(frameText()));
        QCOMPARE(a->size(), a->size().expandedTo(a->minimumSizeHint()));
        // Every figure's name whole in its column, none cut short.
        QCoreApplication::processEvents();
        const QAbstractItemModel* m = a->table()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString name = m->index(r, AffordModel::FigureColumn).data().toString();
            QFont font = a->table()->font();
            font.setBold(m->index(r, AffordModel::FigureColumn).data(Qt::FontRole).value<QFont>().bold());
            QVERIFY2(QFontMetrics(font).horizontalAdvance(name) + 8 <= a->table()->columnWidth(AffordModel::FigureColumn),
                     qPrintable(name));
        }
    }

    // A negative rate gives no price, as the comparison refuses one; the chart
    // starts at 0 %.
    void aNegativeRateIsRefused()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, kFirstWorkedExample);
        QVERIFY(a->document().hasAnswer());
        typeInto(a->field(I::RateInput), "-1");
        QCOMPARE(a->document().input().rate, Rate(-10'000));
        QVERIFY(!a->document().hasAnswer());
        QVERIFY(a->document().byRate().empty());
        QCOMPARE(a->field(I::RateInput)->accessibleDescription(), QString("Enter a rate of 0 % or more."));
        QCOMPARE(a->sentenceLabel()->text(), QString("Correct the inputs marked in red to see the highest price."));
        typeInto(a->field(I::RateInput), "1");
        QVERIFY(a->document().hasAnswer());
        QVERIFY(a->field(I::RateInput)->accessibleDescription().isEmpty());
        const std::vector<RatePoint>& points = a->document().byRate();
        QCOMPARE(points.front().rate, Rate(0));
        QCOMPARE(points.back().rate, Rate(30'000));
    }

    // "Use This Price": the worksheet then shows the window's P&I and PITI.
    void usePriceShowsTheSamePayments()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, kFirstWorkedExample);
        QVERIFY(a->usePriceButton()->isEnabled());
        // The note says all that goes into the worksheet, not the price alone.
        QCOMPARE(a->usePriceNote()->text().remove(QChar(0x2068)).remove(QChar(0x2069)),
                 QString("Puts $364,619, its down payment and this window's rate, term, taxes and insurance into the "
                         "worksheet and works it out."));
        QTest::mouseClick(a->usePriceButton(), Qt::LeftButton);
        // The button fills the worksheet and also works it out: the payments below are results,
        // not copied inputs. The taxes arrive as a yearly amount, 1.2 % of 364,619 = 4,375.43,
        // although they were typed here as a rate.
        QCOMPARE(w.text(F::edtSalesPrice), QString("364,619.00"));
        QCOMPARE(w.text(F::edtDownPayment), QString("72,923.80"));
        QCOMPARE(w.text(F::edtAnnualTaxes), QString("4,375.43"));
        QCOMPARE(w.text(F::edtMonthlyPI), QString("1,843.71"));
        QCOMPARE(w.text(F::edtMonthlyPITI), QString("2,333.33"));
        // This window follows the worksheet, so the worksheet's new values could come back and
        // shift the answer; the figures must stay as they were.
        QCOMPARE(amountOf(a, "Principal and interest"), QString("$1,843.71"));
        // The worksheet worked out again changes nothing here.
        QCOMPARE(a->document().answer().answer.price, std::int64_t(364'619));

        // A term the worksheet has no button for: the button says why it is off.
        typeInto(a->field(I::YearsInput), "25");
        // A term of 25 years still has an answer here; what is off is the transfer to the
        // worksheet.
        QVERIFY(a->document().hasAnswer());
        QVERIFY(!a->usePriceButton()->isEnabled());
        QVERIFY(a->usePriceNote()->text().contains("15, 20 and 30 years"));
    }

    // The Canadian choice: GDS and TDS at the qualifying rate, the premium in
    // the loan, what stops the price named. Expected figures from
    // tests/arithmetic/canada_afford_reference.py for the same inputs.
    void canadianChoice_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("debts");
        QTest::addColumn<QString>("down"); // percent
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("loan");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("binding");
        QTest::addColumn<QString>("said");
        QTest::newRow("GDS binds") << "120000" << "0" << "10" << "$509,460.00" << "$472,727.93" << "$2,693.17"
                                   << "GDS" << "GDS binds at the qualifying rate";
        QTest::newRow("TDS binds") << "120000" << "900" << "10" << "$446,758.00" << "$414,546.75" << "$2,361.71"
                                   << "TDS" << "TDS binds at the qualifying rate";
        // Far below GDS: 7 % down meets 5 % of 500,000 and 10 % of the rest up to 833,333.
        QTest::newRow("minimum down payment") << "1000000" << "0" << "7" << "$833,333.00" << "$805,999.68"
                                              << "$4,591.85" << "Minimum down payment"
                                              << "the minimum down payment stops the price there";
        QTest::newRow("insured-price cap") << "1000000" << "0" << "10" << "$1,499,999.00" << "$1,391,849.07"
                                           << "$7,929.48" << "Insured price below $1,500,000"
                                           << "the price must stay below $1,500,000 to be insured";
    }
    void canadianChoice()
    {
        QFETCH(QString, income);
        QFETCH(QString, debts);
        QFETCH(QString, down);
        QFETCH(QString, price);
        QFETCH(QString, loan);
        QFETCH(QString, payment);
        QFETCH(QString, binding);
        QFETCH(QString, said);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        typeInto(a->field(I::IncomeInput), income);
        typeInto(a->field(I::DebtsInput), debts);
        QComboBox* presets = a->presetBox();
        chooseCanada(a);
        QCOMPARE(a->findChild<QComboBox*>("cmbAffordCompounding")->currentIndex(), 1); // semi-annually
        QVERIFY(!a->field(I::InsuranceInput)->isEnabled());
        QVERIFY(a->field(I::HeatingInput)->isVisible());
        typeInto(a->field(I::RateInput), "4.79");
        typeInto(a->field(I::YearsInput), "25");
        a->findChild<QComboBox*>("cmbDownKind")->setCurrentIndex(1);
        typeInto(a->field(I::DownPercentInput), down);
        typeInto(a->field(I::TaxesInput), "3600");
        typeInto(a->field(I::InsuranceInput), "1500"); // not counted
        typeInto(a->field(I::DuesInput), "400");
        typeInto(a->field(I::HeatingInput), "150");
        QCOMPARE(a->table()->model(), static_cast<const QAbstractItemModel*>(&a->canadianAnswer()));
        QCOMPARE(amountOf(a, "Highest price"), price);
        QCOMPARE(amountOf(a, "Loan"), loan);
        QCOMPARE(amountOf(a, "Payment at your rate"), payment);
        QCOMPARE(amountOf(a, "Binding limit"), binding);
        // The window's CSV and book are the job's for the same figures.
        const QStringList options{"--canada", "--income", income, "--debts", debts, "--rate", "4.79", "--years",
                                  "25", "--down-percent", down, "--taxes", "3600", "--condo-fees", "400",
                                  "--heating", "150"};
        const QString csvPath = world.dir.filePath("canada.csv");
        QString error;
        QVERIFY2(a->writeCsv(csvPath, &error), qPrintable(error));
        int status = -1;
        QCOMPARE(fileBytes(csvPath), commandLine(world, options, &status));
        QCOMPARE(status, 0);
        const QString windowBook = world.dir.filePath("window.xlsx"), jobBook = world.dir.filePath("job.xlsx");
        QVERIFY2(a->writeSpreadsheet(windowBook, &error), qPrintable(error));
        QVERIFY(writeJobBook(world.dir.path(), QStringList{"--afford"} + options, jobBook));
        QCOMPARE(differingParts(windowBook, jobBook), QString());
        const QString sentence = a->sentenceLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069));
        QVERIFY2(sentence.contains(said), qPrintable(sentence));
        QVERIFY(!a->usePriceButton()->isEnabled());
        // The choice is kept with the heating and the compounding.
        const AffordChoices kept = a->choices();
        QVERIFY(kept.canada);
        QCOMPARE(kept.heating, Money(15'000));
        QCOMPARE(kept.compounding, Compounding::SemiAnnually);
        // Back to a US choice: the US answer and its table again.
        QTest::keyClick(presets, Qt::Key_Up);
        QVERIFY(!a->canadian());
        QCOMPARE(a->table()->model(), static_cast<QAbstractItemModel*>(a->model()));
    }

    // A conventional loan of exactly 80 % of the price carries no mortgage
    // insurance: 443,264 with 88,652.80 down borrows 354,611.20, 2,300.00 a
    // month at 6.75 % over 30 years (the rules' decimal arithmetic), 2,800.00
    // with 500.00 of taxes and insurance; no line adds a premium to it.
    void noMortgageInsuranceAtEightyPercent()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, {"--income", "120000", "--debts", "500", "--limits", "28/36", "--rate", "6.75", "--years", "30",
                  "--down-percent", "20", "--taxes", "4800", "--insurance", "1200", "--mi", "0.46"});
        QCOMPARE(amountOf(a, "Highest price"), QString("$443,264.00"));
        QCOMPARE(amountOf(a, "Principal and interest"), QString("$2,300.00"));
        QCOMPARE(amountOf(a, "Mortgage insurance"), QString("$0.00"));
        QCOMPARE(amountOf(a, "Total housing payment"), QString("$2,800.00"));
        const QString cost = a->costLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069));
        QVERIFY2(!cost.contains("$135.93") && !cost.contains("ends after payment") && !cost.contains("$2,935.93"),
                 qPrintable(cost));
    }

    // The plan's cost line belongs to the US answer on screen: the Canadian
    // choice hides it, through a Reset and a new rate.
    void theCanadianChoiceShowsNoUsCostLine()
    {
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Plan]\nProgram=FHA\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        typeInto(a->field(I::IncomeInput), "120000");
        QVERIFY2(a->costLabel()->text().startsWith("FHA: the whole monthly cost"), qPrintable(a->costLabel()->text()));
        QVERIFY(a->costLabel()->isVisible());
        chooseCanada(a);
        QVERIFY2(a->costLabel()->isHidden(), qPrintable(a->costLabel()->text()));
        w.window.findChild<QAction*>("mnuFileReset")->trigger();
        typeInto(a->field(I::RateInput), "4.79");
        QVERIFY(a->canadian());
        QVERIFY2(a->costLabel()->isHidden() && a->costLabel()->text().isEmpty(), qPrintable(a->costLabel()->text()));
    }

    // The cost line follows every key typed into a plan-backed input, as the
    // table does. A budget of 2,240.00 at 6.5 % over 30 years, 10 % down,
    // taxes 4,800 and insurance 1,500 a year, dues 75.00 and mortgage insurance
    // 0.6 % buys 267,162 (tests/arithmetic/afford_reference.py): P&I 1,519.78
    // + taxes and insurance 525.00 + mortgage insurance 120.22 + dues 75.00 =
    // 2,240.00. The input named is typed last, key by key, after its Alt letter
    // (the closing costs, which have none, after Tab from the savings of
    // 100,000, more than the 34,716.20 to close).
    void theCostLineFollowsEachKeyTyped_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("typed");
        QTest::newRow("dues") << int(I::DuesInput) << int(Qt::Key_S) << "75";
        QTest::newRow("mortgage insurance") << int(I::InsurancePercentInput) << int(Qt::Key_G) << "0.6";
        QTest::newRow("closing costs") << int(I::ClosingInput) << 0 << "8000";
    }
    void theCostLineFollowsEachKeyTyped()
    {
        QFETCH(int, last);
        QFETCH(int, letter);
        QFETCH(QString, typed);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QStringList options = kBudgetWithDuesAndInsurance + QStringList{"--savings", "100000", "--closing-costs", "8000"};
        const QString option = last == int(I::DuesInput) ? "--hoa" : last == int(I::InsurancePercentInput) ? "--mi"
                                                                                                         : "--closing-costs";
        options.remove(options.indexOf(option), 2);
        enter(a, options);
        NumericField* field = a->field(I(last));
        if (letter) {
            QTest::keyClick(a, Qt::Key(letter), Qt::AltModifier);
        } else {
            a->field(I::SavingsInput)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(a->field(I::SavingsInput), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(amountOf(a, "Total housing payment"), QString("$2,240.00"));
        QCOMPARE(amountOf(a, "Mortgage insurance"), QString("$120.22"));
        QCOMPARE(amountOf(a, "HOA or condo dues"), QString("$75.00"));
        QCOMPARE(amountOf(a, "Closing costs"), QString("$8,000.00"));
        const QString cost = withoutIsolates(a->costLabel()->text());
        QVERIFY2(cost.startsWith("Conventional: the whole monthly cost, with taxes, insurance, mortgage insurance and "
                                 "dues, is $2,240.00. "),
                 qPrintable(cost));
        QVERIFY2(cost.endsWith(" The worksheet's PITI leaves out mortgage insurance, $120.22, and dues, $75.00."),
                 qPrintable(cost));
        // What every other window and the saved plan hear is what was typed.
        const LoanPlan* shared = w.window.findChild<LoanPlan*>();
        QVERIFY(shared);
        const PlanValues plan = shared->values();
        QCOMPARE(plan.hoa, Money(7'500));
        QCOMPARE(plan.mortgageInsurance, Percent(600));
        QCOMPARE(plan.closingCosts, Money(800'000));
    }

    // The program chosen from the keyboard (Alt+V, then Down and Up) names the
    // cost line at once, and back on the conventional loan its figures again.
    void theCostLineFollowsTheProgramChosen()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, kBudgetWithDuesAndInsurance);
        QTest::keyClick(a, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a->programBox()));
        QTest::keyClick(a->programBox(), Qt::Key_Down);
        QCOMPARE(a->programBox()->currentText(), QString("FHA"));
        QVERIFY2(withoutIsolates(a->costLabel()->text()).startsWith("FHA: the whole monthly cost"),
                 qPrintable(a->costLabel()->text()));
        QTest::keyClick(a->programBox(), Qt::Key_Up);
        QCOMPARE(amountOf(a, "Total housing payment"), QString("$2,240.00"));
        QVERIFY2(withoutIsolates(a->costLabel()->text())
                     .startsWith("Conventional: the whole monthly cost, with taxes, insurance, mortgage insurance and "
                                 "dues, is $2,240.00."),
                 qPrintable(a->costLabel()->text()));
    }

    // The first line calls only what this window still takes from the
    // worksheet's examples (500.00 a year each of taxes and insurance) an
    // example: not taxes or insurance typed here, nor taxes as a rate of the price.
    void theExampleNoteNamesOnlyWhatIsStillAnExample_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("line");
        QTest::newRow("nothing typed")
            << QStringList{"--income", "100000"}
            << "The taxes and insurance are the worksheet's examples ($500.00 a year each): enter your own.";
        QTest::newRow("taxes typed") << QStringList{"--income", "100000", "--taxes", "4800"}
                                     << "The insurance is the worksheet's example ($500.00 a year): enter your own.";
        QTest::newRow("taxes as a rate of the price")
            << QStringList{"--income", "100000", "--tax-rate", "1.2"}
            << "The insurance is the worksheet's example ($500.00 a year): enter your own.";
        QTest::newRow("insurance typed") << QStringList{"--income", "100000", "--insurance", "1500"}
                                         << "The taxes are the worksheet's example ($500.00 a year): enter your own.";
        QTest::newRow("both typed") << QStringList{"--income", "100000", "--taxes", "4800", "--insurance", "1500"}
                                    << "Some of the rate, term, down payment, taxes and insurance are this window's own.";
    }
    void theExampleNoteNamesOnlyWhatIsStillAnExample()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, line);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, options);
        QCOMPARE(withoutIsolates(a->followLabel()->text()), line);
        QVERIFY(a->followLabel()->isVisible());
    }

    // A file from before the shared plan, its dues and mortgage insurance in
    // [Afford] only: the window shows them, and the job works with them (the
    // answer of theCostLineFollowsEachKeyTyped: its MI 120.22 and HOA 75.00).
    void showsTheDuesAndInsuranceOfAnEarlierBuild()
    {
        WindowWorld world;
        world.writeSettings(fileBytes(QStringLiteral(SETTINGS_FIXTURES "/afford-before-plan.ini")));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QCOMPARE(a->field(I::DuesInput)->text(), QString("75.00"));
        QCOMPARE(a->field(I::InsurancePercentInput)->text(), QString("0.600"));
        // The term (30 years) from the file, so that the job reads it.
        const QByteArray csv = commandLine(world, {"--budget", "2240", "--rate", "6.5", "--down-percent", "10",
                                                   "--taxes", "4800", "--insurance", "1500"});
        QVERIFY2(csv.contains("\r\n267162.00,26716.20,240445.80,1519.78,525.00,120.22,75.00,2240.00,"), csv.constData());
    }

    // An insured amortization beyond 25 years (its premium 0.20 % higher) is
    // open only to a first-time buyer or a new build: the answer says so
    // whenever it rests on one, and only then.
    void canadianThirtyYearsNeedAFirstTimeBuyerOrNewBuild_data()
    {
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("down"); // percent
        QTest::addColumn<bool>("said");
        QTest::newRow("30 years, insured") << "30" << "10" << true;
        QTest::newRow("25 years, insured") << "25" << "10" << false;
        QTest::newRow("30 years, 20 % down: not insured") << "30" << "20" << false;
    }
    void canadianThirtyYearsNeedAFirstTimeBuyerOrNewBuild()
    {
        QFETCH(QString, years);
        QFETCH(QString, down);
        QFETCH(bool, said);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enterCanadian(a, "120000", "4.79", years);
        typeInto(a->field(I::DownPercentInput), down);
        QVERIFY(a->canadianAnswer().answer().ok());
        const QString sentence = withoutIsolates(a->sentenceLabel()->text());
        QCOMPARE(sentence.contains("only to a first-time buyer or for a new build"), said);
        QCOMPARE(sentence.contains("25 years"), said);
    }

    // A percent below 5 is short at every price: the sentence says so, not
    // the figures of a one-dollar home.
    void canadianDownPercentBelowMinimum()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enterCanadian(a, "100000", "5", "25");
        for (const char* percent : {"4", "4.65"}) {
            typeInto(a->field(I::DownPercentInput), percent);
            QVERIFY(!a->canadianAnswer().answer().ok());
            const QString sentence = a->sentenceLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069));
            QCOMPARE(sentence, QString("No price fits: %1\u00a0% down is below the minimum down payment (5 % of the first "
                                       "$500,000 and 10 % of the rest).")
                                   .arg(percent));
        }
    }

    void presetsSetTheLimits()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QComboBox* presets = a->presetBox();
        QCOMPARE(presets->count(), 7);
        QCOMPARE(presets->currentText(), QString("Rule of thumb (28 % / 36 %)"));
        QCOMPARE(presets->itemText(1), QString("Conventional loan, manual underwriting (36 % total; up to 45 % with "
                                               "strong credit and reserves)"));
        QCOMPARE(presets->itemText(2), QString("Conventional loan, automated underwriting (50 % total)"));
        QCOMPARE(presets->itemText(3), QString("FHA (31 % / 43 %)"));
        QCOMPARE(presets->itemText(4), QString("VA (41 % total)"));
        QCOMPARE(presets->itemText(5), QString("Custom"));
        QCOMPARE(presets->itemText(6), QString("Canada: CMHC insured, stress test"));
        typeInto(a->field(I::IncomeInput), "90000");
        // Chosen with the keyboard, as a user would.
        presets->setFocus(Qt::TabFocusReason);
        QTest::keyClick(presets, Qt::Key_Down);
        QTest::keyClick(presets, Qt::Key_Down);
        QTest::keyClick(presets, Qt::Key_Down);
        QCOMPARE(presets->currentIndex(), 3);
        QCOMPARE(a->document().input().housingLimit, std::optional<Percent>(Percent(31'000)));
        QCOMPARE(a->document().input().totalLimit, std::optional<Percent>(Percent(43'000)));
        QTest::keyClick(presets, Qt::Key_Down);
        QVERIFY(!a->document().input().housingLimit);
        QCOMPARE(a->document().input().totalLimit, std::optional<Percent>(Percent(41'000)));
        QVERIFY(!a->field(I::HousingLimitInput)->isEnabled());
        // Another limit typed: Custom.
        typeInto(a->field(I::TotalLimitInput), "40");
        QCOMPARE(presets->currentIndex(), 5);
        QCOMPARE(a->document().input().totalLimit, std::optional<Percent>(Percent(40'000)));
        QVERIFY(a->used());
    }

    void saysWhyNothingFits()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QVERIFY(a->sentenceLabel()->text().startsWith("Enter your gross annual income"));
        enter(a, {"--income", "60000", "--debts", "1900"});
        QVERIFY(!a->document().hasAnswer());
        QCOMPARE(a->sentenceLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069)),
                 QString("Your other debts already take 38\u00a0% of your income; the total limit is 36\u00a0%."));
        QVERIFY(!a->usePriceButton()->isEnabled());
        QCOMPARE(a->model()->rowCount(), 0);
        typeInto(a->field(I::YearsInput), "51");
        QCOMPARE(a->field(I::YearsInput)->accessibleDescription(), QString("Enter 1 to 50 whole years."));
        // A negative income is named as such, not taken for one not yet typed.
        typeInto(a->field(I::YearsInput), "30");
        typeInto(a->field(I::IncomeInput), "-60000");
        QCOMPARE(a->sentenceLabel()->text(), QString("The income cannot be negative: enter your gross annual income, "
                                                     "or choose a monthly budget."));

        // Savings below the worksheet's down payment of 20,000 close on no price.
        enter(a, {"--income", "100000", "--debts", "0", "--savings", "15000"});
        QVERIFY(!a->document().hasAnswer());
        QCOMPARE(a->sentenceLabel()->text().remove(QChar(0x2068)).remove(QChar(0x2069)),
                 QString("No price fits: the cash to close of the cheapest price with a loan ($20,001: down payment "
                         "$20,000.00, closing costs $0.00) is more than the savings, $15,000.00."));
        // Closing costs above the whole price are marked where they were typed.
        enter(a, {"--savings", "0", "--closing-percent", "150"});
        QCOMPARE(a->field(I::ClosingPercentInput)->accessibleDescription(),
                 QString("Enter closing costs from 0 to 100 % of the price."));
        QCOMPARE(a->field(I::TaxRateInput)->accessibleDescription(), QString());
    }

    // Rate, term, down payment, taxes and insurance follow the worksheet until changed here.
    void followsTheWorksheetUntilChanged()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        // Nothing has been typed yet, so these are the worksheet's own starting values.
        QCOMPARE(a->field(I::RateInput)->text(), QString("6.0000"));
        QCOMPARE(a->field(I::DownInput)->text(), QString("20,000.00"));
        // From here on the rate belongs to this window, while the other inputs still follow the
        // worksheet.
        typeInto(a->field(I::RateInput), "7.125");
        // The worksheet worked out with a new rate, down payment and insurance.
        w.field(F::edtInterestRate)->setValue(5.5);
        w.field(F::edtDownPayment)->setValue(35000);
        w.field(F::edtAnnualInsurance)->setValue(1800);
        // The values set above are taken over once the worksheet has been worked out.
        w.window.Calculate();
        // Following is decided field by field: the rate keeps 7.125 and ignores the worksheet's
        // 5.5, while the down payment and insurance take the new values.
        QCOMPARE(a->field(I::RateInput)->text(), QString("7.1250"));
        QCOMPARE(a->field(I::DownInput)->text(), QString("35,000.00"));
        QCOMPARE(a->field(I::InsuranceInput)->text(), QString("1,800.00"));
    }

    // Taxes and insurance apart: each field follows its own figure of the
    // worksheet, and the printed choices name each as itself.
    void followsTaxesAndInsuranceApart()
    {
        WindowWorld world;
        world.writeSettings(kTaxesApartFromInsurance);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QCOMPARE(a->field(I::TaxesInput)->text(), QString("3,600.00"));
        QCOMPARE(a->field(I::InsuranceInput)->text(), QString("1,200.00"));
        QVERIFY2(withoutIsolates(a->document().inputsText()).contains("taxes $3,600.00 a year, insurance $1,200.00 a year"),
                 qPrintable(a->document().inputsText()));
        w.field(F::edtAnnualTaxes)->setValue(2400);
        w.window.Calculate();
        QCOMPARE(a->field(I::TaxesInput)->text(), QString("2,400.00"));
        QCOMPARE(a->field(I::InsuranceInput)->text(), QString("1,200.00"));
    }

    // A window opened and looked at, or never opened: the same bytes as before;
    // used with a change, its choices come back next session.
    void settingsOnlyOnceUsed()
    {
        QByteArray never;
        for (const bool open : {false, true}) {
            WindowWorld world;
            world.writeSettings("; mine\n[LastValues]\nInterestRate=6.5\n");
            {
                WindowUnderTest w(world);
                QVERIFY(w.show());
                if (open) {
                    AffordWindow* a = openAfford(w);
                    QVERIFY(a);
                    a->chart()->setFocus();
                    a->close();
                    QVERIFY(!a->used());
                }
                w.window.close();
            }
            if (!open)
                never = world.settings();
            else
                QCOMPARE(world.settings(), never);
        }
        QVERIFY(!never.contains("[Afford]"));

        WindowWorld world;
        AffordChoices chosen;
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            AffordWindow* a = openAfford(w);
            QVERIFY(a);
            enter(a, kFirstWorkedExample + QStringList{"--savings", "90000", "--closing-costs", "8000"});
            chosen = a->choices();
            w.window.close();
        }
        // Only what the user set: the income mode and the closing costs as an amount are the defaults.
        QVERIFY(world.settings().contains("[Afford]\nIncome=100000.00\nDebts=500.00\n"));
        QVERIFY(!world.settings().contains("Mode=") && !world.settings().contains("ClosingKind="));
        // The savings are the window's own; the closing costs the plan's, shared with the other windows.
        QVERIFY(world.settings().contains("\nSavings=90000.00\n"));
        QVERIFY(world.settings().contains("\nClosingCosts=8000.00\n"));
        WindowUnderTest again(world);
        QVERIFY(again.show());
        AffordWindow* a = openAfford(again);
        QVERIFY(a);
        QCOMPARE(a->choices(), chosen);
        QCOMPARE(a->document().answer().answer.price, std::int64_t(364'619));
        QCOMPARE(a->document().input().savings, std::optional<Cents>(Money(9'000'000)));
        QCOMPARE(a->document().input().closingCosts, Money(800'000));
        QVERIFY(!a->used());
    }

    // Read in ar_EG, where every amount is isolated on screen: cells without the
    // isolates, rows known by their figures, the sentence a Tab stop, the unit
    // boxes by what they choose.
    void readsToAScreenReader()
    {
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale("ar_EG"));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, {"--income", "96000", "--debts", "400"});
        QVERIFY(a->model()->rowCount() > 5);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(a->findChild<QTableView*>("tblAfford"))->tableInterface();
        QVERIFY(table);
        bool isolatedOnScreen = false;
        for (int r = 0; r < a->model()->rowCount(); ++r) {
            const QString figure = a->model()->index(r, AffordModel::FigureColumn).data().toString();
            for (int c = 0; c < AffordModel::ColumnCount; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                const QString shown = a->model()->index(r, c).data().toString();
                isolatedOnScreen |= shown != withoutIsolates(shown);
                QCOMPARE(cell->text(QAccessible::Name), withoutIsolates(shown));
                const auto headers = cell->tableCellInterface()->rowHeaderCells();
                QCOMPARE(headers.size(), 1);
                QCOMPARE(headers.first()->text(QAccessible::Name), withoutIsolates(figure));
            }
        }
        QVERIFY(isolatedOnScreen);

        // The sentence comes after the last input: the adjustable rate's terms (its index is
        // there only for an adjustable rate, heating only for Canada).
        auto* adjustable = a->findChild<QLineEdit*>("edtAffordArm");
        QVERIFY(adjustable);
        adjustable->setFocus(Qt::TabFocusReason);
        QTest::keyClick(adjustable, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a->sentenceLabel());
        QCOMPARE(QAccessible::queryAccessibleInterface(a->sentenceLabel())->text(QAccessible::Name),
                 withoutIsolates(a->sentenceLabel()->text()));

        for (const auto& [name, reads] : {std::pair{"cmbDownKind", "Down payment as"}, {"cmbTaxKind", "Property taxes as"}}) {
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(a->findChild<QComboBox*>(name));
            QCOMPARE(box->text(QAccessible::Name), QString(reads));
            QCOMPARE(box->text(QAccessible::Value), QString("amount"));
        }
    }

    void chartLabelsApart_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed"); // a rate, or none: the worksheet's 6 %
        QTest::newRow("ar_EG") << "ar_EG" << "";
        QTest::newRow("en_US") << "en_US" << "";
        QTest::newRow("fr_CA") << "fr_CA" << "";
        QTest::newRow("en_US, 4.125") << "en_US" << "4.125";
        QTest::newRow("de_DE, 4.125") << "de_DE" << "4.125";
        QTest::newRow("en_US, 6.5") << "en_US" << "6.5";
        QTest::newRow("en_US, 10.0625") << "en_US" << "10.0625";
    }
    // No two texts along the chart's axes overlap, in a currency written after
    // the amount (ar_EG) or before it, at every size; and the rates across read
    // as the rate field shows them: 4.125 % typed is labelled with all of its
    // digits, never rounded to 4.13.
    void chartLabelsApart()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        WindowWorld world;
        world.regional.settings = readRegionalSettings(QLocale(locale));
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, {"--income", "96000"});
        if (!typed.isEmpty())
            typeInto(a->field(I::RateInput), typed);
        const QFontMetricsF fm(chart_style::font());
        for (const QSizeF size : {QSizeF(300, 150), QSizeF(480, 220), QSizeF(900, 400)}) {
            const auto labels = a->chart()->axisLabels(QRectF(QPointF(0, 0), size));
            QVERIFY(labels.size() > 5);
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j) {
                    const QRectF one = fm.boundingRect(labels[i].box, labels[i].flags, labels[i].text);
                    const QRectF other = fm.boundingRect(labels[j].box, labels[j].flags, labels[j].text);
                    QVERIFY2(!one.intersects(other), qPrintable(labels[i].text + " and " + labels[j].text));
                }
        }
        // "4.1250", as the field shows it, with the locale's decimal character
        // (the fixture's fields keep "." while the figures follow the locale).
        const QLocale reader(locale);
        const QString field = a->field(I::RateInput)->text().replace('.', reader.decimalPoint());
        bool ok = false;
        const double shown = reader.toDouble(field, &ok);
        QVERIFY2(ok, qPrintable(field));
        QStringList texts;
        for (const auto& label : a->chart()->axisLabels(QRectF(0, 0, 900, 400)))
            texts << label.text;
        // The label at the typed rate: the field's own text, at most its zeros
        // after the second decimal left off, and the same number read back.
        const QString decimal = reader.decimalPoint();
        const qsizetype point = field.indexOf(decimal);
        QVERIFY(point > 0);
        bool found = false;
        for (const QString& text : texts) {
            if (!text.endsWith(" %"))
                continue;
            const QString number = text.chopped(2);
            if (number.size() >= point + 3 && field.startsWith(number) && reader.toDouble(number) == shown)
                found = true;
        }
        QVERIFY2(found, qPrintable(field + " among " + texts.join(" | ")));
    }

    // Switching a figure between an amount and a percent of the price keeps
    // the same figure, said in the other unit at the price shown: the amount
    // over the highest price, rounded half up to the percent field's three
    // decimals, while the answer and the table go on from the amount typed,
    // and back the amount as typed.
    void switchingTheUnitKeepsTheFigure_data()
    {
        QTest::addColumn<QStringList>("options"); // typed first, as the command line spells them
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("amountInput");
        QTest::addColumn<int>("percentInput");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("row"); // the table's row of the amount, if it has one
        const QStringList income{"--income", "96000"};
        QTest::newRow("down payment of 5.00") << income << "cmbDownKind" << int(I::DownInput)
                                              << int(I::DownPercentInput) << "5" << "Down payment";
        QTest::newRow("down payment of 45,000") << income << "cmbDownKind" << int(I::DownInput)
                                                << int(I::DownPercentInput) << "45000" << "Down payment";
        QTest::newRow("taxes of 3,600") << income << "cmbTaxKind" << int(I::TaxesInput) << int(I::TaxRateInput)
                                        << "3600" << "";
        QTest::newRow("taxes of 7.77") << income << "cmbTaxKind" << int(I::TaxesInput) << int(I::TaxRateInput)
                                       << "7.77" << "";
        const QStringList canada = income + QStringList{"--canada", ""};
        QTest::newRow("Canadian down payment of 45,000") << canada << "cmbDownKind" << int(I::DownInput)
                                                         << int(I::DownPercentInput) << "45000" << "Down payment";
        QTest::newRow("Canadian taxes of 3,600") << canada << "cmbTaxKind" << int(I::TaxesInput)
                                                 << int(I::TaxRateInput) << "3600" << "";
        QTest::newRow("closing costs of 9,000") << income + QStringList{"--savings", "200000"} << "cmbClosingKind"
                                                << int(I::ClosingInput) << int(I::ClosingPercentInput) << "9000"
                                                << "Closing costs";
        QTest::newRow("closing costs of 12,345.67, cash binding")
            << income + QStringList{"--savings", "40000"} << "cmbClosingKind" << int(I::ClosingInput)
            << int(I::ClosingPercentInput) << "12345.67" << "Closing costs";
    }
    void switchingTheUnitKeepsTheFigure()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, box);
        QFETCH(int, amountInput);
        QFETCH(int, percentInput);
        QFETCH(QString, typed);
        QFETCH(QString, row);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, options);
        typeInto(a->field(I(amountInput)), typed);
        const auto digits = [](QString text) { return text.remove(QRegularExpression("[^0-9]")).toLongLong(); };
        const qint64 price = digits(amountOf(a, "Highest price")) / 100;
        const qint64 cents = digits(a->field(I(amountInput))->text());
        QVERIFY(price > 0 && cents > 0);
        const qint64 thousandths = (cents * 1000 * 2 + price) / (2 * price); // half up
        auto* kind = a->findChild<QComboBox*>(box);
        kind->setFocus(Qt::TabFocusReason);
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(kind->currentIndex(), 1);
        QCOMPARE(a->field(I(percentInput))->text(),
                 QString("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QChar('0')));
        // The answer still rests on the amount typed: the same price and amount.
        const qint64 priceNow = digits(amountOf(a, "Highest price")) / 100;
        QCOMPARE(priceNow, price);
        const qint64 back = cents;
        const QString amount = QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(back / 100.0);
        if (!row.isEmpty())
            QCOMPARE(amountOf(a, row), amount);
        QTest::keyClick(kind, Qt::Key_Up);
        QCOMPARE(kind->currentIndex(), 0);
        QCOMPARE("$" + a->field(I(amountInput))->text(), amount);
        // The closing costs' amount is the plan's: it is saved there.
        w.window.close();
        if (I(amountInput) == I::ClosingInput)
            QVERIFY2(world.settings().contains(
                         QString("ClosingCosts=%1.%2\n").arg(back / 100).arg(back % 100, 2, 10, QChar('0')).toLatin1()),
                     world.settings().constData());
    }

    // A switch of the unit alone changes nothing the buyer typed: the answer
    // keeps resting on the figure as typed, the field merely says it in the
    // other unit, switching back shows it exactly as typed, and the exit saves
    // it with its unit. Once a figure is typed in the new unit, it rules.
    void switchingTheUnitLosesNothingTyped_data()
    {
        QTest::addColumn<QStringList>("options"); // typed first, as the command line spells them
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("amountInput");
        QTest::addColumn<int>("percentInput");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved"); // the figure saved at exit after the bare switch
        QTest::addColumn<QString>("newPercent");
        QTest::addColumn<qint64>("priceThen"); // with that percent typed (0: only other than before)
        // afford_reference.py csv --income 96000 --debts 450 --rate 6.75 --years 30 --mi 0.46 --taxes 0
        // --insurance 0 and --down 60000: 386088.00; with --down-percent 20 instead: 431701.00
        const QStringList plan{"--income", "96000", "--debts", "450", "--rate", "6.75", "--years", "30",
                               "--mi", "0.46", "--taxes", "0", "--insurance", "0"};
        QTest::newRow("down payment of 60,000") << plan << "cmbDownKind" << int(I::DownInput) << int(I::DownPercentInput)
                                                << "60000" << "\nDown=60000\\.00\n" << "20"
                                                << qint64(431701);
        QTest::newRow("taxes of 3,600") << plan << "cmbTaxKind" << int(I::TaxesInput) << int(I::TaxRateInput) << "3600"
                                        << "\nTaxes=3600\\.00\n" << "2" << qint64(0);
        QTest::newRow("closing costs of 12,345.67")
            << plan + QStringList{"--savings", "40000"} << "cmbClosingKind" << int(I::ClosingInput)
            << int(I::ClosingPercentInput) << "12345.67" << "\nClosingCosts=12345\\.67\n" << "10" << qint64(0);
    }
    void switchingTheUnitLosesNothingTyped()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, box);
        QFETCH(int, amountInput);
        QFETCH(int, percentInput);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, newPercent);
        QFETCH(qint64, priceThen);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        enter(a, options);
        typeInto(a->field(I(amountInput)), typed);
        const QString typedText = a->field(I(amountInput))->text();
        const auto digits = [](QString text) { return text.remove(QRegularExpression("[^0-9]")).toLongLong(); };
        const qint64 price = digits(amountOf(a, "Highest price")) / 100;
        if (I(amountInput) == I::DownInput)
            QCOMPARE(price, qint64(386088));
        auto* kind = a->findChild<QComboBox*>(box);
        kind->setFocus(Qt::TabFocusReason);
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(kind, Qt::Key_Down);
            QCOMPARE(kind->currentIndex(), 1);
            QVERIFY(!a->field(I(percentInput))->text().isEmpty());
            QCOMPARE(digits(amountOf(a, "Highest price")) / 100, price);
            QTest::keyClick(kind, Qt::Key_Up);
            QCOMPARE(kind->currentIndex(), 0);
            QCOMPARE(a->field(I(amountInput))->text(), typedText);
            QCOMPARE(digits(amountOf(a, "Highest price")) / 100, price);
        }
        // A bare switch, then the exit: the figure as typed, in its unit.
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(digits(amountOf(a, "Highest price")) / 100, price);
        w.window.close();
        QVERIFY2(QString::fromUtf8(world.settings()).contains(QRegularExpression(saved)), world.settings().constData());
        QVERIFY2(!QString::fromUtf8(world.settings()).contains(QRegularExpression("Kind=(Percent|Rate)")),
                 world.settings().constData()); // the amount's unit, the one written by default
        // The next run shows it so, and a figure typed in the new unit rules.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        a = openAfford(again);
        QVERIFY(a);
        kind = a->findChild<QComboBox*>(box);
        QCOMPARE(kind->currentIndex(), 0);
        QCOMPARE(a->field(I(amountInput))->text(), typedText);
        QCOMPARE(digits(amountOf(a, "Highest price")) / 100, price);
        kind->setFocus(Qt::TabFocusReason);
        QTest::keyClick(kind, Qt::Key_Down);
        // Typed in the new unit, the new figure rules.
        typeInto(a->field(I(percentInput)), newPercent);
        const qint64 priceNow = digits(amountOf(a, "Highest price")) / 100;
        if (priceThen)
            QCOMPARE(priceNow, priceThen);
        else
            QVERIFY(priceNow != price);
        QTest::keyClick(kind, Qt::Key_Up);
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(a->field(I(percentInput))->text(), QLocale(QLocale::English, QLocale::UnitedStates).toString(newPercent.toDouble(), 'f', 3));
        QCOMPARE(digits(amountOf(a, "Highest price")) / 100, priceNow);
    }

    // Every letter of the window's labels and buttons belongs to one control.
    void mnemonicsAreUnique()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        // Maps each letter to the text that claimed it first, so a clash can name both texts.
        QMap<QChar, QString> letters;
        const auto take = [&](const QString& text) {
            const qsizetype amp = text.indexOf('&');
            if (amp < 0)
                return;
            // Mnemonics ignore case, so "&Rate" and "p&rice" would clash on r. An ampersand must
            // have a character after it, as that character is read without a check.
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text + " and " + letters.value(letter)));
            letters.insert(letter, text);
        };
        // Labels and buttons share one map, since a label's letter leads to its field and so
        // competes with the buttons; radio buttons and check boxes are buttons here too.
        for (QLabel* l : a->findChildren<QLabel*>())
            take(l->text());
        for (QAbstractButton* b : a->findChildren<QAbstractButton*>())
            take(b->text());
    }

    void helpAndPdf()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        world.help.calls.clear();
        QTest::keyClick(a->field(I::IncomeInput), Qt::Key_F1);
        QCOMPARE(world.help.calls, QStringList{"context 10300"});
        enter(a, kFirstWorkedExample);
        const QString pdf = world.dir.filePath("afford.pdf");
        QString error;
        QVERIFY2(a->writePdf(pdf, &error), qPrintable(error));
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        // Printed to a file, it is named as the export is, without the title's "?".
        QPrinter printer;
        a->preparePrinter(printer);
        QCOMPARE(printer.docName(), QString("afford"));
        QVERIFY(a->windowTitle().contains('?'));
        QVERIFY(a->chart()->accessibleDescription().contains("364,619"));
        a->copy();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Price\tDownPayment\t"));
    }

    // Closed, the main window takes the keyboard back at once: its shortcuts
    // work without a click.
    void theMainWindowsKeysWorkAgainOnceClosed()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(a));
        a->close();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == &w.window);
        QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(w.tool<ScheduleWindow>("schedule") && w.tool<ScheduleWindow>("schedule")->isVisible());
    }

    // Saved values that do not read are named in a plain note as the window
    // opens, with what is used instead; the note goes at the first change.
    void unreadSavedValuesAreNoted()
    {
        WindowWorld world;
        // Income, limit and rate cannot be used and must be named in the note. The empty Years and
        // the good HOA must not be.
        world.writeSettings("[Afford]\nIncome=lots\nHousingLimit=abc\nRate=1e15\nYears=\nHOA=12.50\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        auto* label = a->findChild<QLabel*>("lblSavedValuesNote");
        QVERIFY(label);
        QVERIFY(label->isVisible());
        // Each entry gives the field's label and what is used in its place: a default for income
        // and limit, the worksheet's value for the rate.
        const QString note = "Some saved values could not be read; their defaults are used. Gross annual income "
                             "(before tax): $0.00. Housing limit (%): 28.000 %. Rate (% a year): follows the worksheet.";
        QCOMPARE(withoutIsolates(label->text()), note);
        // The note must stay plain, with neither a colour of its own nor bold type.
        QVERIFY(!label->styleSheet().contains("color") && !label->font().bold());
        // The same text is set on the window, so a screen reader can give it as the window opens.
        QCOMPARE(a->accessibleDescription(), note);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), note);

        // Changing one field is enough to remove the whole note, though the rate and the limit
        // have not been touched.
        typeInto(a->field(AffordWindow::IncomeInput), "85000");
        QVERIFY(!label->isVisible());
        // isVisible() is also false when a parent is hidden; isHidden() shows that the label
        // itself was hidden.
        QVERIFY(label->isHidden());
        QVERIFY(a->accessibleDescription().isEmpty());
    }

    // The mode and the kinds that do not read are named as the window labels
    // them, with the choice shown instead.
    void unreadChoicesAreNoted()
    {
        WindowWorld world;
        world.writeSettings("[Afford]\nMode=Lottery\nDownKind=Percentage\nTaxKind=rate\nCompounding=hourly\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        AffordWindow* a = openAfford(w);
        QVERIFY(a);
        QCOMPARE(a->accessibleDescription(),
                 QString("Some saved values could not be read; their defaults are used. Income or budget: From income "
                         "and debts. Down payment as: amount. Property taxes as: amount. Interest compounded: with "
                         "each payment."));
        QVERIFY(a->findChild<QRadioButton*>("rbIncome")->isChecked());
        QCOMPARE(a->findChild<QComboBox*>("cmbDownKind")->currentIndex(), 0);
        QCOMPARE(a->findChild<QComboBox*>("cmbTaxKind")->currentIndex(), 0);
    }
};

QUORVEL_TEST_MAIN(TestAffordWindow)
#include "tst_afford_window.moc"
