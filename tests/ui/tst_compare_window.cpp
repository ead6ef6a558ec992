// The "Compare Loan Offers" window through the main window that owns it.
// Expected figures: tests/ui/compare_window_reference.py (Python decimal) and
// the program's own command line, run as built.
#include "AdjustableOffersDialog.h"
#include "BidiIsolate.h"
#include "CompareChart.h"
#include "CompareModel.h"
#include "CompareSettings.h"
#include "CompareWindow.h"
#include "QuorvelApplication.h"
#include "ScheduleWindow.h"
#include "WorksheetSettings.h"
#include "WindowFixture.h"
#include "ChoicesToString.h"
#include "BookFixture.h"
#include "PdfText.h"

#include <functional>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

using F = NumericFieldId;
using I = CompareWindow::Input;
using namespace std::chrono;

namespace {

// Returns the comparison window only when exactly one exists below the main window. None and
// several both give null, so a second window made by mistake fails the tests just as a missing one
// does.
CompareWindow* compareOf(const TfrmMain& main)
{
    const auto windows = main.findChildren<CompareWindow*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

CompareWindow* openCompare(WindowUnderTest& w)
{
    w.window.toolAction("compare")->trigger();
    CompareWindow* c = compareOf(w.window);
    if (!c)
        return nullptr;
    // The main window of a first run takes the keyboard back once shown.
    QCoreApplication::processEvents();
    c->activateWindow();
    if (!QTest::qWaitForWindowActive(c))
        return nullptr;
    c->document().setFirstMonth(year(2027) / January);
    return c;
}

// Types `text` over the whole field and leaves it with Tab, as a user would.
void typeInto(QLineEdit* field, const QString& text)
{
    // Selecting all makes the typed text replace the old value instead of adding to it. The
    // closing Tab matters as much: the tests read the field after it has been left, when 250000
    // has become 250,000.00.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The text the table displays, with its dollar signs and remarks such as "(lowest)". The
// clipboard's plain figures are a different spelling and come from copyText().
QString cell(const CompareWindow* c, int row, int offer)
{
    return c->model()->index(row, offer).data().toString();
}

// One offer as the command line spells it: RATE,YEARS,POINTS,FEES,MI,LOAN.
struct Offer {
    // Kept as text so that the field and the command line get the same spelling, with no rounding
    // in between. The order is that of the --offer argument, and the rows below fill it by
    // position, the loan last.
    QString rate, years, points, fees, mi, loan;
};

// A cell of the table as the window shows it.
struct Cell {
    // The row is one of CompareModel's row numbers; the offer counts from 0, so 1 is the one shown
    // as Offer 2.
    int row, offer;
    QString text;
};

// Brings the window to the number of offers in the list and types all six values of each. The list
// has to hold two to four offers: the window starts with two and takes no more than four.
void enterOffers(CompareWindow* c, const QList<Offer>& offers)
{
    while (c->offerCount() < offers.size())
        c->addOffer();
    for (int o = 0; o < offers.size(); ++o) {
        const Offer& x = offers[o];
        // The loan, rate and term are typed even where they equal the worksheet's. They then count
        // as set here, and the command line, which knows no worksheet values from this test, works
        // from the same inputs.
        typeInto(c->field(o, I::LoanInput), x.loan);
        typeInto(c->field(o, I::RateInput), x.rate);
        typeInto(c->field(o, I::YearsInput), x.years);
        typeInto(c->field(o, I::PointsInput), x.points);
        typeInto(c->field(o, I::FeesInput), x.fees);
        typeInto(c->field(o, I::InsuranceInput), x.mi);
    }
}

// A file that cannot be opened reads as empty, so the comparisons with expected content fail
// instead of needing a check of their own.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The offers as --offer options.
QStringList offerArguments(const QList<Offer>& offers)
{
    QStringList arguments;
    for (const Offer& o : offers)
        arguments << "--offer" << QStringList{o.rate, o.years, o.points, o.fees, o.mi, o.loan}.join(',');
    return arguments;
}

// What `quorvel ARGUMENTS` writes on standard output with this settings
// folder; nothing when it fails.
std::optional<QByteArray> jobOutput(const QString& appData, const QStringList& arguments)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_COMMON_APPDATA", appData);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    cli.setProcessEnvironment(env);
    cli.start(QUORVEL_PROGRAM, arguments);
    if (!cli.waitForFinished(30000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        return std::nullopt;
    return cli.readAllStandardOutput();
}

// Where the window's CSV and book differ from those of `quorvel ARGUMENTS`
// (written in `folder`, its settings folder): empty when they are the same.
QString differenceFromTheJob(CompareWindow* c, const QString& folder, const QStringList& arguments)
{
    const QString csvPath = folder + "/offers.csv";
    const QString windowBook = folder + "/window.xlsx", jobBook = folder + "/job.xlsx";
    QString error;
    if (!c->writeCsv(csvPath, &error) || !c->writeSpreadsheet(windowBook, &error))
        return error;
    const std::optional<QByteArray> csv = jobOutput(folder, arguments);
    if (!csv || !writeJobBook(folder, arguments, jobBook))
        return "the job failed";
    if (fileBytes(csvPath) != *csv)
        return "the CSV differs:\n" + QString::fromUtf8(fileBytes(csvPath)) + "\n" + QString::fromUtf8(*csv);
    return differingParts(windowBook, jobBook);
}

// A printout's first page as pdftotext lays it out, line by line.
QStringList pdfLayoutLines(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    if (!text.waitForFinished(30000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xa0), ' ').split('\n');
}

// The line that starts with `caption` (a row of the table), blanks run together; empty when none does.
QString rowOf(const QStringList& lines, const QString& caption)
{
    for (const QString& l : lines)
        if (l.trimmed().startsWith(caption))
            return l.simplified();
    return {};
}

// The worksheet of a 90 % loan: 270,000 on a home of 300,000.
const QByteArray kNinetyPercent = "[LastValues]\nSalesPrice=300000\nDownpayment=30000\nInterestRate=6.5\nterm=30\n"
                                  "[GeneralValues]\nRun=1\n";

} // namespace

// Lets test data columns hold these types and QFETCH take them out again. A QList of a declared
// type is then known as well, which the columns of offers and cells use.
Q_DECLARE_METATYPE(Offer)
Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(CompareChoices)

class TestCompareWindow : public QObject {
    Q_OBJECT
private slots:
    // Where one offer's cost so far drops below the leader's, the chart marks
    // it with a ring and says so.
    void chartMarksWhereTheLeadChanges()
    {
        OfferComparison comparison;
        const auto offer = [](std::initializer_list<std::int64_t> cents) {
            OfferFigures f;
            for (const std::int64_t c : cents)
                f.costThrough.push_back(Cents(c));
            f.months = int(f.costThrough.size()) - 1;
            return f;
        };
        // B's points first cost more; from month 2 its lower rate has it ahead, for good.
        comparison.offers = {offer({10000, 11000, 12000, 13000, 14000}), offer({15000, 15000, 11500, 11600, 11700})};
        comparison.cheapest = 1;
        comparison.base = 0;
        comparison.longestMonths = 4;
        CompareChart chart;
        chart.setComparison({"A", "B"}, comparison, 4, RegionalSettings{});
        QCOMPARE(chart.leadChanges().size(), std::size_t(1));
        QCOMPARE(chart.leadChanges()[0].month, 2);
        QCOMPARE(chart.leadChanges()[0].from, 0);
        QCOMPARE(chart.leadChanges()[0].to, 1);
        QVERIFY2(chart.description().endsWith(" Rings mark where the lead changes hands: in month 2 B costs less so far than A."),
                 qPrintable(chart.description()));

        QImage image(560, 240, QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart.resize(image.size());
        chart.render(&image);
        const QRectF r = chart.plot(QRectF(QPointF(0, 0), QSizeF(image.size())));
        const QPoint at(qRound(r.left() + r.width() * 2 / 4), qRound(r.bottom() - r.height() * 11500.0 / 15000.0));
        const QColor inside = image.pixelColor(at), ring = image.pixelColor(at + QPoint(5, 0));
        QVERIFY2(inside.lightness() > 230, qPrintable(inside.name())); // the ring's white middle, over B's line
        QVERIFY2(std::abs(ring.hue() - CompareChart::offerColor(1).hue()) < 20, qPrintable(ring.name()));

        // No change of lead, no ring.
        comparison.offers[1] = offer({15000, 15000, 14500, 14600, 14700});
        chart.setComparison({"A", "B"}, comparison, 4, RegionalSettings{});
        QVERIFY(chart.leadChanges().empty());
        QVERIFY(!chart.description().contains("Rings"));
    }

    // The window's CSV is the command line's for the same offers, byte for
    // byte, and its table shows the same figures, checked against the
    // independent reference for the first case.
    void figuresEqualTheCommandLines_data()
    {
        QTest::addColumn<QList<Offer>>("offers");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kept");
        // The sentences whole (first payment January 2027; empty: not checked) and cells as shown,
        // from tests/arithmetic/offer_reference.py.
        QTest::addColumn<QString>("breakEven");
        QTest::addColumn<QString>("cheapest");
        QTest::addColumn<QList<Cell>>("cells");
        QTest::newRow("30 and 15 years, points and fees")
            << QList<Offer>{{"6.5", "30", "0", "0", "0", "320000"},
                            {"6.125", "30", "1", "1500", "0", "320000"},
                            {"5.75", "15", "0", "900", "0", "320000"}}
            << "400000" << "5" << QString() << QString() << QList<Cell>{};
        QTest::newRow("insurance: 78 % rule and midpoint")
            << QList<Offer>{{"6.75", "30", "0", "0", "0.55", "339500"},
                            {"6.5", "30", "0.5", "1200", "0.55", "339500"},
                            {"12", "40", "0", "0", "0.8", "350000"}}
            << "350000" << "7" << QString() << QString() << QList<Cell>{};
        QTest::newRow("0 %, never paid back, four offers")
            << QList<Offer>{{"0", "10", "0", "0", "0", "80000"},
                            {"3", "10", "2", "500", "0", "80000"},
                            {"4.25", "20", "0.25", "0", "0", "75000"},
                            {"5.125", "50", "0", "250", "0.3", "80000"}}
            << "100000" << "3" << QString() << QString() << QList<Cell>{};
        // offer_reference.py csv 400000 30 --loan=300000 6.5,30 6,40,1,0
        QTest::newRow("a lead that ends")
            << QList<Offer>{{"6.5", "30", "0", "0", "0", "300000"}, {"6", "40", "1", "0", "0", "300000"}}
            << "400000" << "30"
            << "\u2068Offer 2\u2069's extra upfront cost of \u2068$3,000.00\u2069 over \u2068Offer 1\u2069 is paid back by its lower interest "
               "after 26 months (\u2068February 2029\u2069); from month 202 (\u2068October 2043\u2069) it costs more again."
            << "Kept 30 years, \u2068Offer 1\u2069 costs least: \u2068$382,636.71\u2069 in upfront cost, interest and mortgage "
               "insurance, \u2068$63,273.71\u2069 less than \u2068Offer 2\u2069; but its payment is \u2068$245.56\u2069 a month more than "
               "\u2068Offer 2\u2069's."
            << QList<Cell>{{CompareModel::BreakEven, 1, "26 months (February 2029)"},
                           {CompareModel::PaidAtHorizon, 0, "$682,636.71"},
                           {CompareModel::PaidAtHorizon, 1, "$597,230.40"},
                           {CompareModel::AmountFinanced, 1, "$297,000.00"},
                           {CompareModel::Premium, 0, "none"}};
        // offer_reference.py csv 399000 5 6.5,30,0,1500,0,320000 6,15,0,1500,0,320000 6.25,20,0,1500,0.4,320000
        QTest::newRow("equal upfront costs, different terms, insurance for 13 months")
            << QList<Offer>{{"6.5", "30", "0", "1500", "0", "320000"},
                            {"6", "15", "0", "1500", "0", "320000"},
                            {"6.25", "20", "0", "1500", "0.4", "320000"}}
            << "399000" << "5"
            << "\u2068Offer 2\u2069 costs the same upfront as \u2068Offer 1\u2069, and its cost so far stays at or below \u2068Offer 1\u2069's "
               "to the end. \u2068Offer 3\u2069 costs the same upfront as \u2068Offer 1\u2069; its cost so far is at or below "
               "\u2068Offer 1\u2069's from month 17 (\u2068May 2028\u2069) to the end."
            << "Kept 5 years, \u2068Offer 2\u2069 costs least: \u2068$86,749.62\u2069 in upfront cost, interest and mortgage "
               "insurance, \u2068$15,662.55\u2069 less than \u2068Offer 1\u2069, \u2068$9,266.08\u2069 less than \u2068Offer 3\u2069; but its payment is "
               "\u2068$677.72\u2069 a month more than \u2068Offer 1\u2069's and \u2068$254.70\u2069 more than \u2068Offer 3\u2069's."
            << QList<Cell>{{CompareModel::BreakEven, 1, "same upfront cost"},
                           {CompareModel::BreakEven, 2, "same upfront cost; at or below from month 17 (May 2028)"},
                           {CompareModel::MonthlyPayment, 2, "$2,445.64"},
                           {CompareModel::Payment, 2, "$2,338.97"},
                           {CompareModel::Premium, 2, "$106.67 a month"},
                           {CompareModel::Premiums, 2, "13 premiums, the last in January 2028"},
                           {CompareModel::Premium, 0, "none"},
                           {CompareModel::Premiums, 0, "none"},
                           {CompareModel::CostAtHorizon, 1, "$86,749.62 (lowest)"},
                           {CompareModel::PaidAtHorizon, 2, "$143,224.91"}};
        // offer_reference.py csv 400000 5 6.75,30,0,0,0.5,316000 6.5,30,0,0,0.5,320040: a typed rate
        // charged only above 80 % of the value, as the schedule and afford windows charge it.
        QTest::newRow("79 % pays no insurance, 80.01 % pays it to 78 %")
            << QList<Offer>{{"6.75", "30", "0", "0", "0.5", "316000"}, {"6.5", "30", "0", "0", "0.5", "320040"}}
            << "400000" << "5" << QString() << QString()
            << QList<Cell>{{CompareModel::Premium, 0, "none"},
                           {CompareModel::Premiums, 0, "none"},
                           {CompareModel::Premium, 1, "$133.35 a month"},
                           {CompareModel::Premiums, 1, "26 premiums, the last in February 2029"}};
        // offer_reference.py csv 500000 5 5.5,30,0,0,0.5,300000 0,10,0,3000,0,300000
        QTest::newRow("a loan under 78 % pays no insurance")
            << QList<Offer>{{"5.5", "30", "0", "0", "0.5", "300000"}, {"0", "10", "0", "3000", "0", "300000"}}
            << "500000" << "5"
            << "\u2068Offer 2\u2069's extra upfront cost of \u2068$3,000.00\u2069 over \u2068Offer 1\u2069 is paid back by its lower interest "
               "after 3 months (\u2068March 2027\u2069)."
            << QString()
            << QList<Cell>{{CompareModel::Premium, 0, "none"},
                           {CompareModel::Premiums, 0, "none"},
                           {CompareModel::MonthlyPayment, 0, "$1,703.37"}};
        // offer_reference.py csv 200000 5 6.0,30,0,500,0,150000 6.25,30,1,500,0,150000 6.5,30,0,500,0,150000;
        // payments 899.33, 923.58 and 948.10 (L r / (1 - (1 + r)^-360), r = rate / 1200, to the cent)
        QTest::newRow("never paid back; equal upfront costs, never ahead")
            << QList<Offer>{{"6", "30", "0", "500", "0", "150000"},
                            {"6.25", "30", "1", "500", "0", "150000"},
                            {"6.5", "30", "0", "500", "0", "150000"}}
            << "200000" << "5"
            << "\u2068Offer 2\u2069's extra upfront cost of \u2068$1,500.00\u2069 over \u2068Offer 1\u2069 is never "
               "paid back within 360 months. \u2068Offer 3\u2069 costs the same upfront as \u2068Offer 1\u2069, and its "
               "cost so far stays above \u2068Offer 1\u2069's in every one of the 360 months."
            << "Kept 5 years, \u2068Offer 1\u2069 costs least: \u2068$44,041.04\u2069 in upfront cost, interest and "
               "mortgage insurance, \u2068$3,379.34\u2069 less than \u2068Offer 2\u2069, \u2068$3,761.55\u2069 less than "
               "\u2068Offer 3\u2069; its payment is \u2068$24.25\u2069 a month less than \u2068Offer 2\u2069's and "
               "\u2068$48.77\u2069 less than \u2068Offer 3\u2069's."
            << QList<Cell>{{CompareModel::BreakEven, 1, "never"}, {CompareModel::PaidAtHorizon, 1, "$57,414.80"}};
        // Every payment the month's interest: the APR is the rate, exactly on a half.
        QTest::newRow("APRs exactly on a half")
            << QList<Offer>{{"25.0005", "50", "0", "0", "0", "24000"}, {"99.9995", "50", "0", "0", "0", "24000"}}
            << "0" << "5" << QString() << QString()
            << QList<Cell>{{CompareModel::Apr, 0, "25.001 %"}, {CompareModel::Apr, 1, "100.000 %"}};
    }
    // A conventional offer above 80 % of the home value with no mortgage
    // insurance is named, offer by offer, in the plan's words, on screen and
    // on the printed page; never at 80 % itself, with a rate typed, or under a
    // program with its own premiums. Shares: 270,000 / 300,000 = 90.0 %,
    // 255,000 / 300,000 = 85.0 %, 240,000 / 300,000 = 80 % exactly.
    void uninsuredOffersAbove80PercentAreNamed()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->addOffer();
        c->addOffer();
        typeInto(c->nameEdit(0), "Credit Union");
        typeInto(c->field(1, I::LoanInput), "255000");
        typeInto(c->field(2, I::LoanInput), "240000");
        typeInto(c->field(3, I::InsuranceInput), "0.3");
        const QString sentence = "%1: The loan is %2 % of the value, and lenders charge mortgage insurance above "
                                 "80 %: enter its rate.";
        const QString expected = sentence.arg("Credit Union", "90.0") + " " + sentence.arg("Offer 2", "85.0");
        // Loans of one share of the value in one sentence.
        typeInto(c->field(3, I::InsuranceInput), "0");
        QVERIFY2(withoutIsolates(c->costLabel()->text())
                     .startsWith(sentence.arg("Credit Union and Offer 4", "90.0") + " " + sentence.arg("Offer 2", "85.0")),
                 qPrintable(c->costLabel()->text()));
        typeInto(c->field(3, I::InsuranceInput), "0.3");
        const QString shown = withoutIsolates(c->costLabel()->text());
        QVERIFY2(shown.startsWith(expected + " ") || shown == expected, qPrintable(shown));
        // Offers 3 and 4 are not asked for insurance (Offer 4's whole monthly cost, with its own, may follow).
        const QString asked = withoutIsolates(c->document().insuranceAskedFor().join(u' '));
        QCOMPARE(asked, expected);
        QVERIFY2(!asked.contains("Offer 3") && !asked.contains("Offer 4"), qPrintable(asked));
        QVERIFY(c->costLabel()->isVisible());
        if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            const QString pdf = world.dir.filePath("offers.pdf");
            QString error;
            QVERIFY2(c->writePdf(pdf, &error), qPrintable(error));
            const QString page = pdfFirstPageText(pdf);
            QVERIFY2(page.contains(expected), qPrintable(page));
        }
        // An FHA loan has its own premiums: nothing to ask for.
        c->programBox()->setFocus();
        c->programBox()->setCurrentIndex(1);
        emit c->programBox()->activated(1);
        QVERIFY2(!withoutIsolates(c->costLabel()->text()).contains("enter its rate"),
                 qPrintable(c->costLabel()->text()));
    }

    // The whole monthly cost is each offer's, as its column has it: its own
    // loan, rate, term and insurance, the worksheet's taxes and insurance
    // (6,000 a year, 500.00 a month) and the plan's dues, 75.00. P&I of
    // 340,000 at 6.75 % over 30 years: 2,205.23; of 310,000: 2,010.65.
    void wholeMonthlyCostIsEachOffers()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=400000\nDownpayment=60000\nInterestRate=6.75\nterm=30\n"
                            "AnnualTaxes=4800\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n"
                            "[Plan]\nMortgageInsurance=0.460\nHOA=75\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        typeInto(c->nameEdit(0), "Harbor Bank");
        typeInto(c->field(0, I::InsuranceInput), "0");
        typeInto(c->field(1, I::InsuranceInput), "0");
        const QString sentence = " the whole monthly cost, with taxes, insurance, mortgage insurance and dues, is ";
        const QString asked = ": The loan is 85.0 % of the value, and lenders charge mortgage insurance above 80 %: enter its rate. ";
        QCOMPARE(withoutIsolates(c->costLabel()->text()),
                 "Harbor Bank and Offer 2" + asked + "Harbor Bank and Offer 2:" + sentence + "$2,780.23. The worksheet's PITI leaves out dues, $75.00.");
        // Offer 2 at its own loan: 77.5 % of the value, no insurance.
        typeInto(c->field(1, I::LoanInput), "310000");
        QCOMPARE(withoutIsolates(c->costLabel()->text()),
                 "Harbor Bank" + asked + "Harbor Bank:" + sentence
                     + "$2,780.23. The worksheet's PITI leaves out dues, $75.00. Offer 2:" + sentence
                     + "$2,585.65.");
        // Harbor Bank's insurance the plan's again: 0.46 % of 340,000 a year, 130.33 a month.
        typeInto(c->field(0, I::InsuranceInput), "0.46");
        QVERIFY2(withoutIsolates(c->costLabel()->text())
                     .startsWith("Harbor Bank:" + sentence
                                 + "$2,910.56. The worksheet's PITI leaves out mortgage insurance, $130.33, and dues, $75.00."),
                 qPrintable(c->costLabel()->text()));
    }

    // A printout of three offers, as pdftotext reads its page: each offer's
    // loan, rate, term, points, fees and insurance above its figures, in its column.
    void printoutShowsEachOffersInputs()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        enterOffers(c, {{"6.125", "30", "1", "2500", "0", "300000"},
                        {"6.5", "30", "0", "0", "0", "300000"},
                        {"5.875", "15", "2", "1200", "0.5", "300000"}});
        typeInto(c->homeValueField(), "375000");
        typeInto(c->yearsKeptField(), "7");
        QVERIFY2(c->document().hasFigures(), qPrintable(c->findChild<QLabel*>("lblMessage")->text()));
        const QString pdf = world.dir.filePath("offers.pdf");
        QString error;
        QVERIFY2(c->writePdf(pdf, &error), qPrintable(error));
        const QStringList lines = pdfLayoutLines(pdf);
        QVERIFY(!lines.isEmpty());
        const auto line = [&](const QString& caption) { return rowOf(lines, caption); };
        QCOMPARE(line("Loan amount"), QString("Loan amount $300,000.00 $300,000.00 $300,000.00"));
        QCOMPARE(line("Rate (% a year)"), QString("Rate (% a year) 6.1250 % 6.5000 % 5.8750 %"));
        QCOMPARE(line("Term (years)"), QString("Term (years) 30 years 30 years 15 years"));
        QCOMPARE(line("Points (% of the loan)"), QString("Points (% of the loan) 1.000 % 0.000 % 2.000 %"));
        QCOMPARE(line("Lender fees"), QString("Lender fees $2,500.00 $0.00 $1,200.00"));
        QCOMPARE(line("Mortgage insurance (% a year)"), QString("Mortgage insurance (% a year) none none 0.500 %"));
        QVERIFY2(lines.indexOf(QRegularExpression(".*Lender fees.*")) < lines.indexOf(QRegularExpression(".*APR.*")),
                 "the inputs come above the figures");
        QVERIFY(!line("Home value $375,000.00; the offers kept 7 years.").isEmpty());
    }

