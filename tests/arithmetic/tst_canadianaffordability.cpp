// The Canadian qualification. The figures expected here are the published
// premium (a loan of 500,000 just above 85 % of the price: 3.10 % = 15,500,
// over 30 years 3.30 % = 16,500) and the rules' own thresholds; the command
// line's CSV is compared with tests/arithmetic/canada_afford_reference.py over
// a wide table by the canada_afford_command test.
#include "CanadianAffordability.h"

#include "Affordability.h"
#include "FixedToString.h"

#include <QtTest>

class TestCanadianAffordability : public QObject {
    Q_OBJECT
private slots:
    void publishedPremium_data();
    void publishedPremium();
    void qualifyingRate_data();
    void qualifyingRate();
    void minimumDown_data();
    void minimumDown();
    void bandEdges_data();
    void bandEdges();
    void answerIsTheLastFittingDollar();
};

void TestCanadianAffordability::publishedPremium_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<qint64>("premium");
    QTest::newRow("25 years: 3.10 %") << 25 << qint64(1'550'000);
    QTest::newRow("30 years: 3.30 %") << 30 << qint64(1'650'000);
}

void TestCanadianAffordability::publishedPremium()
{
    QFETCH(int, years);
    QFETCH(qint64, premium);
    CanadianAffordInput in;
    in.years = years;
    in.downPayment = Money(8'823'500); // 588,235 - 88,235 = 500,000: 85.00004 %
    const CanadianPriceFigures f = canadianPriceFigures(in, 588'235);
    QCOMPARE(f.premium, Money(premium));
    QCOMPARE(f.loan, Money(50'000'000 + premium));
    QCOMPARE(f.refusal, PriceRefusal::None);
}

void TestCanadianAffordability::qualifyingRate_data()
{
    QTest::addColumn<qint64>("contract");
    QTest::addColumn<qint64>("qualifying");
    QTest::newRow("0 %: the floor") << qint64(0) << qint64(52'500);
    QTest::newRow("3.2499 %: the floor") << qint64(32'499) << qint64(52'500);
    QTest::newRow("3.25 %: both") << qint64(32'500) << qint64(52'500);
    QTest::newRow("3.2501 %: + 2") << qint64(32'501) << qint64(52'501);
    QTest::newRow("4.79 %: + 2") << qint64(47'900) << qint64(67'900);
}

void TestCanadianAffordability::qualifyingRate()
{
    QFETCH(qint64, contract);
    QFETCH(qint64, qualifying);
    QCOMPARE(qualifyingRateOf(Rate(contract)), Rate(qualifying));
}

void TestCanadianAffordability::minimumDown_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("minimum"); // cents
    QTest::newRow("400,000: 5 %") << qint64(400'000) << qint64(2'000'000);
    QTest::newRow("500,000: 5 %") << qint64(500'000) << qint64(2'500'000);
    QTest::newRow("500,001: + 10 % of 1") << qint64(500'001) << qint64(2'500'010);
    QTest::newRow("1,499,999") << qint64(1'499'999) << qint64(12'499'990);
    QTest::newRow("1,500,000: 20 %") << qint64(1'500'000) << qint64(30'000'000);
}

void TestCanadianAffordability::minimumDown()
{
    QFETCH(qint64, price);
    QFETCH(qint64, minimum);
    QCOMPARE(minimumDownPayment(price), Money(minimum));
}

void TestCanadianAffordability::bandEdges_data()
{
    QTest::addColumn<qint64>("loan"); // cents, on a price of 100,000
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("premium"); // thousandths of a percent
    QTest::newRow("80 %: none") << qint64(8'000'000) << 30 << 0;
    QTest::newRow("80.00001 %") << qint64(8'000'001) << 25 << 2'800;
    QTest::newRow("85 %") << qint64(8'500'000) << 25 << 2'800;
    QTest::newRow("85.00001 %") << qint64(8'500'001) << 25 << 3'100;
    QTest::newRow("90 %, 30 years") << qint64(9'000'000) << 30 << 3'300;
    QTest::newRow("95 %, 26 years") << qint64(9'500'000) << 26 << 4'200;
}

void TestCanadianAffordability::bandEdges()
{
    QFETCH(qint64, loan);
    QFETCH(int, years);
    QFETCH(int, premium);
    QCOMPARE(premiumRateOf(Money(loan), Money(10'000'000), years), Percent(premium));
}

// The search's answer fits and no price of the next thousand dollars does.
void TestCanadianAffordability::answerIsTheLastFittingDollar()
{
    CanadianAffordInput in;
    in.annualIncome = Money(13'500'000);
    in.debts = Money(40'000);
    in.downInPercent = true;
    in.downPercent = Percent(10'000);
    in.rate = Rate(41'900);
    in.years = 30;
    in.condoFees = Money(41'001);
    in.heating = Money(15'000);
    const CanadianAffordability a = canadianAffordability(in);
    QVERIFY(a.ok());
    QCOMPARE(a.qualifyingRate, Rate(61'900));
    QVERIFY(a.answer.gdsCosts <= a.budget);
    QCOMPARE(a.answer.condoShare, Money(20'501)); // 205.005 rounded half up
    for (std::int64_t p = a.answer.price + 1; p <= a.answer.price + 1000; ++p) {
        const CanadianPriceFigures f = canadianPriceFigures(in, p);
        QVERIFY(f.refusal != PriceRefusal::None || f.gdsCosts > a.budget);
    }
}

QTEST_APPLESS_MAIN(TestCanadianAffordability)
#include "tst_canadianaffordability.moc"
