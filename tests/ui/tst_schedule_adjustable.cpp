// The schedule window with an adjustable rate: the worksheet's loan (80,000 at
// 6 % over 30 years) as a 5/6 ARM, its rows and rates as arm_reference.py works
// them from the note's rules, the sentence on the largest payment, the chart,
// and back to a fixed rate.
#include "AdjustableRatePanel.h"
#include "RatePaymentChart.h"
#include "ScheduleJobBook.h"
#include "ScheduleModel.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

using namespace std::chrono;

namespace {

ScheduleWindow* openSchedule(WindowUnderTest& w)
{
    w.window.toolAction("schedule")->trigger();
    const auto windows = w.window.findChildren<ScheduleWindow*>();
    if (windows.size() != 1)
        return nullptr;
    windows.front()->setFirstMonth(year(2027) / January);
    return windows.front();
}

QByteArray reference(const QStringList& arguments)
{
    QProcess p;
    p.start("python3", QStringList{ARM_REFERENCE} + arguments);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

QString withoutIsolates(QString text)
{
    return text.remove(QChar(0x2068)).remove(QChar(0x2069));
}

} // namespace

class TestScheduleAdjustable : public QObject {
    Q_OBJECT
private slots:
    void pathsAsTheReference_data()
    {
        QTest::addColumn<int>("path");           // the path box's row
        QTest::addColumn<QString>("typed");      // the index at each change, for row 4
        QTest::addColumn<QStringList>("options"); // arm_reference.py's
        QTest::newRow("worst case") << 1 << "" << QStringList{"--worst-case"};
        QTest::newRow("best case") << 2 << "" << QStringList{"--best-case"};
        QTest::newRow("index held") << 0 << "" << QStringList{"--index", "4.3"};
    }
    void pathsAsTheReference()
    {
        QFETCH(int, path);
        QFETCH(QStringList, options);
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        s->show();
        AdjustableRatePanel* panel = s->adjustablePanel();
        QVERIFY(!s->rateChart());
        panel->rateKind()->setCurrentIndex(1);
        panel->findChild<QComboBox*>("cboArmKind")->setCurrentText("5/6");
        panel->pathChoice()->setCurrentIndex(path);
        QCOMPARE(QByteArray::fromStdString(s->csv()),
                 reference(QStringList{"csv", "80000", "6", "30", "5/6:2.75:2/1/5", "--start", "2027-01"} + options));
        QVERIFY(s->rateChart()->isVisible());
        QVERIFY(!s->findChild<QPushButton*>("btnPayOff")->isEnabled());

        // The table's Rate column: each payment's rate as the CSV has it.
        const ScheduleModel* model = s->model();
        const int rate = model->rateColumn();
        QCOMPARE(rate, int(ScheduleModel::ColumnCount));
        QCOMPARE(model->headerData(rate, Qt::Horizontal).toString(), QString("Rate"));
        const QList<QByteArray> csvLines = QByteArray::fromStdString(s->csv()).split('\n');
        int checked = 0;
        for (int r = 0; r < model->rowCount(); ++r) {
            const int payment = model->index(r, ScheduleModel::Number).data().toInt();
            if (model->isSubtotal(r) || payment < 1 || payment >= csvLines.size())
                continue;
            const QByteArray fromCsv = csvLines[payment].trimmed().split(',').last();
            QCOMPARE(model->index(r, rate).data().toString(), QString::fromLatin1(fromCsv) + " %");
            ++checked;
        }
        QVERIFY(checked > 300);
        // The book as `quorvel --schedule --arm` writes it: the terms, the path and the Rate column (and the
        // balance at renewal, which the window shows).
        const QStringList job = QStringList{"--loan", "80000", "--rate", "6", "--years", "30", "--start", "2027-01",
                                            "--renewal", "5", "--arm", "5/6:2.75:2/1/5"}
                                + options;
        const QString difference = firstBookDifference(s->book(), scheduleJobBook(job));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The sentence names the largest scheduled payment and the first payment that makes it.
        const QList<QByteArray> rows =
            reference(QStringList{"rows", "80000", "6", "30", "5/6:2.75:2/1/5"} + options).trimmed().split('\n');
        qint64 largest = 0;
        int from = 0;
        for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
            const QList<QByteArray> f = rows[i].split(' ');
            if (f[1].toLongLong() > largest) {
                largest = f[1].toLongLong();
                from = f[0].toInt();
            }
        }
        const QString text = withoutIsolates(s->findChild<QLabel*>("lblLargestPayment")->text());
        QVERIFY2(text.contains(QStringLiteral("largest payment is $%L1.%2").arg(largest / 100).arg(largest % 100, 2, 10,
                                                                                                     QChar('0')))
                     && text.contains(QStringLiteral("from payment %1 ").arg(from)),
                 qPrintable(text));
        if (path != 1)
            QVERIFY2(text.contains("In the worst case it can reach"), qPrintable(text));

