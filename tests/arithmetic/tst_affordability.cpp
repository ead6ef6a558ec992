// The highest price a budget carries. The figures expected here come from the
// worked examples (derived independently, and checked by
// tests/arithmetic/afford_reference.py) and from the worksheet itself, whose
// P&I and PITI every price must show; the command line's CSV is compared with
// the reference over a wider table by the afford_command test.
#include "Affordability.h"
#include "FieldText.h"
#include "HeadlessWorksheetView.h"
#include "Worksheet.h"

#include "FixedToString.h"

#include <QtTest>

namespace {

AffordInput firstWorkedExample()
{
    AffordInput in;
    in.annualIncome = Money(10'000'000);
    in.debts = Money(50'000);
    in.rate = Rate(65'000);
    in.years = 30;
    in.downInPercent = true;
    in.downPercent = Percent(20'000);
    in.taxesAsRate = true;
    in.taxRate = Percent(1'200);
    in.annualInsurance = Money(150'000);
    return in;
}

AffordInput secondWorkedExample()
{
    AffordInput in;
    in.annualIncome = Money(6'000'000);
    in.rate = Rate(65'000);
    in.years = 30;
    in.downPayment = Money(4'000'000);
    in.annualTaxes = Money(240'000);
    in.annualInsurance = Money(150'000);
    in.mortgageInsurance = Percent(600);
    return in;
}

// The largest price up to `top` whose housing fits, tried one by one.
std::optional<std::int64_t> byTrying(const AffordInput& in, Cents budget, std::int64_t top)
{
    for (std::int64_t p = top; p >= 1; --p)
        if (priceFigures(in, p).loan > Money() && priceFigures(in, p).housing <= budget)
            return p;
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(AffordInput)
Q_DECLARE_METATYPE(AffordStatus)
Q_DECLARE_METATYPE(AffordBinding)
Q_DECLARE_METATYPE(std::optional<std::int64_t>)

class TestAffordability : public QObject {
    Q_OBJECT
private slots:
    void firstWorkedExampleToTheCent()
    {
        const Affordability a = affordability(firstWorkedExample());
        QVERIFY(a.ok());
        QCOMPARE(a.answer.price, std::int64_t(364'619));
        QCOMPARE(a.answer.downPayment, Cents(7'292'380));
        QCOMPARE(a.answer.loan, Cents(29'169'520));
        QCOMPARE(a.answer.payment, Cents(184'371));
        QCOMPARE(a.answer.taxesAndInsurance, Cents(48'962));
        QCOMPARE(a.answer.mortgageInsurance, Cents(0));
        QCOMPARE(a.answer.housing, Cents(233'333));
        QCOMPARE(a.budget, Cents(233'333));
        QCOMPARE(a.binding, AffordBinding::Housing);
        QCOMPARE(a.housingRatio, std::optional<Percent>(Percent(28'000)));
        QCOMPARE(a.totalRatio, std::optional<Percent>(Percent(34'000)));
        QVERIFY(a.nextDollar);
        QCOMPARE(a.nextDollar->housing, Cents(233'334));
        QCOMPARE(affordabilityCsv(a),
                 std::string("Price,DownPayment,Loan,Payment,TaxesAndInsurance,MI,HOA,Housing,Budget,Binding,"
                             "HousingRatio,TotalRatio,NextDollarHousing\r\n"
                             "364619.00,72923.80,291695.20,1843.71,489.62,0.00,0.00,2333.33,2333.33,housing,"
                             "28.000,34.000,2333.34\r\n"));
    }

    // Mortgage insurance starts one dollar above 80 %: the answer sits exactly there.
    void secondWorkedExampleAtEightyPercent()
    {
        const Affordability a = affordability(secondWorkedExample());
        QVERIFY(a.ok());
        QCOMPARE(a.answer.price, std::int64_t(200'000));
        QCOMPARE(a.answer.loan, Cents(16'000'000));
        QCOMPARE(a.answer.mortgageInsurance, Cents(0));
        QCOMPARE(a.answer.housing, Cents(133'631));
        QCOMPARE(a.budget, Cents(140'000));
        QVERIFY(a.nextDollar);
        QCOMPARE(a.nextDollar->housing, Cents(141'632));
        QVERIFY(a.nextDollar->mortgageInsurance > Money());
    }

    // Every answer: housing fits, one dollar more does not, and no dearer price
    // in a window around the answer and the 80 % price fits either.
    void largestPriceThatFits_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<std::int64_t>("value");
        QTest::newRow("worked example one") << 0 << std::int64_t(0);
        QTest::newRow("insurance at 10 % down") << 1 << std::int64_t(10'000);
        QTest::newRow("insurance at 19.999 % down") << 1 << std::int64_t(19'999);
        QTest::newRow("0 %") << 2 << std::int64_t(0);
        QTest::newRow("negative rate") << 2 << std::int64_t(-15'000);
        QTest::newRow("1 year") << 3 << std::int64_t(1);
        QTest::newRow("50 years") << 3 << std::int64_t(50);
        QTest::newRow("dues") << 4 << std::int64_t(45'000);
    }
    void largestPriceThatFits()
    {
        QFETCH(int, field);
        QFETCH(std::int64_t, value);
        AffordInput in = firstWorkedExample();
        in.mortgageInsurance = Percent(550);
        switch (field) {
        case 1: in.downPercent = Percent(value); break;
        case 2: in.rate = Rate(value); break;
        case 3: in.years = static_cast<int>(value); break;
        case 4: in.monthlyDues = Money(value); break;
        default: break;
        }
        const Affordability a = affordability(in);
        QVERIFY(a.ok());
        QVERIFY(a.answer.housing <= a.budget);
        QVERIFY(a.nextDollar && a.nextDollar->housing > a.budget);
        for (std::int64_t p = a.answer.price + 1; p <= a.answer.price + 2000; ++p)
            QVERIFY2(priceFigures(in, p).housing > a.budget, qPrintable(QString::number(p)));
    }

    // A small budget, every price tried: housing falls where the insurance stops,
    // so only trying them all shows the search misses nothing.
    void sameAsTryingEveryPrice_data()
    {
        QTest::addColumn<Cents>("down");
        QTest::addColumn<Cents>("budget");
        QTest::newRow("answer at 80 %") << Cents(1'000'000) << Cents(60'000);
        QTest::newRow("answer above 80 %") << Cents(1'000'000) << Cents(70'000);
        QTest::newRow("answer below 80 %, none above") << Cents(1'000'000) << Cents(45'000);
        QTest::newRow("nothing fits") << Cents(1'000'000) << Cents(32'500);
    }
    void sameAsTryingEveryPrice()
    {
        QFETCH(Cents, down);
        QFETCH(Cents, budget);
        AffordInput in = secondWorkedExample();
        in.downPayment = down;
        in.monthlyBudget = budget;
        in.mortgageInsurance = Percent(1'500);
        const std::int64_t top = 80'000; // far above any price these budgets carry
        QVERIFY(priceFigures(in, top).housing > budget);
        const std::optional<std::int64_t> tried = byTrying(in, budget, top);
        const Affordability a = affordability(in);
        QCOMPARE(a.ok(), tried.has_value());
        if (tried)
            QCOMPARE(a.answer.price, *tried);
        else
            QCOMPARE(a.status, AffordStatus::NothingFits);
    }

    // What "Use This Price" puts into the worksheet shows the same P&I and PITI.
    void worksheetShowsTheSamePayments_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<std::int64_t>("rate");
        QTest::newRow("15 years at 5.875 %") << 15 << std::int64_t(58'750);
        QTest::newRow("20 years at 7.1234 %") << 20 << std::int64_t(71'234);
        QTest::newRow("30 years at 6.5 %") << 30 << std::int64_t(65'000);
        QTest::newRow("30 years at 0 %") << 30 << std::int64_t(0);
    }
    void worksheetShowsTheSamePayments()
    {
        QFETCH(int, years);
        QFETCH(std::int64_t, rate);
        AffordInput in = firstWorkedExample();
        in.years = years;
        in.rate = Rate(rate);
        in.downPercent = Percent(12'345);
        in.taxRate = Percent(1'337);
        for (const std::int64_t price : {1LL, 99'999LL, 364'619LL, 1'234'567LL, 99'999'999LL}) {
            const PriceFigures f = priceFigures(in, price);
            HeadlessWorksheetView view;
            using F = NumericFieldId;
            view.setValue(F::edtSalesPrice, static_cast<double>(price));
            view.setValue(F::edtDownPayment, static_cast<double>(f.downPayment.units()) / 100);
            view.setValue(F::edtInterestRate, static_cast<double>(rate) / 10'000);
            view.setValue(F::edtAnnualTaxes, static_cast<double>(f.annualTaxes.units()) / 100);
            view.setValue(F::edtAnnualInsurance, static_cast<double>(in.annualInsurance.units()) / 100);
            view.select(years == 15 ? TermButtonId::rb15 : years == 20 ? TermButtonId::rb20 : TermButtonId::rb30);
            WorksheetValues values;
            Calculate(view, values, RegionalSettings{});
            QCOMPARE(centsAsShown(values.ActualLoan), f.loan);
            QCOMPARE(centsAsShown(values.MonthlyPI), f.payment);
            QCOMPARE(centsAsShown(values.MonthlyPITI), f.payment + f.taxesAndInsurance);
        }
    }

    void whichLimitBinds_data()
    {
        QTest::addColumn<Cents>("debts");
        QTest::addColumn<std::optional<std::int64_t>>("housing");
        QTest::addColumn<std::optional<std::int64_t>>("total");
        QTest::addColumn<Cents>("budget");
        QTest::addColumn<AffordBinding>("binding");
        // Income 100,000: G = 8,333.33 1/3.
        QTest::newRow("housing") << Cents(0) << std::optional<std::int64_t>(28'000)
                                 << std::optional<std::int64_t>(36'000) << Cents(233'333) << AffordBinding::Housing;
        QTest::newRow("total") << Cents(80'000) << std::optional<std::int64_t>(28'000)
                               << std::optional<std::int64_t>(36'000) << Cents(220'000) << AffordBinding::Total;
        QTest::newRow("a tie: housing") << Cents(66'667) << std::optional<std::int64_t>(28'000)
                                        << std::optional<std::int64_t>(36'000) << Cents(233'333)
                                        << AffordBinding::Housing;
        QTest::newRow("no housing limit") << Cents(20'000) << std::optional<std::int64_t>()
                                          << std::optional<std::int64_t>(50'000) << Cents(396'666)
                                          << AffordBinding::Total;
        QTest::newRow("no total limit") << Cents(900'000) << std::optional<std::int64_t>(31'000)
                                        << std::optional<std::int64_t>() << Cents(258'333) << AffordBinding::Housing;
    }
    void whichLimitBinds()
    {
        QFETCH(Cents, debts);
        QFETCH(std::optional<std::int64_t>, housing);
        QFETCH(std::optional<std::int64_t>, total);
        QFETCH(Cents, budget);
        QFETCH(AffordBinding, binding);
        AffordInput in = firstWorkedExample();
        in.debts = debts;
        in.housingLimit = housing ? std::optional<Percent>(Percent(*housing)) : std::nullopt;
        in.totalLimit = total ? std::optional<Percent>(Percent(*total)) : std::nullopt;
        const Affordability a = affordability(in);
        QVERIFY(a.ok());
        QCOMPARE(a.budget, budget);
        QCOMPARE(a.binding, binding);
    }

    void noPriceFits_data()
    {
        QTest::addColumn<AffordInput>("input");
        QTest::addColumn<AffordStatus>("status");
        AffordInput debts = firstWorkedExample();
        debts.annualIncome = Money(6'000'000);
        debts.debts = Money(190'000); // 38 % of 5,000.00 a month
        QTest::newRow("debts over the total limit") << debts << AffordStatus::DebtsTakeLimit;
        AffordInput dues = firstWorkedExample();
        dues.monthlyDues = Money(233'333);
        QTest::newRow("dues take the budget") << dues << AffordStatus::DuesTakeBudget;
        AffordInput zero = firstWorkedExample();
        zero.housingLimit = Percent(0);
        QTest::newRow("a housing limit of 0 %") << zero << AffordStatus::NoBudget;
        AffordInput fixed = secondWorkedExample();
        fixed.monthlyBudget = Money(32'500); // the taxes and insurance alone
        QTest::newRow("taxes and insurance take the budget") << fixed << AffordStatus::NothingFits;
        AffordInput paid = secondWorkedExample();
        paid.downPayment = Money(10'000'000'000);
        QTest::newRow("the down payment pays for every price") << paid << AffordStatus::NoLoan;
        AffordInput none = firstWorkedExample();
        none.housingLimit.reset();
        none.totalLimit.reset();
        QTest::newRow("no limit at all") << none << AffordStatus::BadInput;
        AffordInput years = firstWorkedExample();
        years.years = 51;
        QTest::newRow("51 years") << years << AffordStatus::BadInput;
        AffordInput hundred = firstWorkedExample();
        hundred.downPercent = Percent(100'000);
        QTest::newRow("100 % down") << hundred << AffordStatus::BadInput;
    }
    void noPriceFits()
    {
        QFETCH(AffordInput, input);
        QFETCH(AffordStatus, status);
        const Affordability a = affordability(input);
        QCOMPARE(a.status, status);
        QVERIFY(!a.ok());
        if (status == AffordStatus::DebtsTakeLimit)
            QCOMPARE(a.debtsRatio, std::optional<Percent>(Percent(38'000)));
        if (status == AffordStatus::NothingFits)
            QVERIFY(a.cheapest.housing > a.budget);
    }

    void topOfThePriceField()
    {
        AffordInput in = firstWorkedExample();
        in.monthlyBudget = Money(99'999'999'999);
        const Affordability a = affordability(in);
        QVERIFY(a.ok());
        QCOMPARE(a.answer.price, kMaxAffordPrice);
        QVERIFY(!a.nextDollar);
        QVERIFY(affordabilityCsv(a).ends_with(",budget,,,\r\n"));
    }

    void percentTexts()
    {
        QCOMPARE(percentText(Percent(38'000)), std::string("38"));
        QCOMPARE(percentText(Percent(28'500)), std::string("28.5"));
        QCOMPARE(percentText(Percent(5)), std::string("0.005"));
        QCOMPARE(percentText(Percent(0)), std::string("0"));
    }
};

QTEST_APPLESS_MAIN(TestAffordability)
#include "tst_affordability.moc"
