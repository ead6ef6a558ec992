// Compare Loan Offers with an adjustable offer beside a fixed one: its APR the
// composite one as arm_reference.py works it, the Kind column of the CSV, its
// Loan Estimate lines on demand and on the printed page (read back from the
// PDF with pdftotext), and a malformed spec refused.
#include "AdjustableOffersDialog.h"
#include "CompareWindow.h"
#include "WindowFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>

using namespace std::chrono;

namespace {

CompareWindow* openCompare(WindowUnderTest& w)
{
    w.window.toolAction("compare")->trigger();
    const auto windows = w.window.findChildren<CompareWindow*>();
    if (windows.size() != 1)
        return nullptr;
    windows.front()->document().setFirstMonth(year(2027) / January);
    return windows.front();
}

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

} // namespace

class TestCompareAdjustable : public QObject {
    Q_OBJECT
private slots:
    void adjustableBesideFixed()
    {
        WindowWorld world;
        WindowUnderTest w(world);
        QVERIFY(w.show());
        CompareWindow* c = openCompare(w);
        QVERIFY(c);
        c->show();
        QVERIFY(!c->findChild<QPushButton*>("btnLoanEstimate")->isEnabled());
        c->document().setRate(0, Rate(61'250));
        AdjustableOffersDialog* dialog = c->showAdjustableOffers();
        dialog->termsEdit(0)->setText("5/6:2.75:2/1/5");
        dialog->indexBox()->setValue(4.31);
        QVERIFY(c->document().hasFigures());
        QVERIFY(c->findChild<QPushButton*>("btnLoanEstimate")->isEnabled());

        const QList<QByteArray> lines = QByteArray::fromStdString(c->csv()).split('\n');
        QVERIFY(lines[0].endsWith(",AheadUntil,Kind\r"));
        QVERIFY(lines[1].endsWith(",5/6:2.75:2/1/5\r"));
        QVERIFY(lines[2].endsWith(",fixed\r"));
        for (int row : {1, 2}) {
            const QList<QByteArray> f = lines[row].trimmed().split(',');
            const QByteArray expected =
                run("python3", {ARM_REFERENCE, "apr", QString(f[1]), QString(f[2]), QString(f[3]),
                                row == 1 ? "5/6:2.75:2/1/5" : "fixed", "4.31", QString(f[4]), QString(f[5])})
                    .trimmed();
            QCOMPARE(f[9], expected);
        }

        // On demand: the AIR table, Loan Terms and Projected Payments.
        c->findChild<QPushButton*>("btnLoanEstimate")->click();
        auto* text = c->findChild<QTextBrowser*>("txtLoanEstimate");
        QVERIFY(text);
        const QString shown = text->toPlainText();
        for (const char* part : {"Adjustable Interest Rate (AIR) Table", "Beginning of 61st month",
                                 "Every 6 months after first change", "Adjusts every 6 months starting in year 6",
                                 "Projected Payments", "Years 1-5", "Year 6", "Year 7", "Years 8-30"})
            QVERIFY2(shown.contains(QLatin1String(part)), part);

        // On the printed page.
        const QString pdf = world.dir.filePath("compare.pdf");
        QVERIFY(c->writePdf(pdf));
        // (The PDF writes "ff" and "fi" as ligatures.)
        const QString printed =
            QString::fromUtf8(run("pdftotext", {"-layout", pdf, "-"})).normalized(QString::NormalizationForm_KC);
        for (const QString& line : c->document().loanEstimateLines()) {
            const QString start = line.left(30).remove(QChar(0x2068)).remove(QChar(0x2069));
            QVERIFY2(printed.simplified().contains(start.simplified()), qPrintable(start));
        }
        QVERIFY(printed.contains("Projected Payments"));

        // A spec that does not read: no figures, and the dialog says why.
        dialog->termsEdit(1)->setText("5/4:2.75:2/1/5");
        QVERIFY(!c->document().hasFigures());
        QVERIFY(dialog->findChild<QLabel*>("lblOfferArm2Message")->text().startsWith("Type F/A:margin:caps"));
        dialog->termsEdit(1)->clear();
        QVERIFY(c->document().hasFigures());
    }
};

QTEST_MAIN(TestCompareAdjustable)
#include "tst_compare_adjustable.moc"
