// The offers of "Compare Loan Offers" without a window: what follows the
// worksheet, what the user set, what is wrong with an input, the figures and
// what the settings file gets. Expected figures: the level payment of $80,000
// at 6 % for 30 years, 80000 * 0.005 / (1 - 1.005^-360) = 479.64 (Python
// decimal), and a twelfth of $500 + $500 a year, 83.33.
#include "CompareDocument.h"
#include "ChoicesToString.h"

#include <QSignalSpy>
#include <QTest>

using I = CompareDocument::Input;
using namespace std::chrono;

// The note the window shows on these unread keys.
QString note(const CompareDocument& d, const std::vector<std::string>& keys)
{
    return savedValuesNote(d.unreadValues(keys));
}

// The user's value of an input, given as the number its field holds, in the input's own unit.
void setShown(CompareDocument& d, int offer, I input, double value)
{
    const std::int64_t units = nearestUnits(value, CompareDocument::mask(input).decimals).value();
    switch (input) {
    case I::RateInput: d.setRate(offer, Rate(units)); break;
    case I::YearsInput: d.setYears(offer, int(units)); break;
    case I::PointsInput:
    case I::InsuranceInput: d.setValue(offer, input, Percent(units)); break;
    default: d.setValue(offer, input, Money(units));
    }
}

class TestCompareDocument : public QObject {
    Q_OBJECT

    static void start(CompareDocument& d, const WorksheetValues& worksheet = {})
    {
        d.setFirstMonth(year(2027) / January);
        d.setChoices({});
        d.setWorksheet(worksheet, RegionalSettings{});
    }

private slots:
    // Loan, rate, term and home value follow the worksheet until set here.
    void followsTheWorksheetUntilSetHere()
    {
        CompareDocument d;
        start(d);
        QCOMPARE(d.offerCount(), 2);
        QVERIFY(d.hasFigures());
        QCOMPARE(d.value(1, I::LoanInput), 80000.0);
        QCOMPARE(d.comparison().offers[0].payment, Cents(47964));
        QCOMPARE(d.monthlyEscrow(), Cents(8333));
        QVERIFY(!d.used());

        QSignalSpy changed(&d, &CompareDocument::changed);
        d.setValue(0, I::LoanInput, Money(7'000'000));
        d.setYears(1, 15);
        QCOMPARE(changed.count(), 2);
        QVERIFY(d.used());
        WorksheetValues worksheet;
        worksheet.SalesPrice = 150000;
        worksheet.ActualLoan = 130000;
        worksheet.InterestRate = 7;
        d.setWorksheet(worksheet, RegionalSettings{});
        QCOMPARE(d.value(0, I::LoanInput), 70000.0);   // set here
        QCOMPARE(d.value(1, I::LoanInput), 130000.0);  // follows
        QCOMPARE(d.value(0, I::RateInput), 7.0);
        QCOMPARE(d.value(1, I::YearsInput), 15.0);
        QCOMPARE(d.value(0, I::YearsInput), 30.0);
        QCOMPARE(d.homeValue(), 150000.0);
        const CompareChoices choices = d.choices();
        QCOMPARE(choices.offers[0].loan, std::optional<Cents>(Money(7000000)));
        QVERIFY(!choices.offers[1].loan);
        QCOMPARE(choices.offers[1].years, std::optional<int>(15));
        QVERIFY(!choices.homeValue);
    }

