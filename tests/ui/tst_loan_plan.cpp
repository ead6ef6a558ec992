// The plan every tool window shares: its program, mortgage insurance and dues
// typed in one window show in the others, are saved once set (a file nobody
// changed keeps its bytes), and Use This Price carries them into the
// worksheet's plan, so that Compare then shows the afford window's mortgage
// insurance and monthly cost. Expected figures: tests/ui/plan_reference.py.
#include "AffordDocument.h"
#include "AffordModel.h"
#include "AffordWindow.h"
#include "CompareModel.h"
#include "CompareWindow.h"
#include "NumericField.h"
#include "QuorvelApplication.h"
#include "ScheduleDocument.h"
#include "ScheduleJobBook.h"
#include "ScheduleModel.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using F = NumericFieldId;
using I = AffordWindow::Input;

namespace {

// 300,000 with 30,000 down (a 90 % loan) at 6.5 % over 30 years, taxes 3,600 and insurance 1,200 a year.
const QByteArray kNinetyPercent = "[LastValues]\nSalesPrice=300000\nDownpayment=30000\nInterestRate=6.5\nterm=30\n"
                                  "AnnualTaxes=3600\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n";
// 316,000 lent on a 400,000 home appraised at 380,000, mortgage insurance at 0.46 %.
const QByteArray kValuedBelowPrice = "[LastValues]\nSalesPrice=400000\nDownpayment=84000\nInterestRate=6.5\nterm=30\n"
                                     "AnnualTaxes=4800\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n"
                                     "[Plan]\nMortgageInsurance=0.460\nValue=380000\n";

QString plain(QString text)
{
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

template <class T>
T* open(WindowUnderTest& w, const char* id)
{
    w.window.toolAction(id)->trigger();
    T* window = w.tool<T>(id);
    return window && QTest::qWaitFor([window] { return window->isVisible(); }) ? window : nullptr;
}

// The appraised value of 380,000 was given up: the file keeps it no more, and
// the next run's compare window values the home at this price.
bool nextRunValuesTheHomeAt(WindowWorld& world, const QString& price)
{
    if (world.settings().contains("Value=380000"))
        return false;
    WindowUnderTest again(world);
    if (!again.show())
        return false;
    auto* c = open<CompareWindow>(again, "compare");
    return c && c->homeValueField()->text() == price;
}

// Keys typed through the X server by xdotool, as a keyboard types them, to the focused window.
bool xdotool(const QStringList& arguments)
{
    const bool ok = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    QTest::qWait(150); // what the keys queued
    return ok;
}
bool press(const QString& keys)
{
    return xdotool({"key", "--delay", "40", keys});
}
bool typeText(const QString& text)
{
    return xdotool({"type", "--delay", "40", text});
}

// The schedule's cell in the payment's row (the monthly view).
QString scheduleCell(const ScheduleWindow* s, int payment, int column)
{
    const QAbstractItemModel* m = s->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, ScheduleModel::Number).data().toString() == QString::number(payment))
            return plain(m->index(r, column).data().toString());
    return {};
}

// The lines of `section` in a settings file's bytes, as written.
QByteArray sectionOf(const QByteArray& file, const QByteArray& section)
{
    const qsizetype start = file.indexOf("[" + section + "]\n");
    if (start < 0)
        return {};
    const qsizetype body = start + section.size() + 3;
    const qsizetype end = file.indexOf("\n[", body);
    return file.mid(body, end < 0 ? -1 : end + 1 - body);
}

QString affordAmount(const AffordWindow* a, const QString& figure)
{
    const QAbstractItemModel* m = a->table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (plain(m->index(r, AffordModel::FigureColumn).data().toString()).startsWith(figure))
            return plain(m->index(r, AffordModel::AmountColumn).data().toString());
    return {};
}

} // namespace

class TestLoanPlan : public QObject {
    Q_OBJECT
private slots:
    void oneWindowsPlanShowsInTheOthers()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* a = open<AffordWindow>(w, "afford");
            auto* c = open<CompareWindow>(w, "compare");
            QVERIFY(a && c);
            // A conventional 90 % loan without a premium's rate is named, never guessed.
            QVERIFY2(plain(c->costLabel()->text()).contains("The loan is 90.0 % of the value, and lenders charge "
                                                            "mortgage insurance above 80 %: enter its rate."),
                     qPrintable(c->costLabel()->text()));
            QCOMPARE(plain(c->model()->index(CompareModel::Premium, 0).data().toString()), QString("none"));

