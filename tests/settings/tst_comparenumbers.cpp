#include "CompareSettings.h"
#include "FileBytes.h"

#include "ChoicesToString.h"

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
        // Every value is counted in a rate's ten-thousandths first: 1e15 is
        // too big to count in any field, not a field's 0.
        for (const char* key : {"Offer1Loan", "HomeValue"})
            QTest::addRow("%s of 1e15, past the count of every field", key)
                << QByteArray(key) << QByteArray("1e15") << false << qint64(0);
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
            QCOMPARE(offer.mortgageInsurance, expected(Percent())); // none: the plan's
        else
            QFAIL("no such key in the table");
        // The other offer keeps its defaults whatever the first one holds.
        QCOMPARE(choices.offers.at(1), newOffer(2));
    }

    // Hand-edited texts, each read as its exact decimal value: blanks around
    // it, a "+" or "-", an exponent ("E" or "e", its digits optional) and a
    // "." with digits on either side are the file's spelling of a number; the
    // value is rounded half away from zero to the field's last decimal. The
    // expected counts come from Python's decimal module:
    //   m = re.fullmatch(r' *([+-]?)(\d*)(\.(\d*))?(?:[eE]([+-]?\d*))? *', text)  # and a digit or "."
    //   v = Decimal(sign + (int or '0') + '.' + (frac or '') + '0') * Decimal(10) ** int(exponent or 0)
    //   None if v < 0; u = (v * 10 ** decimals).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    //   None if (v * 10 ** 4).quantize(Decimal(1), rounding=ROUND_HALF_UP) >= 2 ** 63  # counted as a rate is
    //   else int(u) % 10 ** (integerPositions + decimals)
    void handEditedTextsReadExactly_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("units");
        const auto row = [](const char* name, const char* key, const char* stored, bool readable, qint64 units) {
            QTest::newRow(name) << QByteArray(key) << QByteArray(stored) << readable << units;
        };
        // Half-way values round away from zero, whatever their binary neighbours.
        row("rate 6.12345", "Offer1Rate", "6.12345", true, 61235);
        row("rate 6.12335", "Offer1Rate", "6.12335", true, 61234);
        row("rate 0.00005", "Offer1Rate", "0.00005", true, 1);
        row("rate 2.00015", "Offer1Rate", "2.00015", true, 20002);
        row("rate 6.1234500...01", "Offer1Rate", "6.123450000000000000000000000000000001", true, 61235);
        row("rate 6.1234499...", "Offer1Rate", "6.12344999999999999999999999", true, 61234);
        row("fees 0.005", "Offer1Fees", "0.005", true, 1);
        row("fees 1.005", "Offer1Fees", "1.005", true, 101);
        row("fees 2.675", "Offer1Fees", "2.675", true, 268);
        row("loan 1.015", "Offer1Loan", "1.015", true, 102);
        row("loan 4.355", "Offer1Loan", "4.355", true, 436);
        row("loan 123456789.125", "Offer1Loan", "123456789.125", true, 12345678913);
        row("points 0.0005", "Offer1Points", "0.0005", true, 1);
        row("points 1.0005", "Offer1Points", "1.0005", true, 1001);
        row("insurance 8.0045", "Offer1MI", "8.0045", true, 8005);
        // The last cents below 2^63 ten-thousandths read, their leading digits
        // dropped; the next cent does not.
        row("loan of 2^63 - 7 ten-thousandths", "Offer1Loan", "922337203685477.58", true, 20368547758);
        row("loan of 2^63 + 93 ten-thousandths", "Offer1Loan", "922337203685477.59", false, 0);
        row("points of 2^63 - 7 ten-thousandths", "Offer1Points", "922337203685477.580", true, 477580);
        // The file's spellings of a number.
        row("blank before", "Offer1Rate", " 6.5", true, 65000);
        row("blank after", "Offer1Rate", "6.5 ", true, 65000);
        row("plus sign", "Offer1Rate", "+5", true, 50000);
        row("minus zero", "Offer1Rate", "-0", true, 0);
        row("lone point", "Offer1Rate", ".", true, 0);
        row("leading zeros", "Offer1Rate", "0000000000000000000000000000006.5", true, 65000);
        row("1e2", "Offer1Rate", "1e2", true, 1000000);
        row("1E2", "Offer1Rate", "1E2", true, 1000000);
        row("1e+2", "Offer1Rate", "1e+2", true, 1000000);
        row("1e-2", "Offer1Rate", "1e-2", true, 100);
        row("exponent without digits", "Offer1Rate", "5E", true, 50000);
        row("exponent of a sign alone", "Offer1Rate", "5e+", true, 50000);
        row(".5e1", "Offer1Rate", ".5e1", true, 50000);
        row("1.e1", "Offer1Rate", "1.e1", true, 100000);
        row("fees 0.125e-1", "Offer1Fees", "0.125e-1", true, 1);
        row("a long exponent", "Offer1Rate", "1e0000000000000000000000000002", true, 1000000);
        row("digits shifted in by the exponent", "Offer1Rate", "0.000000000000000000000000000000000000000000001e45", true, 10000);
        row("below every range", "Offer1Rate", "1e-99999", true, 0);
        // Not numbers, or numbers no unit holds.
        row("a tiny negative", "Offer1Rate", "-0.00001", false, 0);
        row("a negative below every range", "Offer1Rate", "-1e-99999", false, 0);
        row("decimal comma", "Offer1Rate", "6,5", false, 0);
        row("grouped", "Offer1Loan", "1 000", false, 0);
        row("hexadecimal", "Offer1Rate", "0x10", false, 0);
        row("forty digits", "Offer1Loan", "9999999999999999999999999999999999999999", false, 0);
        row("beyond every range", "Offer1Rate", "1e99999", false, 0);
        row("nan", "Offer1Rate", "nan", false, 0);
        row("NaN", "Offer1Rate", "NaN", false, 0);
        row("inf", "Offer1Rate", "inf", false, 0);
        row("-inf", "Offer1Rate", "-inf", false, 0);
        row("infinity", "Offer1Rate", "Infinity", false, 0);
        row("exponent alone", "Offer1Rate", "e5", false, 0);
        row("two points", "Offer1Rate", "1.2.3", false, 0);
    }
    void handEditedTextsReadExactly() { storedNumbersReadAsTheirFieldsShowThem(); }

    // The keys whose values are there but do not read, in the file's order;
    // an empty loan, rate or term follows the worksheet and is not one of them.
    void unreadValuesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("compare");
        QTest::addColumn<QStringList>("unread");
        QTest::newRow("all read") << QByteArray("Offer1Rate=6.5\nOffer1Loan=\nOffer2Years=\nHomeValue=")
                                  << QStringList();
        QTest::newRow("surplus digits read as the field shows them")
            << QByteArray("Offer1Rate=1500\nOffer2Loan=1500000000") << QStringList();
        QTest::newRow("a rate past its unit") << QByteArray("Offer2Rate=1e15") << QStringList{"Offer2Rate"};
        QTest::newRow("one of each")
            << QByteArray("Offers=3\nYearsKept=x\nHomeValue=-5\nOffer1Fees=abc\nOffer1Loan=\nOffer2Rate=1e15\n"
                          "Offer2Points=1e16\nOffer3Years=99\nOffer3MI=6,5\nOffer4Rate=junk")
            << QStringList{"YearsKept", "HomeValue", "Offer1Fees", "Offer2Rate", "Offer2Points", "Offer3Years",
                           "Offer3MI"};
        QTest::newRow("a count of 9") << QByteArray("Offers=9") << QStringList{"Offers"};
        QTest::newRow("compounding by the command line's names")
            << QByteArray("Compounding=semi-annual\nOffer1Rate=6.5") << QStringList();
        QTest::newRow("compounding not one of them")
            << QByteArray("Compounding=weekly\nOffer1Rate=6.5") << QStringList{"Compounding"};
        QTest::newRow("amounts and percents of 1e15")
            << QByteArray("HomeValue=1e15\nOffer1Loan=1e15\nOffer1Fees=1e15\nOffer2Points=1e15\nOffer2MI=1E15")
            << QStringList{"HomeValue", "Offer1Loan", "Offer1Fees", "Offer2Points", "Offer2MI"};
    }
    void unreadValuesAreNamed()
    {
        QFETCH(QByteArray, compare);
        QFETCH(QStringList, unread);
        const QString path = dir_.filePath("quorvel.ini");
        QFile::remove(path);
        // The count first: a later "Offers" wins in the file.
        writeAll(path, "[Compare]\n" + (compare.contains("Offers=") ? QByteArray() : QByteArray("Offers=2\n"))
                           + compare + "\n");
        std::vector<std::string> keys;
        LoadCompareChoices(ProfileFile(path.toStdString()).load(), &keys);
        QStringList got;
        for (const std::string& key : keys)
            got << QString::fromStdString(key);
        QCOMPARE(got, unread);
    }
};

QTEST_GUILESS_MAIN(TestCompareNumbers)
#include "tst_comparenumbers.moc"
