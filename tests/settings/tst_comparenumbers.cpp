#include "CompareSettings.h"
#include "FileBytes.h"

#include "FixedToString.h"

#include <QtTest>

// How the [Compare] section's numbers read: as the offer's fields would show
// them, or, where a value does not fit its unit at all, as unreadable.
class TestCompareNumbers : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    CompareChoices load(const QByteArray& compare)
    {
        const QString path = dir_.filePath("quorvel.ini");
        QFile::remove(path);
        writeAll(path, "[Compare]\nOffers=2\n" + compare + "\n");
        return LoadCompareChoices(ProfileFile(path.toStdString()).load());
    }

private slots:
    void storedNumbersReadAsTheirFieldsShowThem_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("readable"); // false: the default (the worksheet's value, or 0)
        QTest::addColumn<qint64>("units");
        // A rate field shows ###.####: ten-thousandths of a percent.
        QTest::newRow("rate as written") << QByteArray("Offer1Rate") << QByteArray("6.125") << true << qint64(61250);
        QTest::newRow("rate of 1500 %: the field's 500.0000")
            << QByteArray("Offer1Rate") << QByteArray("1500") << true << qint64(5000000);
        QTest::newRow("rate rounding up to 1000 %: the field's 000.0000")
            << QByteArray("Offer1Rate") << QByteArray("999.99995") << true << qint64(0);
        QTest::newRow("rate of 1e15 % is 1e19 units, past 2^63")
            << QByteArray("Offer1Rate") << QByteArray("1e15") << false << qint64(0);
        QTest::newRow("rate of 922337203685478 % is just past 2^63 units")
            << QByteArray("Offer1Rate") << QByteArray("922337203685478") << false << qint64(0);
        QTest::newRow("rate of 1e300 %") << QByteArray("Offer1Rate") << QByteArray("1e300") << false << qint64(0);
        QTest::newRow("negative rate") << QByteArray("Offer1Rate") << QByteArray("-1") << false << qint64(0);
        // A money field shows ###,###,###.##: cents.
        QTest::newRow("loan of 1,500,000,000.00: the field's 500,000,000.00")
            << QByteArray("Offer1Loan") << QByteArray("1500000000") << true << qint64(50000000000);
        QTest::newRow("loan of 1e17 is 1e19 cents, past 2^63")
            << QByteArray("Offer1Loan") << QByteArray("1e17") << false << qint64(0);
        QTest::newRow("home value of 1,234,567,890.12: the field's 234,567,890.12")
            << QByteArray("HomeValue") << QByteArray("1234567890.12") << true << qint64(23456789012);
        QTest::newRow("fees of 1e17") << QByteArray("Offer1Fees") << QByteArray("1e17") << false << qint64(0);
        // Points and mortgage insurance show ###.###: thousandths of a percent.
        QTest::newRow("points of 1234.5: the field's 234.500")
            << QByteArray("Offer1Points") << QByteArray("1234.5") << true << qint64(234500);
        QTest::newRow("insurance of 1e16 is 1e19 units, past 2^63")
            << QByteArray("Offer1MI") << QByteArray("1e16") << false << qint64(0);
    }
    void storedNumbersReadAsTheirFieldsShowThem()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, stored);
        QFETCH(bool, readable);
        QFETCH(qint64, units);
        const CompareChoices choices = load(key + "=" + stored);
        const OfferChoice& offer = choices.offers.at(0);
        // The count in the unit of the key's field.
        const auto expected = [&](auto unit) {
            using Unit = decltype(unit);
            return readable ? std::optional<Unit>(Unit(units)) : std::nullopt;
        };
        if (key == "Offer1Rate")
            QCOMPARE(offer.rate, expected(Rate()));
        else if (key == "Offer1Loan")
            QCOMPARE(offer.loan, expected(Money()));
        else if (key == "HomeValue")
            QCOMPARE(choices.homeValue, expected(Money()));
        else if (key == "Offer1Fees")
            QCOMPARE(offer.fees, expected(Money()).value_or(Money(0)));
        else if (key == "Offer1Points")
            QCOMPARE(offer.points, expected(Percent()).value_or(Percent(0)));
        else if (key == "Offer1MI")
            QCOMPARE(offer.mortgageInsurance, expected(Percent()).value_or(Percent(0)));
        else
            QFAIL("no such key in the table");
        // The other offer keeps its defaults whatever the first one holds.
        QCOMPARE(choices.offers.at(1), newOffer(2));
    }
};

QTEST_GUILESS_MAIN(TestCompareNumbers)
#include "tst_comparenumbers.moc"