            auto* s = open<ScheduleWindow>(w, "schedule");
            QVERIFY(s);
            QCOMPARE(s->model()->insuranceColumn(), -1);
            a->activateWindow();
            typeInto(a->field(I::InsurancePercentInput), "0.5");
            QCOMPARE(c->field(0, CompareWindow::InsuranceInput)->text(), QString("0.500"));
            // 0.5 % of 270,000 a year, a month.
            QCOMPARE(scheduleCell(s, 1, s->model()->insuranceColumn()), QString("$112.50"));
            QCOMPARE(c->field(1, CompareWindow::InsuranceInput)->text(), QString("0.500"));
            QCOMPARE(plain(c->model()->index(CompareModel::Premium, 0).data().toString()), QString("$112.50 a month"));
            typeInto(c->duesField(), "75");
            QCOMPARE(a->field(I::DuesInput)->text(), QString("75.00"));
            const QString cost = plain(c->costLabel()->text());
            QVERIFY2(cost.contains("The worksheet's PITI leaves out mortgage insurance, $112.50, and dues, $75.00."),
                     qPrintable(cost));
            QVERIFY2(cost.contains("is $2,294.08."), qPrintable(cost));
            QVERIFY(!cost.contains("enter its rate"));
            // An offer's insurance typed there is that offer's own.
            typeInto(c->field(1, CompareWindow::InsuranceInput), "0.3");
            typeInto(a->field(I::InsurancePercentInput), "0.45");
            QCOMPARE(c->field(0, CompareWindow::InsuranceInput)->text(), QString("0.450"));
            QCOMPARE(c->field(1, CompareWindow::InsuranceInput)->value(), 0.3);
            // A program chosen in one window is the other's.
            c->programBox()->setFocus();
            QTest::keyClick(c->programBox(), Qt::Key_Down); // FHA
            QCOMPARE(a->programBox()->currentText(), QString("FHA"));
            QVERIFY(!a->field(I::InsurancePercentInput)->isEnabled());
            QTest::keyClick(c->programBox(), Qt::Key_Up);
            QCOMPARE(a->programBox()->currentText(), QString("Conventional"));
            // An appraisal below the price is the plan's value: 270,000 of 280,000 is 96.4 %.
            typeInto(c->homeValueField(), "280000");
            QCOMPARE(c->field(0, CompareWindow::InsuranceInput)->text(), QString("0.450"));
            w.window.close();
        }
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("[Plan]"), saved.constData());
        QVERIFY2(saved.contains("MortgageInsurance=0.450\n"), saved.constData());
        QVERIFY2(saved.contains("HOA=75.00\n"), saved.constData());
        QVERIFY2(saved.contains("Value=280000.00\n"), saved.constData());
        QVERIFY2(!saved.contains("Program="), saved.constData()); // as loaded: conventional

        // The next run's windows start from the saved plan.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        auto* c = open<CompareWindow>(again, "compare");
        QVERIFY(c);
        QCOMPARE(c->duesField()->text(), QString("75.00"));
        QCOMPARE(c->field(0, CompareWindow::InsuranceInput)->text(), QString("0.450"));
    }

    // The schedule window edits the plan too: its program and premium show in
    // the other windows, its MI column and monthly cost follow, and the plan is saved.
    void scheduleEditsThePlan()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* a = open<AffordWindow>(w, "afford");
            auto* c = open<CompareWindow>(w, "compare");
            auto* s = open<ScheduleWindow>(w, "schedule");
            QVERIFY(a && c && s);
            s->activateWindow();
            QDoubleSpinBox* premium = s->insuranceBox();
            premium->setFocus(Qt::TabFocusReason);
            premium->selectAll();
            QTest::keyClicks(premium, "0.5");
            QCOMPARE(a->field(I::InsurancePercentInput)->text(), QString("0.000")); // not before it is entered
            QTest::keyClick(premium, Qt::Key_Return);
            QCOMPARE(a->field(I::InsurancePercentInput)->text(), QString("0.500"));
            QCOMPARE(c->field(0, CompareWindow::InsuranceInput)->text(), QString("0.500"));
            // 0.5 % of 270,000 a year, a month.
            QCOMPARE(scheduleCell(s, 1, s->model()->insuranceColumn()), QString("$112.50"));
            QVERIFY2(plain(s->costLabel()->text()).contains("mortgage insurance, $112.50"),
                     qPrintable(s->costLabel()->text()));
            // What another window types shows here.
            typeInto(a->field(I::InsurancePercentInput), "0.45");
            QCOMPARE(premium->value(), 0.45);
            QCOMPARE(scheduleCell(s, 1, s->model()->insuranceColumn()), QString("$101.25"));
            // A program chosen here is every window's; its premium is the program's own.
            s->activateWindow();
            s->programChoice()->setFocus();
            QTest::keyClick(s->programChoice(), Qt::Key_Down); // FHA
            QCOMPARE(a->programBox()->currentText(), QString("FHA"));
            QCOMPARE(c->programBox()->currentText(), QString("FHA"));
            QVERIFY(!premium->isEnabled());
            QVERIFY(s->model()->insuranceColumn() > 0);
            QVERIFY2(plain(s->costLabel()->text()).contains("mortgage insurance"), qPrintable(s->costLabel()->text()));
            // The window's book is the job's, with the FHA loan's financed premium and MI column.
            s->setFirstMonth(std::chrono::year(2027) / std::chrono::March);
            const QString difference =
                firstBookDifference(s->book(), scheduleJobBook({"--loan", "270000", "--rate", "6.5", "--years", "30",
                                                                "--start", "2027-03", "--program", "fha", "--value",
                                                                "300000", "--renewal", "5"}));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            // A VA loan has a financed fee and no monthly premium: the MI column of zeros, as the job's.
            QTest::keyClick(s->programChoice(), Qt::Key_Down);
            QCOMPARE(c->programBox()->currentText(), QString("VA, first use"));
            QCOMPARE(s->model()->headerData(s->model()->insuranceColumn(), Qt::Horizontal).toString(), QString("MI"));
            QCOMPARE(scheduleCell(s, 1, s->model()->insuranceColumn()), QString("$0.00"));
            const QStringList va{"--loan", "270000", "--rate", "6.5", "--years", "30", "--start", "2027-03",
                                 "--program", "va", "--value", "300000"};
            QCOMPARE(QByteArray::fromStdString(s->csv()), QByteArray::fromStdString(scheduleJobCsv(va)));
            const QString vaDifference = firstBookDifference(s->book(), scheduleJobBook(va + QStringList{"--renewal", "5"}));
            QVERIFY2(vaDifference.isEmpty(), qPrintable(vaDifference));
            QTest::keyClick(s->programChoice(), Qt::Key_Up); // FHA again
            w.window.close();
        }
        const QByteArray saved = world.settings();
        QVERIFY2(saved.contains("[Plan]"), saved.constData());
        QVERIFY2(saved.contains("Program=FHA\n"), saved.constData());
        QVERIFY2(saved.contains("MortgageInsurance=0.450\n"), saved.constData());

        // The next run's schedule starts from the saved plan.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        auto* s = open<ScheduleWindow>(again, "schedule");
        QVERIFY(s);
        QCOMPARE(s->programChoice()->currentText(), QString("FHA"));
        QCOMPARE(s->insuranceBox()->value(), 0.45);
    }

    void untouchedFileKeepsItsBytes()
    {
        WindowWorld world;
        const QByteArray before = kNinetyPercent + "[Plan]\nHOA=75.00\n; mine\n";
        world.writeSettings(before);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* a = open<AffordWindow>(w, "afford");
            auto* c = open<CompareWindow>(w, "compare");
            QVERIFY(a && c);
            QCOMPARE(a->field(I::DuesInput)->text(), QString("75.00"));
            QCOMPARE(c->duesField()->text(), QString("75.00"));
            w.window.close();
        }
        // The worksheet's own save is the main window's; the plan's lines stay as they were.
        QVERIFY2(world.settings().endsWith("[Plan]\nHOA=75.00\n; mine\n"), world.settings().constData());
    }

    // The plan's values in the afford window (mortgage insurance, dues, closing
    // costs) are the plan's alone: a used window writes what the user set in it
    // to [Afford], never a copy of the plan; what is typed there goes to [Plan].
    // A file of an earlier build with them in [Afford] only shows them as the
    // plan's (LoadPlan takes them), writes no [Plan] while the plan is not
    // changed, and keeps those lines as they are.
    void affordWritesNoCopyOfThePlan_data()
    {
        QTest::addColumn<QByteArray>("saved");       // besides the worksheet
        QTest::addColumn<QString>("typedInto");     // an afford field's object name, or none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mi");            // the afford window's mortgage insurance field
        QTest::addColumn<QString>("dues");
        QTest::addColumn<QByteArray>("plan");       // [Plan] after the save
        QTest::addColumn<QByteArray>("afford");     // [Afford] after the save
        QTest::newRow("the plan's insurance") << QByteArray("[Plan]\nMortgageInsurance=.5\n") << "" << ""
                                              << "0.500" << "0.00" << QByteArray("MortgageInsurance=.5\n")
                                              << QByteArray("Income=96000.00\n");
        QTest::newRow("the plan's dues and closing costs")
            << QByteArray("[Plan]\nHOA=75\nClosingCosts=9000\n") << "" << "" << "0.000" << "75.00"
            << QByteArray("HOA=75\nClosingCosts=9000\n") << QByteArray("Income=96000.00\n");
        QTest::newRow("insurance typed") << QByteArray() << "edtMortgageInsurance" << "0.75" << "0.750" << "0.00"
                                         << QByteArray("MortgageInsurance=0.750\n") << QByteArray("Income=96000.00\n");
        QTest::newRow("dues typed") << QByteArray("[Plan]\nMortgageInsurance=.5\n") << "edtDues" << "120"
                                    << "0.500" << "120.00" << QByteArray("MortgageInsurance=.5\nHOA=120.00\n")
                                    << QByteArray("Income=96000.00\n");
        QTest::newRow("an earlier build's [Afford], no [Plan]")
            << QByteArray("[Afford]\nHOA=85.00\nMI=0.550\n") << "" << "" << "0.550" << "85.00" << QByteArray()
            << QByteArray("HOA=85.00\nMI=0.550\nIncome=96000.00\n");
    }
    void affordWritesNoCopyOfThePlan()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QString, typedInto);
        QFETCH(QString, typed);
        QFETCH(QString, mi);
        QFETCH(QString, dues);
        QFETCH(QByteArray, plan);
        QFETCH(QByteArray, afford);
        WindowWorld world;
        world.writeSettings(kNinetyPercent + saved);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* a = open<AffordWindow>(w, "afford");
            QVERIFY(a);
            typeInto(a->field(I::IncomeInput), "96000"); // used
            if (!typedInto.isEmpty())
                typeInto(a->findChild<NumericField*>(typedInto), typed);
            QCOMPARE(a->field(I::InsurancePercentInput)->value(), mi.toDouble());
            QCOMPARE(a->field(I::DuesInput)->value(), dues.toDouble());
            w.window.close();
        }
        const QByteArray file = world.settings();
        QVERIFY2(sectionOf(file, "Plan") == plan, qPrintable(QString::fromLatin1(file).replace('\n', " | ")));
        QVERIFY2(sectionOf(file, "Afford") == afford, qPrintable(QString::fromLatin1(file).replace('\n', " | ")));

        // The next run's window shows what was saved.
        WindowUnderTest again(world);
        QVERIFY(again.show());
        auto* a = open<AffordWindow>(again, "afford");
        QVERIFY(a);
        QCOMPARE(a->field(I::InsurancePercentInput)->text(), mi);
        QCOMPARE(a->field(I::DuesInput)->text(), dues);
    }

    // Use This Price: the worksheet takes the price, the plan the insurance and
    // dues, the main window comes forward, and Compare shows what the afford window did.
    void usePriceThenCompare()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent);
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto* a = open<AffordWindow>(w, "afford");
        QVERIFY(a);
        a->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a));
        a->findChild<QRadioButton*>("rbIncome")->click();
        typeInto(a->field(I::IncomeInput), "96000");
        typeInto(a->field(I::DebtsInput), "450");
        typeInto(a->field(I::DownInput), "45000");
        typeInto(a->field(I::InsurancePercentInput), "0.5");
        typeInto(a->field(I::DuesInput), "75");
        QVERIFY(a->document().hasAnswer());
        const QString premium = affordAmount(a, "Mortgage insurance");
        const QString housing = affordAmount(a, "Total housing payment");
        // The rule: a twelfth of 0.5 % of the loan, to the cent.
        const PriceFigures& f = a->document().answer().answer;
        QCOMPARE(f.mortgageInsurance.units(), (f.loan.units() * 5 + 6000) / 12000);
        a->usePriceButton()->click();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QCOMPARE(w.text(F::edtSalesPrice), QLocale(QLocale::English).toString(double(f.price), 'f', 2));

        auto* c = open<CompareWindow>(w, "compare");
        QVERIFY(c);
        QCOMPARE(plain(c->model()->index(CompareModel::Premium, 0).data().toString()), premium + " a month");
        const QString cost = plain(c->costLabel()->text());
        QVERIFY2(cost.contains("is " + housing + "."), qPrintable(cost + " / " + housing));
        QVERIFY2(cost.contains("leaves out mortgage insurance, " + premium + ", and dues, $75.00."), qPrintable(cost));
    }

    // The same by keyboard on a real X server (run through with-xvfb.sh): Use
    // This Price then Compare, the schedule following the worksheet's 15
    // years after a run that saved 25, and Reset.
    void byKeyboardOnX11()
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("needs an X server and xdotool (with-xvfb.sh)");
        WindowWorld world;
        world.writeSettings(QByteArray(kNinetyPercent).replace("term=30", "term=15") + "[Schedule]\nYears=25\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QVERIFY(press("ctrl+shift+a"));
        QTRY_VERIFY(w.tool<AffordWindow>("afford") && QApplication::activeWindow() == w.tool<AffordWindow>("afford"));
        auto* a = w.tool<AffordWindow>("afford");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a->field(I::IncomeInput)));
        QVERIFY(typeText("96000") && press("Tab") && typeText("450") && press("Tab"));
        QVERIFY(press("alt+w") && typeText("45000") && press("Tab"));
        QVERIFY(press("alt+g") && typeText("0.5") && press("Tab"));
        QVERIFY(press("alt+s") && typeText("75") && press("Tab"));
        QCOMPARE(a->field(I::InsurancePercentInput)->text(), QString("0.500"));
        QTRY_VERIFY(a->document().hasAnswer() && a->usePriceButton()->isEnabled());
        const QString premium = affordAmount(a, "Mortgage insurance");
        const QString housing = affordAmount(a, "Total housing payment");
        const std::int64_t price = a->document().answer().answer.price;
        QVERIFY(press("alt+p")); // Use This Price
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QCOMPARE(w.text(F::edtSalesPrice), QLocale(QLocale::English).toString(double(price), 'f', 2));

        QVERIFY(press("ctrl+shift+o"));
        QTRY_VERIFY(w.tool<CompareWindow>("compare")
                    && QApplication::activeWindow() == w.tool<CompareWindow>("compare"));
        auto* c = w.tool<CompareWindow>("compare");
        QCOMPARE(plain(c->model()->index(CompareModel::Premium, 0).data().toString()), premium + " a month");
        QVERIFY2(plain(c->costLabel()->text()).contains("is " + housing + "."), qPrintable(c->costLabel()->text()));
        qInfo("afford: mortgage insurance %s, housing %s; compare: %s", qPrintable(premium), qPrintable(housing),
              qPrintable(plain(c->costLabel()->text())));

        QVERIFY(press("Escape"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QVERIFY(press("ctrl+m"));
        QTRY_VERIFY(w.tool<ScheduleWindow>("schedule")
                    && QApplication::activeWindow() == w.tool<ScheduleWindow>("schedule"));
        auto* s = w.tool<ScheduleWindow>("schedule");
        QCOMPARE(s->followLabel()->text(), QString("Term: 25 years, this window's own; the worksheet says 15."));
        QVERIFY(press("alt+k")); // Follow the worksheet
        QTRY_COMPARE(s->document().input().months, 180);
        QVERIFY(!s->followLabel()->isVisible());
        QVERIFY(press("Escape"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.window));
        QVERIFY(press("alt+f") && press("r")); // File > Reset
        QTRY_COMPARE(a->field(I::YearsInput)->text(), QString("30"));
        // The schedule, closed, lists the worksheet's 30 years when shown again.
        QVERIFY(press("ctrl+m"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(s));
        QTRY_COMPARE(s->document().input().months, 360);
        QCOMPARE(c->field(0, CompareWindow::YearsInput)->text(), QString("30"));
    }

    // A term an earlier run saved is named in the first line until followed;
    // once followed, the next run follows the worksheet too.
    void scheduleFollowsTheWorksheetOnceFollowed()
    {
        WindowWorld world;
        world.writeSettings(QByteArray(kNinetyPercent).replace("term=30", "term=15") + "[Schedule]\nYears=25\n");
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* s = open<ScheduleWindow>(w, "schedule");
            QVERIFY(s);
            QCOMPARE(s->document().input().months, 300);
            QVERIFY(s->followLabel()->isVisible());
            QCOMPARE(s->followLabel()->text(), QString("Term: 25 years, this window's own; the worksheet says 15."));
            s->followButton()->setFocus();
            QTest::keyClick(s->followButton(), Qt::Key_Space);
            QCOMPARE(s->document().input().months, 180);
            QVERIFY(!s->followLabel()->isVisible());
            QVERIFY(!s->followButton()->isVisible());
            w.window.close();
        }
        WindowUnderTest again(world);
        QVERIFY(again.show());
        auto* s = open<ScheduleWindow>(again, "schedule");
        QVERIFY(s);
        QCOMPARE(s->document().input().months, 180);
        QVERIFY(!s->followLabel()->isVisible());
    }

    // Every choice an earlier run saved is named in the first line, each until
    // the buyer changes it. Follow the worksheet gives up the term; the
    // frequency and extras are the schedule's own (the worksheet has none)
    // and stay, named, until changed.
    void scheduleNamesEveryKeptChoice()
    {
        WindowWorld world;
        world.writeSettings(QByteArray(kNinetyPercent).replace("term=30", "term=15")
                            + "[Schedule]\nYears=25\nFrequency=biweekly\nExtraMonthly=200.00\nExtraFrom=1\n"
                              "Lump=5000.00\nLumpMonth=12\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto* s = open<ScheduleWindow>(w, "schedule");
        QVERIFY(s);
        const QString term = "Term: 25 years, this window's own; the worksheet says 15.";
        QCOMPARE(plain(s->followLabel()->text()),
                 term + " Kept from an earlier run: every two weeks, $200.00 with each payment, a lump sum of "
                        "$5,000.00 in payment 12.");
        s->followButton()->setFocus();
        QTest::keyClick(s->followButton(), Qt::Key_Space);
        QCOMPARE(s->document().input().months, 180);
        QCOMPARE(s->document().frequency(), PaymentFrequency::EveryTwoWeeks);
        QCOMPARE(plain(s->followLabel()->text()),
                 QString("Kept from an earlier run: every two weeks, $200.00 with each payment, a lump sum of $5,000.00 in payment 12."));
        QVERIFY(!s->followButton()->isVisible());
        auto* frequency = s->findChild<QComboBox*>("cboFrequency");
        frequency->setFocus();
        QTest::keyClick(frequency, Qt::Key_Home);
        QCOMPARE(s->document().frequency(), PaymentFrequency::Monthly);
        QCOMPARE(plain(s->followLabel()->text()),
                 QString("Kept from an earlier run: $200.00 with each payment, a lump sum of $5,000.00 in payment 12."));
        // The extra's first payment is the extra too: changed, the extra is the buyer's of this run.
        auto* from = s->findChild<QSpinBox*>("edtExtraFrom");
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Up);
        QCOMPARE(plain(s->followLabel()->text()), QString("Kept from an earlier run: a lump sum of $5,000.00 in payment 12."));
        auto* lump = s->findChild<QSpinBox*>("edtLumpMonth");
        lump->setFocus();
        QTest::keyClick(lump, Qt::Key_Up);
        QVERIFY(!s->followLabel()->isVisible());
        QCOMPARE(s->document().extras().lumpMonth, 13); // changed, not given up
    }

    // The plan's programs and premiums are worked out for monthly payments at a
    // fixed rate, compounded with each payment: otherwise the window says so
    // where their lines were, and their fields take nothing.
    void schedulesPlanOffWhereItDoesNotApply_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("said");
        const QString costs = "Mortgage insurance and the loan programs' costs are worked out for ";
        QTest::newRow("every two weeks") << "cboFrequency" << 2 << costs + "monthly payments: choose Monthly to see them.";
        QTest::newRow("compounded semi-annually")
            << "cboCompounding" << 1 << costs + "interest compounded with each payment: choose it to see them.";
        QTest::newRow("adjustable") << "cboRateKind" << 1 << costs + "a fixed rate: choose fixed to see them.";
    }
    void schedulesPlanOffWhereItDoesNotApply()
    {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, said);
        WindowWorld world;
        world.writeSettings(kNinetyPercent + "[Plan]\nMortgageInsurance=0.600\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto* s = open<ScheduleWindow>(w, "schedule");
        QVERIFY(s);
        QVERIFY(s->model()->insuranceColumn() >= 0);
        const QString monthly = plain(s->costLabel()->text());
        QVERIFY2(monthly.contains("Mortgage insurance ends after payment"), qPrintable(monthly));
        QVERIFY(s->programChoice()->isEnabled() && s->insuranceBox()->isEnabled());
        auto* choice = s->findChild<QComboBox*>(box);
        QVERIFY(choice);
        choice->setCurrentIndex(index);
        QVERIFY(s->model()->insuranceColumn() < 0);
        QCOMPARE(plain(s->costLabel()->text()), said);
        QVERIFY(s->costLabel()->isVisible());
        QVERIFY(!s->programChoice()->isEnabled() && !s->insuranceBox()->isEnabled());
        choice->setCurrentIndex(0);
        QCOMPARE(plain(s->costLabel()->text()), monthly);
        QVERIFY(s->programChoice()->isEnabled() && s->insuranceBox()->isEnabled());
        // An FHA loan has no premium to type, whichever way it is paid.
        s->programChoice()->setCurrentIndex(1);
        emit s->programChoice()->activated(1);
        QVERIFY(s->programChoice()->isEnabled() && !s->insuranceBox()->isEnabled());
    }

    // The plan's appraised value, where the schedule's insurance is worked out
    // on it, is named in the first line until Follow the worksheet gives it up
    // for every window. 316,000 of 380,000 is 83.2 %: insured on the value only.
    void schedulesPlanValueIsNamedUntilFollowed()
    {
        WindowWorld world;
        world.writeSettings(kValuedBelowPrice);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* s = open<ScheduleWindow>(w, "schedule");
            QVERIFY(s);
            QCOMPARE(plain(s->followLabel()->text()),
                     QString("Home value: $380,000.00, this window's own; the worksheet's price is $400,000.00."));
            QVERIFY(s->followButton()->isVisible());
            QVERIFY(plain(s->costLabel()->text()).contains("(78 % of the value)"));
            QVERIFY(s->document().premiumWith(1) > Cents());
            s->followButton()->setFocus();
            QTest::keyClick(s->followButton(), Qt::Key_Space);
            QVERIFY(!s->document().plan().value);
            QVERIFY(!s->followLabel()->isVisible());
            QVERIFY(!s->followButton()->isVisible());
            // 79 % of the price: no insurance.
            QCOMPARE(s->document().premiumWith(1), Cents());
            QVERIFY(!plain(s->costLabel()->text()).contains("Mortgage insurance ends"));
            w.window.close();
        }
        QVERIFY(nextRunValuesTheHomeAt(world, "400,000.00"));
    }

    // Reset gives every tool window's own loan values back to the worksheet.
    void resetGivesTheToolWindowsBack()
    {
        WindowWorld world;
        world.writeSettings(kNinetyPercent + "[Schedule]\nYears=25\n[Afford]\nRate=7.25\nYears=20\n"
                            "[Compare]\nOffer1Years=25\nOffer2Rate=7.5\n[Plan]\nValue=380000\n");
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* s = open<ScheduleWindow>(w, "schedule");
            auto* a = open<AffordWindow>(w, "afford");
            QVERIFY(s && a);
            QCOMPARE(plain(a->followLabel()->text()), QString("Rate: 7.2500 %, this window's own; the worksheet says 6.5000 %."));
            QCOMPARE(a->field(I::YearsInput)->text(), QString("20"));
            w.window.findChild<QAction*>("mnuFileReset")->trigger();
            // The worksheet's defaults: 6 % over 30 years.
            QCOMPARE(s->document().input().months, 360);
            QCOMPARE(a->field(I::YearsInput)->text(), QString("30"));
            QCOMPARE(a->field(I::RateInput)->text(), QString("6.0000"));
            QVERIFY(!a->followButton()->isVisible());
            // No term of its own, and the worksheet's examples named as such.
            QCOMPARE(plain(s->followLabel()->text()),
                     QString("The price, down payment and rate are the worksheet's examples ($100,000.00 with $20,000.00 "
                             "down at 6.0000 %): enter your own on the worksheet."));
            QVERIFY(!s->followButton()->isVisible());
            // A window opened after the Reset follows the worksheet as well.
            auto* c = open<CompareWindow>(w, "compare");
            QVERIFY(c);
            QCOMPARE(c->field(0, CompareWindow::YearsInput)->text(), QString("30"));
            QCOMPARE(c->field(1, CompareWindow::RateInput)->text(), QString("6.0000"));
            QVERIFY(!c->followButton()->isVisible());
            // The appraised value was the loan's own too: the home is worth its price again.
            QCOMPARE(c->homeValueField()->text(), QString("100,000.00"));
            w.window.close();
        }
        // ... and stays so in the next run, whatever price is typed then.
        QVERIFY(nextRunValuesTheHomeAt(world, "100,000.00"));
    }

    // An appraised value below the price, kept from an earlier run, is named
    // in the compare window's first line until Follow the worksheet gives it
    // up: then every window values the home at its price, this run and the next.
    // 316,000 of 400,000 is 79 %, of 380,000 83.2 %: insured only on the value.
    void comparesKeptValueIsNamedUntilFollowed()
    {
        WindowWorld world;
        world.writeSettings(kValuedBelowPrice);
        {
            WindowUnderTest w(world);
            QVERIFY(w.show());
            auto* s = open<ScheduleWindow>(w, "schedule");
            auto* c = open<CompareWindow>(w, "compare");
            QVERIFY(s && c);
            QCOMPARE(c->homeValueField()->text(), QString("380,000.00"));
            QCOMPARE(s->document().plan().value, std::optional<Cents>(Money(38'000'000)));
            const QString first = plain(c->followLabel()->text());
            QVERIFY2(first.startsWith("Home value: $380,000.00, this window's own; the worksheet's price is $400,000.00. "),
                     qPrintable(first));
            QVERIFY(c->followButton()->isVisible());
            // 0.46 % of 316,000 a year, a month: 121.13.
            QCOMPARE(plain(c->model()->index(CompareModel::Premium, 0).data().toString()), QString("$121.13 a month"));

            c->followButton()->setFocus();
            QTest::keyClick(c->followButton(), Qt::Key_Space);
            QCOMPARE(c->homeValueField()->text(), QString("400,000.00"));
            QVERIFY(!c->document().plan().value);
            QVERIFY(!s->document().plan().value);
            QVERIFY2(!plain(c->followLabel()->text()).contains("this window's own"), qPrintable(c->followLabel()->text()));
            QVERIFY(!c->followButton()->isVisible());
            QVERIFY(!plain(c->model()->index(CompareModel::Premium, 0).data().toString()).contains("a month"));
            w.window.close();
        }
        QVERIFY(nextRunValuesTheHomeAt(world, "400,000.00"));
    }

    // The rules' worked example: 380,000 of a 400,000 home at 6.75 % over 30
    // years, mortgage insurance at 0.46 %: 145.67 with payments 1 to 139.
    void scheduleShowsTheInsurance()
    {
        WindowWorld world;
        world.writeSettings("[LastValues]\nSalesPrice=400000\nDownpayment=20000\nInterestRate=6.75\nterm=30\n"
                            "AnnualTaxes=4800\nAnnualInsurance=1200\n[GeneralValues]\nRun=1\n"
                            "[Plan]\nMortgageInsurance=0.460\nHOA=75.00\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        auto* s = open<ScheduleWindow>(w, "schedule");
        QVERIFY(s);
        const int mi = s->model()->insuranceColumn();
        QCOMPARE(mi, int(ScheduleModel::ColumnCount));
        QCOMPARE(s->model()->headerData(mi, Qt::Horizontal).toString(), QString("MI"));
        QCOMPARE(scheduleCell(s, 1, mi), QString("$145.67"));
        QCOMPARE(scheduleCell(s, 139, mi), QString("$145.67"));
        QCOMPARE(scheduleCell(s, 140, mi), QString("$0.00"));
        QCOMPARE(scheduleCell(s, 139, ScheduleModel::Balance), QString("$311,321.49"));
        const QString cost = plain(s->costLabel()->text());
        QVERIFY2(cost.contains("Mortgage insurance ends after payment 139 (78 % of the value); you may ask to cancel "
                               "it after payment 127 (80 %)."),
                 qPrintable(cost));
        // P&I 2,464.67 + taxes and insurance 500.00 + 145.67 + 75.00.
        QVERIFY2(cost.contains("is $3,185.34."), qPrintable(cost));
        QVERIFY2(cost.contains("The worksheet's PITI leaves out mortgage insurance, $145.67, and dues, $75.00."),
                 qPrintable(cost));
        const std::string csv = s->csv();
        QVERIFY(csv.rfind("Month,Date,Payment,Principal,Interest,Extra,Balance,MI\r\n", 0) == 0);
        // The book as `quorvel --schedule --mi` writes it: the program among the inputs, the MI column.
        s->setFirstMonth(std::chrono::year(2027) / std::chrono::March);
        const QString difference =
            firstBookDifference(s->book(), scheduleJobBook({"--loan", "380000", "--rate", "6.75", "--years", "30",
                                                            "--start", "2027-03", "--mi", "0.46", "--value", "400000",
                                                            "--renewal", "5"}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QUORVEL_TEST_MAIN(TestLoanPlan)
#include "tst_loan_plan.moc"