    // A program's offer prints its program in a row of its own and its annual
    // premium as a percent, as Mortgagee Letter 2023-05's table gives it for a
    // term over 15 years and a base loan up to 726,200: 270,000 on 300,000 is
    // 90 % (0.50 %), 290,000 is 96.7 % (0.55 %); an insurance typed here is a
    // conventional loan's rate; VA charges no monthly insurance; USDA 0.35 %.
    void printoutNamesEachOffersProgram_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("premiums");
        QTest::newRow("FHA") << 1 << "FHA" << "0.500 % 0.550 %";
        QTest::newRow("VA") << 2 << "VA, first use" << "none none";
        QTest::newRow("USDA") << 5 << "USDA" << "0.350 % 0.350 %";
    }
    void printoutNamesEachOffersProgram()
    {
        QFETCH(int, program);
        QFETCH(QString, name);
        QFETCH(QString, premiums);
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WindowWorld world;
        world.writeSettings(kNinetyPercent + "[Plan]\nProgram=" + programKey(kLoanPrograms[program]) + "\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->addOffer();
        typeInto(c->field(1, I::LoanInput), "290000");
        typeInto(c->field(2, I::InsuranceInput), "0.3");
        QVERIFY2(c->document().hasFigures(), qPrintable(c->document().problem()));
        const QString pdf = world.dir.filePath("offers.pdf");
        QString error;
        QVERIFY2(c->writePdf(pdf, &error), qPrintable(error));
        const QStringList lines = pdfLayoutLines(pdf);
        const auto line = [&](const QString& caption) { return rowOf(lines, caption); };
        QCOMPARE(line("Loan program"), QString("Loan program %1 %1 Conventional").arg(name));
        QCOMPARE(line("Mortgage insurance (% a year)"),
                 QString("Mortgage insurance (% a year) %1 0.300 %").arg(premiums));
    }

    // A printout says every cell whole, however wide: the window's sentences
    // in the table and a long offer name in its header are wrapped, never cut.
    void printoutKeepsWideCellsWhole_data()
    {
        QTest::addColumn<QList<Offer>>("offers");
        QTest::addColumn<QString>("longName");
        QTest::newRow("three offers, one insured")
            << QList<Offer>{{"6.5", "30", "0", "0", "0", "453118"},
                            {"6.25", "30", "0", "0", "0.55", "473118"},
                            {"6.5", "30", "0", "0", "0", "473118"}}
            << QString();
        QTest::newRow("four offers, a long name")
            << QList<Offer>{{"6.5", "30", "0", "0", "0", "453118"},
                            {"6.25", "30", "0", "0", "0.55", "473118"},
                            {"6.5", "30", "0", "0", "0", "473118"},
                            {"6", "15", "1", "1500", "0.3", "453118"}}
            << QString("First National Bank of Springfield Mortgage");
    }
    void printoutKeepsWideCellsWhole()
    {
        QFETCH(QList<Offer>, offers);
        QFETCH(QString, longName);
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        enterOffers(c, offers);
        typeInto(c->homeValueField(), "501000");
        if (!longName.isEmpty()) {
            typeInto(c->nameEdit(1), longName);
            longName = c->nameEdit(1)->text(); // as long as the field takes
        }
        QVERIFY2(c->document().hasFigures(), qPrintable(c->findChild<QLabel*>("lblMessage")->text()));
        const QString pdf = world.dir.filePath("offers.pdf");
        QString error;
        QVERIFY2(c->writePdf(pdf, &error), qPrintable(error));
        const QString printed = pdfFirstPageText(pdf);
        QVERIFY(!printed.isEmpty());
        const auto plain = [](const QString& text) { return withoutIsolates(text).replace(QChar(0xa0), ' ').simplified(); };
        QStringList texts{longName};
        for (int o = 0; o < c->model()->columnCount(); ++o) {
            texts << plain(c->model()->headerData(o, Qt::Horizontal).toString());
            for (int r = 0; r < c->model()->rowCount(); ++r)
                texts << plain(cell(c, r, o));
        }
        for (const QString& text : texts)
            QVERIFY2(printed.contains(text), qPrintable(QString("\"%1\" is not whole in: %2").arg(text, printed)));
    }

    // Offer names are the user's own text: the sentences under the table, the
    // line over the offers and the message read them as typed, markup and all.
    void namesReadAsTyped_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("markup") << QStringList{QString::fromUtf8("Pr\u00eat \u2603 <b>bold</b> &amp;"), "Bank <i>B</i>"};
        QTest::newRow("a name like a tag") << QStringList{"<Best>", "Second & Co"};
    }
    void namesReadAsTyped()
    {
        QFETCH(QStringList, names);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        enterOffers(c, {{"6.5", "30", "0", "0", "0", "300000"}, {"6", "30", "1", "0", "0", "300000"}});
        c->nameEdit(0)->setText(names[0]); // as pasted: QTest types Latin-1 alone
        c->nameEdit(1)->setText(names[1]);
        AdjustableOffersDialog* dialog = c->showAdjustableOffers();
        dialog->termsEdit(1)->setText("5/6:2.75:2/1/5");
        dialog->close();
        QVERIFY2(c->document().hasFigures(), qPrintable(c->findChild<QLabel*>("lblMessage")->text()));
        // The label's text as it lays it out: the document a selectable label draws.
        const auto shown = [c](const char* name) {
            auto* l = c->findChild<QLabel*>(name);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            l->grab(); // the label lays its text out when it paints
            const auto* document = l->findChild<QTextDocument*>();
            return document ? withoutIsolates(document->toPlainText()) : QString();
        };
        for (const char* label : {"lblBreakEven", "lblCheapest"})
            for (const QString& name : names)
                QVERIFY2(shown(label).contains(name), qPrintable(QString("%1: %2").arg(label, shown(label))));
        QVERIFY2(shown("lblCompareSource").contains(names[1] + " is a 5/6"), qPrintable(shown("lblCompareSource")));
        typeInto(c->field(0, I::FeesInput), "300000"); // nothing financed: the message names the offer
        QVERIFY(!c->document().hasFigures());
        QVERIFY2(shown("lblMessage").contains(names[0]), qPrintable(shown("lblMessage")));
    }

    void figuresEqualTheCommandLines()
    {
        QFETCH(QList<Offer>, offers);
        QFETCH(QString, value);
        QFETCH(QString, kept);
        QFETCH(QString, breakEven);
        QFETCH(QString, cheapest);
        QFETCH(QList<Cell>, cells);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        enterOffers(c, offers);
        typeInto(c->homeValueField(), value);
        typeInto(c->yearsKeptField(), kept);
        QVERIFY2(c->document().hasFigures(), qPrintable(c->findChild<QLabel*>("lblMessage")->text()));

        // The window's CSV and book are the job's.
        const QStringList arguments =
            QStringList{"--compare"} + offerArguments(offers) + QStringList{"--value", value, "--horizon", kept};
        QCOMPARE(differenceFromTheJob(c, world.dir.path(), arguments), QString());
        const QByteArray expected = fileBytes(world.dir.filePath("offers.csv"));

        // The table's plain figures (the clipboard's) are the CSV's.
        const QStringList csv = QString::fromUtf8(expected).split("\r\n", Qt::SkipEmptyParts);
        const QStringList header = csv[0].split(',');
        const QStringList copied = c->copyText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), CompareModel::RowCount + 1);
        const QList<QPair<QString, int>> columns{{"Payment", CompareModel::Payment},
                                                 {"PMI", CompareModel::Premium},
                                                 {"PMIPayments", CompareModel::Premiums},
                                                 {"APR", CompareModel::Apr},
                                                 {"FinanceCharge", CompareModel::FinanceCharge},
                                                 {"TotalOfPayments", CompareModel::TotalOfPayments},
                                                 {"TIP", CompareModel::TotalInterestPercentage},
                                                 {"CostAtHorizon", CompareModel::CostAtHorizon},
                                                 {"PrincipalAtHorizon", CompareModel::PrincipalAtHorizon},
                                                 {"BreakEven", CompareModel::BreakEven},
                                                 {"AmountFinanced", CompareModel::AmountFinanced},
                                                 {"PaidAtHorizon", CompareModel::PaidAtHorizon}};
        for (int o = 0; o < offers.size(); ++o) {
            const QStringList fields = csv[o + 1].split(',');
            const QStringList tableColumn = [&] {
                QStringList values;
                for (const QString& line : copied.mid(1))
                    values << line.split('\t').value(o + 1);
                return values;
            }();
            for (const auto& [name, row] : columns)
                QCOMPARE(tableColumn[row], fields[header.indexOf(name)]);
        }
        if (QByteArray(QTest::currentDataTag()).startsWith("30 and 15")) {
            // compare_window_reference.py 400000 5 320000,6.5,30,0,0,0 320000,6.125,30,1,1500,0 320000,5.75,15,0,900,0
            QCOMPARE(cell(c, CompareModel::Payment, 0), QString("$2,022.62"));
            QCOMPARE(cell(c, CompareModel::Payment, 1), QString("$1,944.35"));
            QCOMPARE(cell(c, CompareModel::Apr, 1), QString("6.265 %"));
            QCOMPARE(cell(c, CompareModel::Apr, 2), QString("5.794 %"));
            QCOMPARE(cell(c, CompareModel::UpfrontCost, 1), QString("$4,700.00"));
            QCOMPARE(cell(c, CompareModel::FinanceCharge, 1), QString("$384,669.76"));
            QCOMPARE(cell(c, CompareModel::CostAtHorizon, 2), QString("$82,420.54 (lowest)"));
            QCOMPARE(cell(c, CompareModel::BreakEven, 1), QString("47 months (November 2030)"));
            const QStringList sentences = c->document().sentences();
            QVERIFY2(sentences[0].contains(QString("\u2068Offer 2\u2069's extra upfront cost of \u2068$4,700.00\u2069 over "
                                                   "\u2068Offer 1\u2069 is paid back by its lower interest after 47 months "
                                                   "(\u2068November 2030\u2069).")),
                     qPrintable(sentences[0]));
            QVERIFY2(sentences[1].contains(QString("\u2068$18,491.63\u2069 less than \u2068Offer 1\u2069")),
                     qPrintable(sentences[1]));
        }
        if (!breakEven.isEmpty())
            QCOMPARE(c->document().sentences()[0], breakEven);
        if (!cheapest.isEmpty())
            QCOMPARE(c->document().sentences()[1], cheapest);
        for (const Cell& expected : cells)
            QCOMPARE(cell(c, expected.row, expected.offer), expected.text);
    }

    // The fields take what the worksheet's fields take; a value that cannot
    // be used gets its message beside it and is kept as typed.
    void typingRulesAndMessages_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("beeps");
        QTest::newRow("loan grouped") << int(I::LoanInput) << "250000" << "250,000.00" << "" << 0;
        QTest::newRow("loan 0") << int(I::LoanInput) << "0" << "0.00" << "Enter a loan above $0.00." << 0;
        QTest::newRow("loan negative") << int(I::LoanInput) << "-5" << "-5.00" << "Enter a loan above $0.00." << 0;
        QTest::newRow("loan: tenth digit refused") << int(I::LoanInput) << "1234567890" << "123,456,789.00" << "" << 1;
        QTest::newRow("rate rounds to 4") << int(I::RateInput) << "6.12345" << "6.1235" << "" << 0;
        QTest::newRow("rate: letters refused") << int(I::RateInput) << "6x" << "6.0000" << "" << 1;
        QTest::newRow("rate negative") << int(I::RateInput) << "-1" << "-1.0000" << "Enter a rate of 0 % or more." << 0;
        QTest::newRow("term: no decimals") << int(I::YearsInput) << "1.5" << "15" << "" << 1;
        QTest::newRow("points 3 decimals") << int(I::PointsInput) << "1.2506" << "1.251" << "" << 0;
        QTest::newRow("insurance negative") << int(I::InsuranceInput) << "-0.5" << "-0.500"
                                            << "Enter 0 % or more (0: no mortgage insurance)." << 0;
    }
    void typingRulesAndMessages()
    {
        QFETCH(int, input);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QVERIFY(c->document().hasFigures());
        const int before = world.beeper.count;
        typeInto(c->field(1, I(input)), typed);
        QCOMPARE(c->field(1, I(input))->text(), shown);
        QCOMPARE(c->message(1, I(input)), message);
        QCOMPARE(c->document().hasFigures(), message.isEmpty());
        QCOMPARE(world.beeper.count - before, beeps);
        QCOMPARE(c->field(1, I(input))->accessibleDescription(), message);
        QCOMPARE(c->message(0, I(input)), QString()); // the other offer is fine
        if (!message.isEmpty()) {
            QVERIFY(c->findChild<QLabel*>("lblMessage")->isVisible());
            QCOMPARE(c->model()->rowCount(), 0);
            QVERIFY(!c->document().hasFigures());
        }
    }

    // Every key typed reaches the figures and the sentences under them, those
    // that leave the value as it was included ("5." after "5"): the window
    // says what a document given the value alone says. Payments of $80,000
    // over 30 years (Python decimal): 5 % 429.46, 5.2 % 439.29, 5.25 % 441.76.
    void sentencesFollowEveryKey()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QLineEdit* rate = c->field(1, I::RateInput);
        rate->setFocus(Qt::TabFocusReason);
        rate->selectAll();
        const QList<std::pair<char, QString>> keys = {{'5', "$429.46"}, {'.', "$429.46"}, {'2', "$439.29"},
                                                      {'5', "$441.76"}, {'0', "$441.76"}};
        for (const auto& [key, payment] : keys) {
            QTest::keyClick(rate, key);
            CompareDocument alone;
            alone.setFirstMonth(year(2027) / January);
            alone.setChoices({});
            alone.setWorksheet({}, RegionalSettings{});
            alone.setRate(1, Rate::nearest(rate->text().toDouble()).value());
            QCOMPARE(cell(c, CompareModel::Payment, 1), payment);
            QCOMPARE(c->findChild<QLabel*>("lblBreakEven")->text(), alone.sentences().value(0));
            QCOMPARE(c->findChild<QLabel*>("lblCheapest")->text(), alone.sentences().value(1));
            QVERIFY(!alone.sentences().value(1).isEmpty());
        }
    }

    // The user's separators, as in the worksheet's fields.
    void fieldsTakeTheUsersSeparators()
    {
        WindowWorld world;
        MainServices services = world.services();
        // A comma for decimals and a point for grouping. They have to be in the services before
        // the main window is made from them.
        services.fieldSeparators = {",", "."};
        WindowUnderTest w(services);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        typeInto(c->field(1, I::RateInput), "5,875");
        typeInto(c->field(1, I::LoanInput), "123456,7");
        QCOMPARE(c->field(1, I::RateInput)->text(), QString("5,8750"));
        QCOMPARE(c->field(1, I::LoanInput)->text(), QString("123.456,70"));
        // Past the fields the separators no longer matter: the document holds whole units,
        // ten-thousandths of a percent and cents. So 5,875 becomes 58750 and 123.456,70 becomes
        // 12345670.
        QCOMPARE(c->document().input().offers[1].rate, Rate(58750));
        QCOMPARE(c->document().input().offers[1].loan, Money(12345670));
    }

    // The two inputs that belong to no single offer, at and just past their limits, and then a
    // refusal that comes from values which are fine one by one.
    void shortTermsAndHorizonMessages()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        typeInto(c->yearsKeptField(), "0");
        QCOMPARE(c->yearsKeptMessage(), QString("Enter 1 to 50 whole years."));
        QVERIFY(!c->document().hasFigures());
        // The upper limit, and longer than the 30-year loans being compared: keeping a loan past
        // its end is not an error.
        typeInto(c->yearsKeptField(), "50");
        QCOMPARE(c->yearsKeptMessage(), QString());
        typeInto(c->homeValueField(), "-1");
        QCOMPARE(c->homeValueMessage(), QString("Enter a value of $0.00 or more."));
        // A home worth $1 against loans of $80,000 is accepted while no offer has insurance, since
        // nothing is then worked out from the value.
        typeInto(c->homeValueField(), "1");
        QVERIFY(c->document().hasFigures());
        // Points and fees that take the whole loan: said, no figures.
        typeInto(c->field(0, I::FeesInput), "80000");
        // $80,000 of fees is a valid entry for the field, but on a loan of $80,000 it leaves 0
        // financed, and an APR needs an amount to relate to. The reason therefore stands in the
        // window's message line and names the offer.
        QVERIFY(!c->document().hasFigures());
        QCOMPARE(c->findChild<QLabel*>("lblMessage")->text(),
                 QString("\u2068Offer 1\u2069: the points and fees take up the whole loan, so nothing is financed."));
    }

    void addAndRemoveOffersTwoToFour()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        auto* add = c->findChild<QPushButton*>("btnAddOffer");
        const auto remove = [&](int n) { return c->findChild<QPushButton*>(QString("btnRemoveOffer%1").arg(n)); };
        QCOMPARE(c->offerCount(), 2);
        QVERIFY(!remove(1)->isEnabled());
        QVERIFY(!remove(3)->isVisible());
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(c->offerCount(), 4);
        QVERIFY(!add->isEnabled());
        QCOMPARE(c->model()->columnCount(), 4);
        QCOMPARE(c->nameEdit(3)->text(), QString("Offer 4"));
        typeInto(c->nameEdit(2), "Third Bank");
        typeInto(c->field(2, I::RateInput), "5.5");
        QTest::mouseClick(remove(2), Qt::LeftButton); // the second goes, the third moves up
        QCOMPARE(c->offerCount(), 3);
        QCOMPARE(c->nameEdit(1)->text(), QString("Third Bank"));
        QCOMPARE(c->field(1, I::RateInput)->text(), QString("5.5000"));
        QCOMPARE(c->model()->headerData(1, Qt::Horizontal).toString(), QString("Third Bank"));
        QVERIFY(add->isEnabled());
        QTest::mouseClick(remove(3), Qt::LeftButton);
        QCOMPARE(c->offerCount(), 2);
        QVERIFY(!remove(1)->isEnabled()); // never fewer than two: tst_compare_document
    }

    // Nothing beside the offers lies over anything else, with two offers or four: the
    // buttons and the plan's fields each have a place of their own.
    void offerInputsDoNotOverlap()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        for (int offers = 2; offers <= 4; offers += 2) {
            while (c->offerCount() < offers)
                QTest::mouseClick(c->findChild<QPushButton*>("btnAddOffer"), Qt::LeftButton);
            QCoreApplication::processEvents();
            auto* box = c->findChild<QWidget*>("pnlOffers");
            QVERIFY(box);
            QList<QWidget*> shown;
            for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    shown.append(child);
            for (int i = 0; i < shown.size(); ++i)
                for (int j = i + 1; j < shown.size(); ++j)
                    QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                             qPrintable(QString("%1 offers: %2 lies over %3")
                                            .arg(offers)
                                            .arg(shown[i]->objectName() + "/" + shown[i]->property("text").toString(),
                                                 shown[j]->objectName() + "/" + shown[j]->property("text").toString())));
        }
    }

    // Loan, rate, term and home value follow the worksheet until changed here
    // (tst_compare_document has the values and the choices saved): the fields
    // and the table show it, and the main window's recalculation reaches them.
    void followsRecalculationsForUnchangedValues()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QCOMPARE(c->field(0, I::LoanInput)->text(), QString("80,000.00"));
        QCOMPARE(c->field(1, I::RateInput)->text(), QString("6.0000"));
        QCOMPARE(c->field(0, I::YearsInput)->text(), QString("30"));
        QCOMPARE(c->homeValueField()->text(), QString("100,000.00"));
        QCOMPARE(cell(c, CompareModel::Payment, 0), QString("$479.64")); // the worksheet's schedule payment
        QCOMPARE(cell(c, CompareModel::MonthlyTotal, 0), QString("$562.97")); // + (500 + 500) / 12

        typeInto(c->field(0, I::LoanInput), "70000");
        typeInto(c->field(1, I::YearsInput), "15");
        // The worksheet recalculated with a new price and rate.
        w.field(F::edtSalesPrice)->setValue(150000);
        w.field(F::edtInterestRate)->setValue(7);
        w.window.Calculate();
        QCOMPARE(c->field(0, I::LoanInput)->text(), QString("70,000.00"));   // set here
        QCOMPARE(c->field(1, I::LoanInput)->text(), QString("130,000.00"));  // follows
        QCOMPARE(c->field(0, I::RateInput)->text(), QString("7.0000"));
        QCOMPARE(c->field(1, I::YearsInput)->text(), QString("15"));
        QCOMPARE(c->field(0, I::YearsInput)->text(), QString("30"));
        QCOMPARE(c->homeValueField()->text(), QString("150,000.00"));
    }

    // The compounding box sets every offer's, as --compare --compounding does:
    // the CSV and the book are the job's, the choice is saved, and an
    // adjustable offer, compounded with each payment, gets no figures under
    // another choice.
    void compoundingIsTheJobs()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        const QList<Offer> offers{{"5.5", "25", "0", "0", "0", "400000"}, {"5.25", "25", "1", "800", "0", "400000"}};
        enterOffers(c, offers);
        typeInto(c->homeValueField(), "500000");
        QTest::keyClick(c, Qt::Key_P, Qt::AltModifier); // Interest com&pounded
        QCOMPARE(QApplication::focusWidget(), c->compoundingBox());
        QTest::keyClick(c->compoundingBox(), Qt::Key_Down);
        QCOMPARE(c->compoundingBox()->currentText(), QString("semi-annually"));
        QCOMPARE(c->document().compounding(), Compounding::SemiAnnually);
        QCOMPARE(c->choices().compounding, Compounding::SemiAnnually);
        QVERIFY(c->document().hasFigures());

        const QStringList arguments =
            QStringList{"--compare", "--compounding", "semi-annual", "--value", "500000"} + offerArguments(offers);
        QCOMPARE(differenceFromTheJob(c, world.dir.path(), arguments), QString());

        AdjustableOffersDialog* dialog = c->showAdjustableOffers();
        dialog->termsEdit(1)->setText("5/6:2.75:2/1/5");
        dialog->close();
        QVERIFY(!c->document().hasFigures());
        QCOMPARE(c->findChild<QLabel*>("lblMessage")->text(),
                 QString("An adjustable offer's rate is compounded with each payment: choose \"with each payment\" "
                         "under Interest compounded, or make every offer fixed."));
        c->compoundingBox()->setFocus();
        QTest::keyClick(c->compoundingBox(), Qt::Key_Up);
        QCOMPARE(c->document().compounding(), Compounding::WithEachPayment);
        QVERIFY(c->document().hasFigures());
    }

    // Started from the worksheet's examples, the window's first line says so
    // before anything else; the buyer's own values, typed in the worksheet or
    // in the window's fields, take the words away.
    void saysItStartsFromTheExamples()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        const auto first = [c] { return withoutIsolates(c->findChild<QLabel*>("lblCompareSource")->text()); };
        QVERIFY2(first().startsWith("The loan, home value, rate, term, taxes and insurance are the worksheet's "
                                    "examples: enter your own. From the worksheet: a loan of $80,000.00"),
                 qPrintable(first()));
        typeInto(w.field(F::edtAnnualTaxes), "2400");
        typeInto(w.field(F::edtAnnualInsurance), "900");
        w.window.Calculate();
        QVERIFY2(first().startsWith("The loan, home value, rate and term are the worksheet's examples: enter your "
                                    "own. From the worksheet:"),
                 qPrintable(first()));
        for (int o = 0; o < c->offerCount(); ++o)
            for (const auto& [input, text] : {std::pair{I::LoanInput, "250000"}, {I::RateInput, "6.5"},
                                              {I::YearsInput, "30"}})
                typeInto(c->field(o, input), text);
        typeInto(c->homeValueField(), "300000");
        QVERIFY2(first().startsWith("From the worksheet:") && !first().contains("examples"), qPrintable(first()));
    }

    // A worksheet loan or price its field cannot show whole is not the one the
    // user sees (the cases: tst_compare_document): the main window's loan of
    // -100,000,000.00 gets the message instead of figures until loans and a
    // home value are typed here.
    void aWorksheetLoanNotShownWholeIsNotCompared()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        w.field(F::edtSalesPrice)->setValue(1);
        w.field(F::edtDownPayment)->setValue(100000001);
        w.window.Calculate();
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QVERIFY(!c->document().hasFigures());
        QVERIFY(c->findChild<QLabel*>("lblMessage")->text().contains("more than its fields can show"));
        typeInto(c->field(0, I::LoanInput), "200000");
        typeInto(c->field(1, I::LoanInput), "200000");
        QVERIFY(!c->document().hasFigures());
        typeInto(c->homeValueField(), "250000");
        QVERIFY(c->document().hasFigures());
        QVERIFY(!c->findChild<QLabel*>("lblMessage")->isVisible());
    }

    // Copy, like Export, says what is wrong instead of copying a table without figures.
    void copyRefusesWithoutFigures()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        typeInto(c->field(0, I::YearsInput), "51");
        QVERIFY(!c->document().hasFigures());
        // A known text, so that an overwritten clipboard, even an emptied one, is noticed at the
        // end.
        QApplication::clipboard()->setText("the user's own clipboard");
        bool told = false;
        // copy() shows a modal box and does not return until it is closed. The timer fires inside
        // the box's own event loop, reads the text and accepts it. Started after copy() it would
        // come too late.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text().contains("Correct the inputs");
                box->accept();
            }
        });
        c->copy();
        // Still false if no box appeared, so a silent refusal fails as well.
        QVERIFY(told);
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's own clipboard"));
    }

    // A new offer's default name is selected, so typing replaces it.
    void aNewOffersNameIsTypedOver()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QTest::mouseClick(c->findChild<QPushButton*>("btnAddOffer"), Qt::LeftButton);
        // Sent to whatever has the focus, not to the new name's field: this checks that adding an
        // offer puts the focus there and selects the name. typeInto() would do both itself and
        // hide a failure.
        QTest::keyClicks(QApplication::focusWidget(), "Lender C");
        QCOMPARE(c->nameEdit(2)->text(), QString("Lender C"));
    }

    void compareSectionRoundTrips_data()
    {
        QTest::addColumn<CompareChoices>("choices");
        CompareChoices two = defaultCompareChoices();
        QTest::newRow("defaults") << two;
        CompareChoices four;
        four.offers = {
            {"Bank \"A\" ", Money(3200000), Rate(61250), 30, Percent(1000), Money(150000), Percent(550)},
            {" ", std::nullopt, Rate(65000), std::nullopt, Percent(0), Money(0), Percent(0)},
            {"Credit; union=", Money(9999999999), std::nullopt, 50, Percent(999999), Money(1), Percent(999999)},
            {"", Money(1), Rate(0), 1, Percent(0), Money(0), Percent(0)}};
        four.homeValue = Money(40000000);
        four.yearsKept = 50;
        four.compounding = Compounding::SemiAnnually;
        QTest::newRow("four, quotes, blanks, extremes") << four;
        CompareChoices monthly = two;
        monthly.compounding = Compounding::Monthly;
        QTest::newRow("compounded monthly") << monthly;
    }
    void compareSectionRoundTrips()
    {
        QFETCH(CompareChoices, choices);
        QTemporaryDir dir;
        ProfileFile file(dir.filePath("quorvel.ini").toStdString());
        SaveValuesAtExit(file, WorksheetValues{}, RegionalSettings{}, CompareEntries(choices));
        QCOMPARE(LoadCompareChoices(file.load()), choices);
        // Fewer offers later: the old ones' keys do not come back.
        CompareChoices fewer = choices;
        fewer.offers.resize(2);
        SaveValuesAtExit(file, WorksheetValues{}, RegionalSettings{}, CompareEntries(fewer));
        QCOMPARE(LoadCompareChoices(file.load()), fewer);
    }

    // Through the windows: changed offers are saved with the worksheet and
    // come back in the next session.
    void offersComeBackNextSession()
    {
        WindowWorld world;
        CompareChoices saved;
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            CompareWindow* c = openCompare(w);
            QVERIFY(c);
            c->addOffer();
            typeInto(c->nameEdit(2), "Short loan");
            typeInto(c->field(2, I::YearsInput), "15");
            typeInto(c->field(1, I::PointsInput), "1.25");
            typeInto(c->yearsKeptField(), "8");
            saved = c->choices();
            w.window.close();
        }
        const QByteArray content = world.settings();
        QVERIFY(content.contains("[Compare]"));
        QVERIFY(content.contains("Offer3Name=\"Short loan\""));
        // Only what the user set: the loan still follows the worksheet, unwritten.
        QVERIFY(!content.contains("Offer1Loan="));
        WindowUnderTest again(world);
        QVERIFY(again.show());
        CompareWindow* c = openCompare(again);
        QVERIFY(c);
        QCOMPARE(c->choices(), saved);
        QCOMPARE(c->offerCount(), 3);
        QCOMPARE(c->field(2, I::YearsInput)->text(), QString("15"));
        QCOMPARE(c->field(1, I::PointsInput)->text(), QString("1.250"));
        QVERIFY(!c->used());
    }

    // An offer's mortgage insurance never typed here is the plan's: a used
    // window does not save it as the offer's own, and the next run follows the
    // plan's new rate. One the file gives, or the user types (0 included), is
    // the offer's own and stays.
    void offersFollowThePlansInsuranceUntilTyped()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent + "[Plan]\nMortgageInsurance=.5\n[Compare]\nOffers=3\nOffer3MI=0.25\n");
        // A run of the program: the offers' insurance as the window opens, then `change` typed.
        const auto run = [&world](const std::function<void(CompareWindow*)>& change) {
            WindowUnderTest w(world);
            CompareWindow* c = w.show() ? openCompare(w) : nullptr;
            if (!c)
                return QStringList{"the window did not open"};
            QStringList shown;
            for (int o = 0; o < c->offerCount(); ++o)
                shown << c->field(o, I::InsuranceInput)->text();
            change(c);
            w.window.close();
            return shown;
        };
        QCOMPARE(run([](CompareWindow* c) { typeInto(c->field(0, I::FeesInput), "995"); }),
                 (QStringList{"0.500", "0.500", "0.250"}));
        QByteArray content = world.settings();
        QVERIFY(content.contains("Offer1Fees=995.00\n"));
        QVERIFY2(!content.contains("Offer1MI") && !content.contains("Offer2MI"), content.constData());
        QVERIFY2(content.contains("Offer3MI=0.25\n"), content.constData());
        // The plan's rate changes (another window, or the user's editor): the offers follow it.
        content.replace("MortgageInsurance=.5\n", "MortgageInsurance=0.75\n");
        world.writeSettings(content);
        // No insurance typed for the second offer is its own too.
        QCOMPARE(run([](CompareWindow* c) { typeInto(c->field(1, I::InsuranceInput), "0"); }),
                 (QStringList{"0.750", "0.750", "0.250"}));
        content = world.settings();
        QVERIFY2(!content.contains("Offer1MI"), content.constData());
        QVERIFY2(content.contains("Offer2MI=0.000\n") && content.contains("Offer3MI=0.25\n"), content.constData());
        QCOMPARE(run([](CompareWindow*) {}), (QStringList{"0.750", "0.000", "0.250"}));
    }

    // Names the user did not touch go back byte for byte, as the file spells
    // them, whatever the name field makes of them (it holds 40 characters,
    // shows no blanks at the ends and no invalid UTF-8) and whatever reading
    // makes of them (quotes taken off, cut at 2,047 bytes); a name typed over
    // is saved as typed.
    void untouchedNamesAreWrittenBackAsRead_data()
    {
        QTest::addColumn<QByteArrayList>("names");
        QTest::newRow("quoted: long, padded, not UTF-8") << QByteArrayList{
            "Offer1Name=\"A lender's name of more than forty characters, kept whole\"\n",
            "Offer2Name=\"  padded at both ends  \"\n",
            "Offer3Name=\"Caf\xe9 \xff\xfe bytes that are not UTF-8\"\n"};
        QTest::newRow("unquoted, single-quoted, 3,000 characters") << QByteArrayList{
            "Offer1Name=Credit Union\n", "Offer2Name='Bank B'\n",
            "Offer3Name=\"" + QByteArray("Lender with a long name ").repeated(125) + "\"\n"};
    }

    void untouchedNamesAreWrittenBackAsRead()
    {
        QFETCH(QByteArrayList, names);
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Compare]\nOffers=4\n" + names.join()
                            + "Offer4Name=\"  typed over  \"\n");
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            CompareWindow* c = openCompare(w);
            QVERIFY(c);
            QCOMPARE(c->offerCount(), 4);
            typeInto(c->field(0, I::FeesInput), "995");
            typeInto(c->yearsKeptField(), "8");
            typeInto(c->nameEdit(3), "New name");
            QVERIFY(c->used());
            w.window.close();
        }
        const QByteArray content = world.settings();
        QVERIFY(content.contains("Offer1Fees=995.00\n"));
        QVERIFY(content.contains("YearsKept=8\n"));
        for (const QByteArray& line : names)
            QVERIFY2(content.contains(line), content.left(300).constData());
        QVERIFY(content.contains("Offer4Name=\"New name\"\n"));
    }

    // A window opened and looked at, or never opened: the same bytes as before.
    void unusedWindowLeavesTheFileByteIdentical()
    {
        QByteArray never;
        // The run without the window has to come first, as its result is what the second is
        // compared with. Each run has a new world, so nothing carries over.
        for (const bool open : {false, true}) {
            WindowWorld world;
            world.writeSettings("; mine\n[Compare]\nOffers=3\n");
            {
                WindowUnderTest w(world);
                QVERIFY(w.show());
                if (open) {
                    CompareWindow* c = openCompare(w);
                    QVERIFY(c);
                    QCOMPARE(c->offerCount(), 3);
                    // Moving the focus through the window and closing it is looking, not changing.
                    c->table()->setFocus();
                    c->close();
                    QVERIFY(!c->used());
                }
                w.window.close();
            }
            if (!open)
                never = world.settings();
            else
                QCOMPARE(world.settings(), never);
        }
        // The file is not untouched in all: the worksheet's own values are added at exit. What has
        // to stay is the user's comment and the short section in front of them.
        QVERIFY(never.startsWith("; mine\n[Compare]\nOffers=3\n[LastValues]"));
        // The section gave only a number of offers; their values must not be filled in for a
        // window that was not used.
        QVERIFY(!never.contains("Offer1"));
    }

    // The clipboard's text is made for a spreadsheet: tabs between columns, plain numbers without
    // dollar signs, and one heading line. Then the PDF is checked for being one.
    void copyAndPdf()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->nameEdit(0)->selectAll();
        // Inserted rather than typed, because a Tab key would leave the field. In the copied
        // heading the tab has to appear as a blank, or the second name would stand one column too
        // far right.
        c->nameEdit(0)->insert("Low\tRate"); // a pasted tab cannot split the columns
        c->table()->setFocus();
        QTest::keyClick(c->table(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), CompareModel::RowCount + 1);
        QCOMPARE(lines[0], QString("Figure\tLow Rate\tOffer 2"));
        QCOMPARE(lines[1 + CompareModel::Payment], QString("Principal and interest\t479.64\t479.64"));
        // The table says "none" where the clipboard has 0.00, so a column of figures stays
        // numeric.
        QCOMPARE(lines[1 + CompareModel::Premium], QString("Mortgage insurance\t0.00\t0.00"));
        // The first offer is what the others are measured against, so its cell is empty. The
        // second has the same upfront cost and is level from the first month, hence 1.
        QCOMPARE(lines[1 + CompareModel::BreakEven], QString("Break-even\t\t1"));
        QCOMPARE(cell(c, CompareModel::BreakEven, 1), QString("same upfront cost")); // as the sentence says
        QCOMPARE(c->document().sentences()[0], QString("\u2068Offer 2\u2069 costs the same upfront as \u2068Low Rate\u2069, and its "
                                            "cost so far stays at or below \u2068Low Rate\u2069's to the end."));
        const QString pdf = world.dir.filePath("offers.pdf");
        QVERIFY(c->writePdf(pdf));
        QVERIFY(fileBytes(pdf).startsWith("%PDF"));
    }

    // New figures for the same offers leave the table where the user was.
    void tableKeepsItsPlaceWhileTyping()
    {
        // Picks a cell, scrolls, then changes a fee and looks at both again. A model that was
        // reset for new figures would lose the current cell and the selection.
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        const QModelIndex apr = c->model()->index(CompareModel::Apr, 1);
        c->table()->setCurrentIndex(apr);
        c->table()->scrollTo(c->model()->index(CompareModel::BreakEven, 1));
        const int scrolled = c->table()->verticalScrollBar()->value();
        typeInto(c->field(1, I::FeesInput), "2000");
        QCOMPARE(c->table()->currentIndex(), apr);
        QVERIFY(c->table()->selectionModel()->isSelected(apr));
        QCOMPARE(c->table()->verticalScrollBar()->value(), scrolled);
        // Shows that the new figures did arrive, without which an unmoved table would prove
        // nothing.
        QCOMPARE(cell(c, CompareModel::UpfrontCost, 1), QString("$2,000.00")); // no points
    }

    // Four offers on a laptop's screen: the title bar and every button on it,
    // every figure without scrolling.
    // Four offers on a laptop's screen: short names on the worksheet's
    // examples, or names of the field's 40 characters on loans above 80 % of
    // the value (every offer named for its missing insurance) compounded semi-annually.
    // The first line in two lines as well: the examples named, or a value kept
    // from an earlier run (the plan's appraised value below the price).
    void fitsALaptopScreenWithItsFrame_data()
    {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<QByteArray>("settings"); // none: the worksheet's examples
        QTest::addColumn<bool>("twoLines");       // the first line wraps, at least
        const QByteArray ninety = "[LastValues]\nSalesPrice=350000\nDownpayment=35000\nInterestRate=6.5\nterm=30\n"
                                  "[GeneralValues]\nRun=1\n";
        QTest::newRow("short names, the examples named") << false << QByteArray() << true;
        QTest::newRow("short names, a kept value, its insurance")
            << false
            << QByteArray("[LastValues]\nSalesPrice=400000\nDownpayment=84000\nInterestRate=6.5\nterm=30\n"
                          "AnnualTaxes=4800\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n"
                          "[Plan]\nMortgageInsurance=0.460\nValue=380000\n")
            << true;
        QTest::newRow("long names, insurance asked for") << true << ninety << false;
        QTest::newRow("long names, insurance asked for, a kept value")
            << true << ninety + "[Plan]\nValue=340000\n" << true;
    }
    void fitsALaptopScreenWithItsFrame()
    {
        QFETCH(bool, longNames);
        QFETCH(QByteArray, settings);
        QFETCH(bool, twoLines);
        WindowWorld world;
        if (!settings.isEmpty())
            world.writeSettings(settings);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->addOffer();
        c->addOffer();
        if (longNames) {
            const QString names[] = {"First Continental Savings and Loan Assoc", "Credit Union of the Greater Valley, 1 pt",
                                     "Harborview Mortgage Company, no points 3", "Northwestern Mutual Home Lending Group 4"};
            for (int o = 0; o < 4; ++o) {
                QCOMPARE(names[o].size(), 40);
                typeInto(c->nameEdit(o), names[o]);
            }
            c->compoundingBox()->setCurrentIndex(1);
            emit c->compoundingBox()->activated(1);
            typeInto(c->field(2, I::LoanInput), "330000"); // 94.3 %, the others 90.0 %
            QCOMPARE(c->document().insuranceAskedFor().size(), 2);
        }
        const QRect laptop(0, 0, 1366, 768 - 40); // a panel at the bottom
        c->placeWithin(QRect(355, 150, 657, 422), laptop);
        const QRect frame = c->frameGeometry();
        QVERIFY2(laptop.contains(frame) && frame.top() < c->geometry().top(),
                 qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QCOMPARE(c->size(), c->size().expandedTo(c->minimumSizeHint()));

        // Every row of the table at once, nothing scrolled, nothing covered.
        for (int o = 0; o < 4; ++o) // different offers, so that every sentence is there
            typeInto(c->field(o, I::FeesInput), QString::number(1000 * o));
        QVERIFY(c->document().hasFigures());
        QTRY_VERIFY(c->isVisible());
        QCoreApplication::processEvents();
        const QLabel* first = c->followLabel();
        if (settings.contains("Value="))
            QVERIFY2(first->text().startsWith("Home value: "), qPrintable(first->text()));
        if (twoLines)
            QVERIFY2(first->heightForWidth(first->width()) >= 2 * first->fontMetrics().lineSpacing(), qPrintable(first->text()));
        const QTableView* table = c->table();
        const int last = CompareModel::RowCount - 1;
        QVERIFY2(table->rowViewportPosition(last) + table->rowHeight(last) <= table->viewport()->height(),
                 qPrintable(QString("%1 + %2 > %3").arg(table->rowViewportPosition(last)).arg(table->rowHeight(last))
                                .arg(table->viewport()->height())));
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        const QRect tableArea(table->mapTo(c, QPoint()), table->size());
        for (const char* name : {"lblBreakEven", "lblCheapest", "btnClose", "chartCompare"}) {
            const QWidget* other = c->findChild<QWidget*>(name);
            const QRect area(other->mapTo(c, QPoint()), other->size());
            QVERIFY2(!area.intersects(tableArea) && c->rect().contains(area), name);
        }
        // Every line of text and every field whole, none over another.
        QList<const QWidget*> parts;
        for (const char* name : {"lblCompareSource", "lblCompareCost", "lblBreakEven", "lblCheapest", "tblCompare",
                                 "btnClose", "cmbCompareCompounding", "edtHomeValue", "edtYearsKept"})
            parts << c->findChild<QWidget*>(name);
        for (int o = 0; o < 4; ++o) {
            parts << c->nameEdit(o);
            for (int i = 0; i < I::InputCount; ++i)
                parts << c->field(o, I(i));
        }
        const auto area = [c](const QWidget* part) { return QRect(part->mapTo(c, QPoint()), part->size()); };
        // The cost's line is there when it says something.
        parts.removeAll(nullptr);
        if (c->costLabel()->text().isEmpty())
            parts.removeOne(c->costLabel());
        for (const QWidget* a : parts) {
            QVERIFY2(a->isVisible() && c->rect().contains(area(a)), qPrintable(a->objectName()));
            // A label shows its text whole: as tall as its text at its width.
            if (const auto* label = qobject_cast<const QLabel*>(a))
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(a->objectName()));
            for (const QWidget* b : parts)
                QVERIFY2(a == b || !area(a).intersects(area(b)),
                         qPrintable(a->objectName() + " over " + b->objectName()));
        }
        // Tab reaches every field, from the first offer's name round to it again.
        QSet<const QWidget*> reached;
        for (QWidget* at = c->nameEdit(0)->nextInFocusChain(); at != c->nameEdit(0); at = at->nextInFocusChain())
            if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus))
                reached << at;
        reached << c->nameEdit(0);
        for (const QWidget* a : parts)
            if (a->focusPolicy() & Qt::TabFocus)
                QVERIFY2(reached.contains(a), qPrintable(a->objectName()));
    }

    // F1 in the window opens the help's page on comparing offers.
    void helpKeyOpensTheComparePage()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        // Only the calls made from here on are counted.
        world.help.calls.clear();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(c));
        // Both the table and a text field handle keys themselves, so F1 is tried from each.
        // Exactly two calls are expected: none is swallowed and none passed on twice.
        for (QWidget* target : {static_cast<QWidget*>(c->table()), static_cast<QWidget*>(c->field(1, I::FeesInput))}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_F1);
        }
        QVERIFY2(world.help.calls == QStringList({"context 10200", "context 10200"}),
                 qPrintable(world.help.calls.join(';')));
    }

    // Closed, by its title bar's button or by Escape... the main window takes
    // the keyboard back at once: its shortcuts work without a click.
    void theMainWindowsKeysWorkAgainOnceClosed()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->close();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == &w.window);
        QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(w.tool<ScheduleWindow>("schedule") && w.tool<ScheduleWindow>("schedule")->isVisible());
        w.tool<ScheduleWindow>("schedule")->close();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
    }

    // To a screen reader the window is a frame and the chart a chart, as in
    // the schedule window.
    void readsAsAFrameWithAChart()
    {
        // Asks for the roles and names a screen reader would get, for the window and its chart.
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(c);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Compare Loan Offers"));
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(c->chart());
        QVERIFY(chart);
        QCOMPARE(chart->role(), QAccessible::Chart);
        QVERIFY(!chart->text(QAccessible::Name).isEmpty());
    }

    void accessibleNamesAndChartDescription()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        for (QWidget* child : c->findChildren<QWidget*>()) {
            // Leaves out the controls of offers that are not shown, and labels and containers that
            // cannot take the focus. What remains is what a user can reach with the keyboard or a
            // click.
            if (!child->isVisibleTo(c) || !child->focusPolicy())
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName()));
        }
        // The 30 years of the loans, and below it the 5 years a loan is kept by default.
        QCOMPARE(c->chart()->monthsAcross(), 360);
        QCOMPARE(c->chart()->horizonMonths(), 60);
        const QString description = c->chart()->accessibleDescription();
        QVERIFY2(description.contains("a dashed line marks month 60"), qPrintable(description));
        QVERIFY(description.contains("\u2068$0.00\u2069"));
    }

    // Saved offers that do not read are named in a plain note as the window
    // opens, each with what is used instead; the note goes once anything is
    // changed here, and does not come back when the window is opened again.
    void unreadSavedValuesAreNoted_data()
    {
        QTest::addColumn<QByteArray>("compare");
        QTest::addColumn<QString>("note");
        QTest::newRow("a rate past its unit")
            << QByteArray("Offer2Rate=1e15\n")
            << QString("A saved value could not be read; its default is used. "
                       "Offer 2, Rate (% a year): follows the worksheet.");
        QTest::newRow("amounts and percents of 1e15")
            << QByteArray("HomeValue=1e15\nOffer1Loan=1e15\nOffer2Fees=1e15\nOffer2MI=1e15\n")
            << QString("Some saved values could not be read; their defaults are used. Offer 1, Loan amount: follows the "
                       "worksheet. Offer 2, Lender fees: $0.00. Offer 2, Mortgage insurance (% a year): 0.000 %. "
                       "Home value: follows the worksheet.");
        QTest::newRow("a compounding that is not one of the names")
            << QByteArray("Compounding=weekly\n")
            << QString("A saved value could not be read; its default is used. "
                       "Interest compounded: with each payment.");
        QTest::newRow("fees, a rate and the years kept")
            << QByteArray("Offer1Name=\"Bank of Elm\"\nOffer1Rate=1500\nOffer1Fees=lots\nOffer2Rate=-1\nYearsKept=99\n")
            << QString("Some saved values could not be read; their defaults are used. Bank of Elm, Lender fees: $0.00. "
                       "Offer 2, Rate (% a year): follows the worksheet. Years you expect to keep the loan: 5.");
    }
    void unreadSavedValuesAreNoted()
    {
        QFETCH(QByteArray, compare);
        QFETCH(QString, note);
        WindowWorld world;
        world.writeSettings("[Compare]\nOffers=2\n" + compare);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        auto* label = c->findChild<QLabel*>("lblSavedValuesNote");
        QVERIFY(label);
        QVERIFY(label->isVisible());
        // The whole note, or where its line is too short for it, a count
        // with the whole note as its tooltip.
        const QString shown = withoutIsolates(label->text());
        QVERIFY2(shown == note
                     || ((shown.endsWith(" (point here to see which).") || shown.endsWith(" (point here to see all)."))
                         && withoutIsolates(label->toolTip()) == note),
                 qPrintable(shown));
        // Not the bold red line of why there are no figures, which stays hidden.
        QVERIFY(!label->styleSheet().contains("color") && !label->font().bold());
        QVERIFY(c->hasReport());
        QVERIFY(!c->findChild<QLabel*>("lblMessage")->isVisible());
        // Read by screen readers: the label itself and the window's description.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), note);
        QCOMPARE(c->accessibleDescription(), note);

        typeInto(c->field(0, I::PointsInput), "1");
        QVERIFY(!label->isVisible());
        QVERIFY(c->findChild<QLabel*>("lblSavedValuesNote")->isHidden());
        QVERIFY(c->accessibleDescription().isEmpty());
        QTest::keyClick(c, Qt::Key_Escape);
        QTRY_VERIFY(!c->isVisible());
        QVERIFY(openCompare(w) == c);
        QVERIFY(!label->isVisible());
    }

    // Closing the window untouched dismisses the note too; a file whose
    // values all read shows none.
    void theNoteGoesWithTheWindow()
    {
        WindowWorld world;
        world.writeSettings("[Compare]\nOffers=2\nOffer2Rate=1e15\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        QVERIFY(c->findChild<QLabel*>("lblSavedValuesNote")->isVisible());
        c->close();
        QVERIFY(openCompare(w) == c);
        // isHidden() is true only for a widget hidden itself, while isVisible() is also false when
        // its window is not shown.
        QVERIFY(c->findChild<QLabel*>("lblSavedValuesNote")->isHidden());
        QVERIFY(!c->findChild<QLabel*>("lblSavedValuesNote")->isVisible());

        WindowWorld clean;
        // A rate of 1500 reads, and an empty one means that it follows the worksheet. Neither is
        // an unread value.
        clean.writeSettings("[Compare]\nOffers=2\nOffer1Rate=1500\nOffer2Rate=\n");
        WindowUnderTest w2(clean);
        QVERIFY(w2.show());
        CompareWindow* c2 = openCompare(w2);
        QVERIFY(c2);
        QVERIFY(!c2->findChild<QLabel*>("lblSavedValuesNote")->isVisible());
    }
};

QUORVEL_TEST_MAIN(TestCompareWindow)
#include "tst_compare_window.moc"