    // The worksheet's example values (its defaults) are named as such, as
    // far as the offers take them; the buyer's own, here or there, never are.
    void exampleValuesAreNamed_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("taxes");
        QTest::addColumn<bool>("ownHere"); // every offer's loan, rate and term and the home value set here
        QTest::addColumn<QString>("note");
        const QString taxes = "The taxes and insurance are the worksheet's examples (\u2068$500.00\u2069 a year each): "
                              "enter your own.";
        QTest::newRow("the worksheet as it starts")
            << 100000.0 << 500.0 << false
            << "The loan, home value, rate, term, taxes and insurance are the worksheet's examples: enter your own.";
        QTest::newRow("the buyer's taxes")
            << 100000.0 << 2400.0 << false
            << "The loan, home value, rate and term are the worksheet's examples: enter your own.";
        QTest::newRow("the buyer's price") << 250000.0 << 500.0 << false << taxes;
        QTest::newRow("the loans set here") << 100000.0 << 500.0 << true << taxes;
        QTest::newRow("the buyer's worksheet") << 250000.0 << 2400.0 << false << "";
        QTest::newRow("the buyer's taxes, the loans set here") << 100000.0 << 2400.0 << true << "";
    }
    void exampleValuesAreNamed()
    {
        QFETCH(double, price);
        QFETCH(double, taxes);
        QFETCH(bool, ownHere);
        QFETCH(QString, note);
        WorksheetValues worksheet;
        worksheet.SalesPrice = price;
        worksheet.ActualLoan = price - worksheet.DownPayment;
        worksheet.AnnualTaxes = taxes;
        CompareDocument d;
        start(d, worksheet);
        if (ownHere) {
            for (int o = 0; o < d.offerCount(); ++o)
                for (const I input : {I::LoanInput, I::RateInput, I::YearsInput})
                    setShown(d, o, input, d.value(o, input));
            d.setHomeValue(Money::nearest(d.homeValue()).value());
        }
        QCOMPARE(d.exampleValues(), note);
    }

    void inputMessages_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no loan") << int(I::LoanInput) << 0.0 << "Enter a loan above $0.00.";
        QTest::newRow("negative loan") << int(I::LoanInput) << -5.0 << "Enter a loan above $0.00.";
        QTest::newRow("negative rate") << int(I::RateInput) << -0.0001 << "Enter a rate of 0 % or more.";
        QTest::newRow("no term") << int(I::YearsInput) << 0.0 << "Enter 1 to 50 whole years.";
        QTest::newRow("51 years") << int(I::YearsInput) << 51.0 << "Enter 1 to 50 whole years.";
        QTest::newRow("negative points") << int(I::PointsInput) << -1.0 << "Enter 0 points or more.";
        QTest::newRow("negative fees") << int(I::FeesInput) << -0.01 << "Enter fees of $0.00 or more.";
        QTest::newRow("negative insurance") << int(I::InsuranceInput) << -0.001
                                            << "Enter 0 % or more (0: no mortgage insurance).";
        QTest::newRow("50 years") << int(I::YearsInput) << 50.0 << "";
        QTest::newRow("a rate of 0") << int(I::RateInput) << 0.0 << "";
    }

    // What is wrong with an input, beside it; the figures only when all are fine.
    void inputMessages()
    {
        QFETCH(int, input);
        QFETCH(double, value);
        QFETCH(QString, message);
        CompareDocument d;
        start(d);
        setShown(d, 1, I(input), value);
        QCOMPARE(d.message(1, I(input)), message);
        QCOMPARE(d.message(0, I(input)), QString());
        QCOMPARE(d.hasFigures(), message.isEmpty());
        QCOMPARE(d.problem().isEmpty(), message.isEmpty());
        QCOMPARE(d.sentences().isEmpty(), !message.isEmpty());
    }

    // Insurance ends at 78 % of the home's value: with insurance a value of 0
    // is asked for, as the command line refuses it.
    void insuranceNeedsAHomeValue()
    {
        CompareDocument d;
        start(d);
        d.setHomeValue(Money());
        QVERIFY(d.hasFigures());
        QCOMPARE(d.homeValueMessage(), QString());
        d.setValue(1, I::InsuranceInput, Percent(500));
        QCOMPARE(d.homeValueMessage(), QString("Enter the home's value: mortgage insurance ends at 78 % of it."));
        QVERIFY(!d.hasFigures());
        d.setHomeValue(Money(10'000'000));
        QCOMPARE(d.homeValueMessage(), QString());
        QVERIFY(d.hasFigures());
        QVERIFY(d.choices().homeValue);
    }

    // Two to four offers; a removed offer's followers move up with their own values.
    void addAndRemoveOffers()
    {
        CompareDocument d;
        start(d);
        d.addOffer();
        d.addOffer();
        d.addOffer(); // never more than four
        QCOMPARE(d.offerCount(), 4);
        QCOMPARE(d.name(3), QString("Offer 4"));
        QCOMPARE(d.value(3, I::LoanInput), 80000.0);
        d.setName(2, "Third Bank");
        d.setRate(2, Rate(55'000));
        d.removeOffer(1);
        QCOMPARE(d.offerCount(), 3);
        QCOMPARE(d.name(1), QString("Third Bank"));
        QCOMPARE(d.value(1, I::RateInput), 5.5);
        QVERIFY(d.ownValue(1, I::RateInput));
        QCOMPARE(d.names(), QStringList({"Offer 1", "Third Bank", "Offer 4"}));
        d.removeOffer(2);
        d.removeOffer(0); // never fewer than two
        QCOMPARE(d.offerCount(), 2);
        QCOMPARE(d.choices().offers.size(), std::size_t(2));
        QCOMPARE(d.comparison().offers.size(), std::size_t(2));
    }

    // A worksheet loan its field cannot show whole is held as the field shows
    // it, and the offers that follow it get no figures.
    void aLoanNotShownWholeIsNotCompared_data()
    {
        QTest::addColumn<double>("salesPrice");
        QTest::addColumn<double>("downPayment");
        QTest::addColumn<double>("shown");
        QTest::newRow("-100,000,000.00, shown without its sign") << 1.0 << 100000001.0 << 100000000.0;
        QTest::newRow("1,099,999,999.98, shown as 099,999,999.98") << 999999999.99 << -99999999.99 << 99999999.98;
    }
    void aLoanNotShownWholeIsNotCompared()
    {
        QFETCH(double, salesPrice);
        QFETCH(double, downPayment);
        QFETCH(double, shown);
        WorksheetValues worksheet;
        worksheet.SalesPrice = salesPrice;
        worksheet.DownPayment = downPayment;
        worksheet.ActualLoan = salesPrice - downPayment;
        CompareDocument d;
        start(d, worksheet);
        QCOMPARE(d.value(0, I::LoanInput), shown); // as the field shows it
        QVERIFY(!d.hasFigures());
        QVERIFY(d.problem().contains("more than its fields can show"));
        d.setValue(0, I::LoanInput, Money(20'000'000));
        d.setValue(1, I::LoanInput, Money(20'000'000));
        QVERIFY(!d.hasFigures());
        d.setHomeValue(Money(25'000'000));
        QVERIFY(d.hasFigures());
        QVERIFY(QString::fromStdString(d.csv()).contains(",200000.00,"));
    }

    // Each key LoadCompareChoices could not read, as the window names it and
    // with what is used instead, in the window's order; a name reads isolated
    // from the sentence around it, and keys past the offers shown are not named.
    void unreadKeysInTheWindowsWords()
    {
        CompareDocument d;
        d.setFirstMonth(year(2027) / January);
        CompareChoices choices = defaultCompareChoices();
        choices.offers.push_back(newOffer(3));
        choices.offers[1].name = "\u05d1\u05e0\u05e7";  // a right-to-left name
        d.setChoices(choices);
        d.setWorksheet({}, RegionalSettings{});
        QCOMPARE(note(d, {}), QString());
        QCOMPARE(note(d, {"YearsKept", "HomeValue", "Offer3Years", "Offer2MI", "Offer1Loan", "Offer2Points",
                               "Offer4Rate", "Offers"}),
                 QString("Some saved values could not be read; their defaults are used. Number of offers: 2. "
                         "\u2068Offer 1\u2069, Loan amount: follows the worksheet. "
                         "\u2068\u05d1\u05e0\u05e7\u2069, Points (% of the loan): \u20680.000\u2069 %. "
                         "\u2068\u05d1\u05e0\u05e7\u2069, Mortgage insurance (% a year): \u20680.000\u2069 %. "
                         "\u2068Offer 3\u2069, Term (years): follows the worksheet. "
                         "Home value: follows the worksheet. Years you expect to keep the loan: 5."));
        QCOMPARE(note(d, {"Offer1Fees"}), QString("A saved value could not be read; its default is used. "
                                                       "\u2068Offer 1\u2069, Lender fees: \u2068$0.00\u2069."));
    }

    // An adjustable FHA offer's Loan Estimate is of its whole loan: $80,000 and
    // the 1.75 % upfront premium, $81,400. At 6 % its P&I is 488.03; at the 11 %
    // ceiling from payment 79 (year 7) it is 738.76 (arm_reference.py rows 81400
    // 6 30 5/6:2.75:2/1/5 --worst-case); of $80,000 alone they would be $480, $726.
    void adjustableProgramOfferDisclosesItsWholeLoan()
    {
        CompareDocument d;
        start(d);
        PlanValues plan;
        plan.program = LoanProgram::Fha;
        d.setPlan(plan);
        d.setAdjustableText(0, "5/6:2.75:2/1/5");
        QVERIFY(d.hasFigures());
        QCOMPARE(d.comparison().offers[0].loan, Cents(8140000));
        const QString lines = d.loanEstimateLines().join(u'\n');
        for (const char* part : {"Can go as high as $739 in year 7", "Years 1-5 $488 |"})
            QVERIFY2(lines.contains(QLatin1String(part)), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestCompareDocument)
#include "tst_compare_document.moc"
