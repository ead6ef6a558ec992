#include "HeadlessWorksheetView.h"
#include "MathError.h"
#include "Worksheet.h"
#include "FixedToString.h"

#include <QtTest>

#include <cfenv>

using F = NumericFieldId;
using S = SummaryLabelId;

namespace {

struct Inputs {
    double price, down, rate;
    TermButtonId term;
    double taxes, insurance;
};

void enter(HeadlessWorksheetView& view, const Inputs& in)
{
    view.setValue(F::edtSalesPrice, in.price);
    view.setValue(F::edtDownPayment, in.down);
    view.setValue(F::edtInterestRate, in.rate);
    view.select(in.term);
    view.setValue(F::edtAnnualTaxes, in.taxes);
    view.setValue(F::edtAnnualInsurance, in.insurance);
}

QString shown(const HeadlessWorksheetView& view, F field)
{
    return QString::fromStdString(view.text(field));
}
QString shown(const HeadlessWorksheetView& view, S label)
{
    return QString::fromStdString(view.text(label));
}

} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT
private slots:
    void recalculates_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("down");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("term");
        QTest::addColumn<double>("taxes");
        QTest::addColumn<double>("insurance");
        QTest::addColumn<QStringList>("outputs"); // loan, P&I, PITI
        QTest::addColumn<QStringList>("summary");
        QTest::newRow("worked example")
            << 100000.0 << 20000.0 << 6.0 << 30 << 500.0 << 500.0 << QStringList{"80,000.00", "479.64", "562.97"}
            << QStringList{"During the 30 years of your mortgage loan you will pay a total of",
                           "$92,670.55 in interest, $15,000.00 in taxes and $15,000.00 in",
                           "insurance premiums, for a total cost of $202,670.55"};
        QTest::newRow("down payment above the price")
            << 100000.0 << 120000.0 << 6.0 << 15 << 500.0 << 500.0 << QStringList{"-20,000.00", "-168.77", "-85.44"}
            << QStringList{"During the 15 years of your mortgage loan you will pay a total of",
                           "($10,378.85) in interest, $7,500.00 in taxes and $7,500.00 in",
                           "insurance premiums, for a total cost of ($15,378.85)"};
        QTest::newRow("zero rate repays in equal parts")
            << 100000.0 << 20000.0 << 0.0 << 30 << 500.0 << 500.0 << QStringList{"80,000.00", "222.22", "305.56"}
            << QStringList{"During the 30 years of your mortgage loan you will pay a total of",
                           "$0.00 in interest, $15,000.00 in taxes and $15,000.00 in",
                           "insurance premiums, for a total cost of $110,000.00"};
        QTest::newRow("20 years")
            << 250000.0 << 50000.0 << 7.5 << 20 << 500.0 << 500.0 << QStringList{"200,000.00", "1,611.19", "1,694.52"}
            << QStringList{"During the 20 years of your mortgage loan you will pay a total of",
                           "$186,684.73 in interest, $10,000.00 in taxes and $10,000.00 in",
                           "insurance premiums, for a total cost of $406,684.73"};
        // Taxes and insurance apart: neither shows for the other.
        QTest::newRow("taxes 3,600, insurance 1,200")
            << 100000.0 << 20000.0 << 6.0 << 30 << 3600.0 << 1200.0 << QStringList{"80,000.00", "479.64", "879.64"}
            << QStringList{"During the 30 years of your mortgage loan you will pay a total of",
                           "$92,670.55 in interest, $108,000.00 in taxes and $36,000.00 in",
                           "insurance premiums, for a total cost of $316,670.55"};
        QTest::newRow("20 years, taxes 4,200, insurance 950")
            << 250000.0 << 50000.0 << 7.5 << 20 << 4200.0 << 950.0 << QStringList{"200,000.00", "1,611.19", "2,040.35"}
            << QStringList{"During the 20 years of your mortgage loan you will pay a total of",
                           "$186,684.73 in interest, $84,000.00 in taxes and $19,000.00 in",
                           "insurance premiums, for a total cost of $489,684.73"};
    }

    void recalculates()
    {
        QFETCH(double, price);
        QFETCH(double, down);
        QFETCH(double, rate);
        QFETCH(int, term);
        QFETCH(double, taxes);
        QFETCH(double, insurance);
        QFETCH(QStringList, outputs);
        QFETCH(QStringList, summary);
        HeadlessWorksheetView view;
        const TermButtonId button = term == 15 ? TermButtonId::rb15 : term == 20 ? TermButtonId::rb20 : TermButtonId::rb30;
        enter(view, {price, down, rate, button, taxes, insurance});
        WorksheetValues values;
        Calculate(view, values, {});
        QCOMPARE(shown(view, F::edtActualLoan), outputs[0]);
        QCOMPARE(shown(view, F::edtMonthlyPI), outputs[1]);
        QCOMPARE(shown(view, F::edtMonthlyPITI), outputs[2]);
        QCOMPARE(shown(view, S::lblSummary1), summary[0]);
        QCOMPARE(shown(view, S::lblSummary2), summary[1]);
        QCOMPARE(shown(view, S::lblSummary3), summary[2]);
        QCOMPARE(values.Term, term);
        QCOMPARE(values.ActualLoan, price - down);
        QCOMPARE(values.InterestRate, rate);
        QCOMPARE(values.AnnualTaxes, taxes);
        QCOMPARE(values.AnnualInsurance, insurance);
    }

    void recordsUnroundedPayments()
    {
        HeadlessWorksheetView view;
        enter(view, {100000, 20000, 6, TermButtonId::rb30, 500, 500});
        WorksheetValues values;
        Calculate(view, values, {});
        QCOMPARE(values.MonthlyPI, 479.64042012220557);
        QCOMPARE(values.MonthlyPITI, static_cast<double>(479.64042012220557L + 500.0 / 12 + 500.0 / 12));
    }

    void valuesAreReadAsShown()
    {
        // 1.5e9 shows 500,000,000.00 and is computed as that.
        HeadlessWorksheetView view;
        enter(view, {1.5e9, 0, 6, TermButtonId::rb30, 0, 0});
        WorksheetValues values;
        Calculate(view, values, {});
        QCOMPARE(values.SalesPrice, 5e8);
        QCOMPARE(shown(view, F::edtActualLoan), QString("500,000,000.00"));
    }

    // No button selected (only a loaded file gets here): the stored term is
    // used as it is, and n = Term × 12 wraps like the 32-bit integer it is.
    void noTermSelectedKeepsTheTerm_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("line1");
        QTest::newRow("20 years") << 20 << "573.14" << "During the 20 years of your mortgage loan you will pay a total of";
        QTest::newRow("no payments") << 0 << "0.00" << "During the 0 years of your mortgage loan you will pay a total of";
        QTest::newRow("wraps to -12 payments")
            << 0x7FFFFFFF << "-6,485.31" << "During the 2147483647 years of your mortgage loan you will pay a total of";
    }

    void noTermSelectedKeepsTheTerm()
    {
        QFETCH(int, term);
        QFETCH(QString, payment);
        QFETCH(QString, line1);
        HeadlessWorksheetView view;
        enter(view, {100000, 20000, 6, TermButtonId::rb30, 500, 500});
        view.clearTermSelection();
        WorksheetValues values;
        values.Term = term;
        Calculate(view, values, {});
        QCOMPARE(values.Term, term);
        QCOMPARE(shown(view, F::edtMonthlyPI), payment);
        QCOMPARE(shown(view, S::lblSummary1), line1);
    }

    void summaryUsesRegionalSettings()
    {
        HeadlessWorksheetView view;
        enter(view, {100000, 20000, 6, TermButtonId::rb30, 500, 500});
        WorksheetValues values;
        Calculate(view, values, {"€", 3, 8, ".", ","});
        QCOMPARE(shown(view, S::lblSummary2), QString::fromUtf8("92.670,55 € in interest, 15.000,00 € in taxes and 15.000,00 € in"));
    }

    // A MathError in the payment step keeps the loan just set and leaves the
    // later fields, the labels and the later values as they were.
    void mathErrorStopsWhereItOccurs()
    {
        // The rate mask cannot hold -1300 %; a value loaded from a file can reach it.
        struct RawRateView : HeadlessWorksheetView {
            double rate = 6;
            double value(F field) const override
            {
                return field == F::edtInterestRate ? rate : HeadlessWorksheetView::value(field);
            }
        } view;
        enter(view, {100000, 20000, 6, TermButtonId::rb30, 500, 500});
        WorksheetValues values;
        Calculate(view, values, {});
        const WorksheetValues before = values;
        const QString summaryBefore = shown(view, S::lblSummary2);

        view.setValue(F::edtSalesPrice, 300000);
        view.setValue(F::edtAnnualTaxes, 1200);
        view.rate = -1300;
        QVERIFY_THROWS_EXCEPTION(MathError, Calculate(view, values, {}));

        QCOMPARE(shown(view, F::edtActualLoan), QString("280,000.00"));
        QCOMPARE(values.ActualLoan, 280000.0);
        QCOMPARE(values.InterestRate, -1300.0);
        QCOMPARE(shown(view, F::edtMonthlyPI), QString("479.64"));
        QCOMPARE(shown(view, F::edtMonthlyPITI), QString("562.97"));
        QCOMPARE(shown(view, S::lblSummary2), summaryBefore);
        QCOMPARE(values.MonthlyPI, before.MonthlyPI);
        QCOMPARE(values.AnnualTaxes, before.AnnualTaxes);
    }

    // The view's own code (a window's text and layout) may leave floating-point
    // flags raised; only the calculation's own steps count.
    void flagsRaisedByTheViewAreNotTheCalculations()
    {
        struct FlagRaisingView : HeadlessWorksheetView {
            void setValue(F field, double value) override
            {
                HeadlessWorksheetView::setValue(field, value);
                std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
            }
            void setText(S label, const std::string& text) override
            {
                HeadlessWorksheetView::setText(label, text);
                std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
            }
        } raising;
        HeadlessWorksheetView plain;
        const Inputs in{250000, 50000, 6.5, TermButtonId::rb15, 3000, 1200};
        enter(raising, in);
        enter(plain, in);
        WorksheetValues raisingValues, plainValues;
        Calculate(plain, plainValues, {});
        try {
            Calculate(raising, raisingValues, {});
        } catch (const MathError& e) {
            QFAIL(e.what());
        }
        std::feclearexcept(FE_ALL_EXCEPT);
        QCOMPARE(raisingValues, plainValues);
        for (F f : {F::edtActualLoan, F::edtMonthlyPI, F::edtMonthlyPITI})
            QCOMPARE(shown(raising, f), shown(plain, f));
        for (S s : {S::lblSummary1, S::lblSummary2, S::lblSummary3})
            QCOMPARE(shown(raising, s), shown(plain, s));
    }
};

QTEST_GUILESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