        // Back to a fixed rate: the schedule and its CSV as they were.
        panel->rateKind()->setCurrentIndex(0);
        QVERIFY(!QByteArray::fromStdString(s->csv()).startsWith("Month,Date,Payment,Principal,Interest,Extra,Balance,Rate"));
        QCOMPARE(s->model()->rateColumn(), -1);
        QCOMPARE(s->model()->columnCount(), int(ScheduleModel::ColumnCount));
        QVERIFY(!s->rateChart()->isVisible());
        QVERIFY(s->findChild<QLabel*>("lblLargestPayment")->isHidden());
    }

    // The plan's program and premiums are worked out for a fixed rate (as
    // `quorvel --schedule` refuses --arm with --program): an adjustable rate
    // leaves them out, the MI column too, and says so; its Rate column is the rates'.
    void aPlanProgramIsLeftOutOfAnAdjustableRate()
    {
        WindowWorld world;
        world.writeSettings("[GeneralValues]\nRun=1\n[Plan]\nProgram=FHA\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        QVERIFY(s);
        s->show();
        QVERIFY(s->model()->insuranceColumn() > 0); // fixed: FHA's premium
        s->adjustablePanel()->rateKind()->setCurrentIndex(1);
        QCOMPARE(s->model()->insuranceColumn(), -1);
        QCOMPARE(s->model()->rateColumn(), int(ScheduleModel::ColumnCount));
        QCOMPARE(s->model()->index(0, s->model()->rateColumn()).data().toString(), QString("6.0000 %"));
        // Said where the costs were, and the plan's fields take nothing meanwhile.
        QCOMPARE(withoutIsolates(s->costLabel()->text()),
                 QString("Mortgage insurance and the loan programs' costs are worked out for a fixed rate: choose fixed "
                         "to see them."));
        QVERIFY(!s->programChoice()->isEnabled() && !s->insuranceBox()->isEnabled());
        QVERIFY(QByteArray::fromStdString(s->csv()).startsWith("Month,Date,Payment,Principal,Interest,Extra,Balance,Rate\r\n"));
    }

    // A path of the buyer's own, typed; and a frequency the rate does not take.
    void typedPathAndRefusals()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* s = openSchedule(w);
        s->show();
        AdjustableRatePanel* panel = s->adjustablePanel();
        panel->rateKind()->setCurrentIndex(1);
        panel->findChild<QComboBox*>("cboArmKind")->setCurrentText("5/6");
        panel->pathChoice()->setCurrentIndex(4);
        auto* typed = panel->findChild<QLineEdit*>("edtIndexes");
        typed->setText("4.3; 5.8; 6.3; 2");
        // Index + margin 7.05 -> 7, 8.55 -> 8.5 (1 up at most: 8), 9.05 -> 9, then 4.75, 1 down a change: 8 ... 4.75.
        const QByteArray csv = QByteArray::fromStdString(s->csv());
        const QList<QByteArray> lines = csv.split('\n');
        QVERIFY(lines[61].endsWith(",7.0000\r"));
        QVERIFY(lines[67].endsWith(",8.0000\r"));
        QVERIFY(lines[73].endsWith(",9.0000\r"));
        QVERIFY(lines[79].endsWith(",8.0000\r"));
        QVERIFY(lines[109].endsWith(",4.7500\r"));
        typed->setText("4.3; five");
        QVERIFY(withoutIsolates(s->findChild<QLabel*>("lblLargestPayment")->text()).startsWith("The index at each change does not read"));

        panel->findChild<QComboBox*>("cboArmKind")->setCurrentText("5/6");
        s->findChild<QComboBox*>("cboFrequency")->setCurrentIndex(2);
        QVERIFY(withoutIsolates(s->findChild<QLabel*>("lblMessage")->text()).contains("an adjustable rate is paid monthly"));
        QVERIFY(!s->hasReport());
    }
};

QTEST_MAIN(TestScheduleAdjustable)
#include "tst_schedule_adjustable.moc"
