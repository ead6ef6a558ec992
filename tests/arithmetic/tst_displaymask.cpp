/*
 * Checks how a double is written into a fixed-width number mask and how such text is read back. A
 * slot ending in _data fills a table, and Qt Test runs the slot of the matching name once per row,
 * fetching the columns by name. The rows pin down the rounding, the sign and what happens to
 * digits that do not fit. Separators are passed apart from the mask, so one mask serves several
 * regional styles.
 */
#include "DisplayMask.h"

#include <QtTest>

// addColumn and QFETCH carry the mask through Qt's meta-type system, so the type is declared to it
// before its first use.
Q_DECLARE_METATYPE(DisplayMask)

class TestDisplayMask : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<DisplayMask>("mask");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // As the rows show, the money mask has nine whole digits, grouped, and two decimals; the
        // rate mask has three, ungrouped, and four.
        const DisplayMask money = kMoneyMask, rate = kRateMask;
        QTest::newRow("money 100000") << money << 100000.0 << "100,000.00";
        QTest::newRow("money 0") << money << 0.0 << "0.00";
        QTest::newRow("money -0") << money << -0.0 << "0.00";
        QTest::newRow("money 1234.567") << money << 1234.567 << "1,234.57";
        QTest::newRow("money -1500") << money << -1500.0 << "-1,500.00";
        QTest::newRow("money 1.5e9 drops the 10th digit") << money << 1.5e9 << "500,000,000.00";
        // The sign needs a free digit place: nine digits fill the mask and the minus is lost,
        // while eight leave room for it.
        QTest::newRow("money -123456789 has no room for -") << money << -123456789.0 << "123,456,789.00";
        QTest::newRow("money -12345678 has") << money << -12345678.0 << "-12,345,678.00";
        QTest::newRow("money 2.675 is below the half") << money << 2.675 << "2.67";
        // The double nearest 0.015 lies below it: 18 digits round it down.
        QTest::newRow("money 0.015") << money << 0.015 << "0.01";
        QTest::newRow("money 0.125 half away from zero") << money << 0.125 << "0.13";
        QTest::newRow("money -0.125") << money << -0.125 << "-0.13";
        QTest::newRow("money -0.004 rounds to zero") << money << -0.004 << "0.00";
        QTest::newRow("money 0.5") << money << 0.5 << "0.50";
        // Rounding gives 1,000,000,000.00, whose leading 1 has no place, so nine zeros remain
        // rather than a plain 0.00.
        QTest::newRow("money 999999999.995 carries out") << money << 999999999.995 << "000,000,000.00";
        QTest::newRow("money 479.64042012220557") << money << 479.64042012220557 << "479.64";
        QTest::newRow("money 1e-300") << money << 1e-300 << "0.00";
        QTest::newRow("money 1.7e308") << money << 1.7e308 << "000,000,000.00";
        QTest::newRow("money infinity shows zero") << money << qInf() << "0.00";
        QTest::newRow("rate 6") << rate << 6.0 << "6.0000";
        QTest::newRow("rate 1234.5 drops the 4th digit") << rate << 1234.5 << "234.5000";
        QTest::newRow("rate 7.5") << rate << 7.5 << "7.5000";
        QTest::newRow("rate -12.5") << rate << -12.5 << "-12.5000";
        QTest::newRow("rate -123.5 no room for -") << rate << -123.5 << "123.5000";
        QTest::newRow("rate 0.00005 rounds up") << rate << 0.00005 << "0.0001";
        QTest::newRow("rate no grouping") << rate << 999.99999 << "000.0000";
    }

    void format()
    {
        QFETCH(DisplayMask, mask);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(formatMasked(value, mask, {})), shown);
    }

    void separators()
    {
        const MaskSeparators german{",", "."};
        QCOMPARE(formatMasked(1234567.891, kMoneyMask, german), std::string("1.234.567,89"));
        // The third decimal went when the text was written, so 1234567.89 comes back, not
        // 1234567.891.
        QCOMPARE(parseMasked("1.234.567,89", german), 1234567.89);
        // U+202F is one character but three bytes in UTF-8, so a separator's length cannot be
        // judged by its byte count.
        const MaskSeparators french{",", "\u202f"};
        QCOMPARE(formatMasked(-1234.5, kMoneyMask, french), std::string("-1\u202f234,50"));
        QCOMPARE(parseMasked("-1\u202f234,50", french), -1234.5);
        // Equal, empty or longer ones fall back to "." and ",".
        QCOMPARE(MaskSeparators({",", ","}).normalised().decimal, std::string("."));
        QCOMPARE(MaskSeparators({"", ","}).normalised().thousands, std::string(","));
        QCOMPARE(MaskSeparators({"..", " "}).normalised().decimal, std::string("."));
        QCOMPARE(MaskSeparators({",", " "}).normalised().thousands, std::string(" "));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("grouped") << "123,456,789.12" << 123456789.12;
        QTest::newRow("negative") << "-1,500.00" << -1500.0;
        QTest::newRow("as typed, no decimals") << "250000" << 250000.0;
        QTest::newRow("trailing point") << "12." << 12.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("rate") << "7.5000" << 7.5;
        QTest::newRow("leading zeros") << "000,000,000.00" << 0.0;
        // One bad character turns the whole text into 0; the leading 12 is not kept.
        QTest::newRow("garbage") << "12a" << 0.0;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE allows doubles a tiny relative difference, but where 0.0 is expected the result
        // must be exactly zero.
        QCOMPARE(parseMasked(text.toStdString(), {}), value);
    }
};

QTEST_GUILESS_MAIN(TestDisplayMask)
#include "tst_displaymask.moc"
