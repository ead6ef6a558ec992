/*
 * Checks how amounts of money are written as text under regional settings: the symbol, its place,
 * the sign, the separators and the number of digits. Slots ending in _data fill the tables that
 * the slots of the matching names read row by row. Most cases go through cur, which takes a
 * double; curCents takes a whole count of cents and curDecimals a chosen number of decimals. A
 * RegionalSettings object is built afresh for each call or row, so no settings carry over between
 * cases.
 */
#include "MoneyText.h"

#include <QtTest>

namespace {
// The default settings, which by the rows below mean a leading $, "," for thousands, "." for
// decimals and parentheses around negatives.
RegionalSettings us() { return {}; }
// Sets the patterns and the symbol and leaves the separators at their defaults, so a difference in
// text comes from the pattern alone.
RegionalSettings withPatterns(int positive, int negative)
{
    RegionalSettings r;
    r.currencySymbol = "€";
    r.positiveCurrencyFormat = positive;
    r.negativeCurrencyFormat = negative;
    return r;
}
} // namespace

class TestMoneyText : public QObject {
    Q_OBJECT
private slots:
    // A text holding a right-to-left character is isolated left to right; any
    // other is left as it is.
    void directionIsolate_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("positive");
        QTest::addColumn<long long>("cents");
        QTest::addColumn<QString>("text");
        // The symbol itself ends in a right-to-left mark. The whole amount is wrapped between
        // U+2066 and U+2069, not just the symbol.
        QTest::newRow("Egyptian pound after") << QString::fromUtf8("ج.م.\u200f") << 3 << 157663LL
                                              << QString::fromUtf8("\u20661,576.63 ج.م.\u200f\u2069");
        // The shekel sign is a currency symbol without a right-to-left direction of its own, so no
        // isolate is added.
        QTest::newRow("shekel after") << QString::fromUtf8("\u20aa") << 3 << 157663LL
                                      << QString::fromUtf8("1,576.63 \u20aa");
        // The isolate goes outside the parentheses, so they stay in order with the number.
        QTest::newRow("Hebrew letters") << QString::fromUtf8("ש״ח") << 2 << -5LL
                                        << QString::fromUtf8("\u2066(ש״ח 0.05)\u2069");
        QTest::newRow("euro") << QString::fromUtf8("€") << 3 << 157663LL << QString::fromUtf8("1,576.63 €");
    }

    void directionIsolate()
    {
        QFETCH(QString, symbol);
        QFETCH(int, positive);
        QFETCH(long long, cents);
        QFETCH(QString, text);
        RegionalSettings r;
        r.currencySymbol = symbol.toStdString();
        r.positiveCurrencyFormat = positive;
        r.negativeCurrencyFormat = 14;
        QCOMPARE(QString::fromStdString(curCents(Money(cents), r)), text);
        // The same amount as a double must give the same text as the count of cents, isolate
        // included.
        QCOMPARE(QString::fromStdString(cur(double(cents) / 100, r)), text);
    }

    void moreDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // The seventh decimal is 1, so the sixth stays 0 and is still written: trailing zeros are
        // kept.
        QTest::newRow("exact payment") << 479.64042012220191 << 6 << "$479.640420";
        QTest::newRow("half away from zero") << 2233.5579665 << 6 << "$2,233.557967";
        QTest::newRow("negative") << -1.5 << 3 << "($1.500)";
        // 1234.5 is an exact half and goes up to 1,235; with no decimals the separator is left out
        // as well.
        QTest::newRow("no decimals") << 1234.5 << 0 << "$1,235";
    }

    void moreDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(curDecimals(value, decimals, us())), text);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("interest") << 92670.55124399 << "$92,670.55";
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("0.125 half away from zero") << 0.125 << "$0.13";
        // The double nearest 2.675 is slightly smaller than it, so this is no tie.
        QTest::newRow("2.675 below the half") << 2.675 << "$2.67";
        // The pattern is chosen after rounding: -0.004 becomes zero, so the parentheses for
        // negatives do not appear.
        QTest::newRow("tiny negative counts as positive") << -0.004 << "$0.00";
        // Nine whole digits leave room for one decimal among ten, so .126 becomes .1 and is then
        // padded to .10.
        QTest::newRow("10 significant digits") << 123456789.126 << "$123,456,789.10";
        QTest::newRow("carry to ten digits") << 999999999.995 << "$1,000,000,000.00";
        QTest::newRow("largest plain") << 9999999999.0 << "$9,999,999,999.00";
        // Rounded to ten digits this becomes 10000000000, which needs eleven, so the notation has
        // to be chosen after rounding. Scientific text has no symbol.
        QTest::newRow("carry into scientific") << 9999999999.5 << "1E10";
        // Ten digits would be 1.234567890; the final zero is dropped.
        QTest::newRow("scientific") << 12345678901.23 << "1.23456789E10";
        // A negative in scientific form takes a plain minus and ignores the negative pattern.
        QTest::newRow("scientific negative") << -12345678901.23 << "-1.23456789E10";
        QTest::newRow("scientific 1E10") << 1e10 << "1E10";
        QTest::newRow("scientific three-digit exponent") << 1.5e100 << "1.5E100";
        QTest::newRow("negative loan interest") << -80000.0 << "($80,000.00)";
        QTest::newRow("below one") << 0.5 << "$0.50";
    }

    void amounts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(cur(value, us())), text);
    }

    void patterns_data()
    {
        QTest::addColumn<int>("positive");
        QTest::addColumn<int>("negative");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The index is the pattern number, so the order must not change. Pattern 4 gives the same
        // text as 3, and among the negatives 16 the same as 15.
        const char* positives[] = {"€1,234.50", "1,234.50€", "€ 1,234.50", "1,234.50 €", "1,234.50 €"};
        for (int p = 0; p <= 4; ++p)
            QTest::addRow("positive %d", p) << p << 0 << 1234.5 << QString::fromUtf8(positives[p]);
        const char* negatives[] = {"(€1,234.50)", "-€1,234.50", "€-1,234.50", "€1,234.50-",
                                   "(1,234.50€)", "-1,234.50€", "1,234.50-€", "1,234.50€-",
                                   "-1,234.50 €", "-€ 1,234.50", "1,234.50 €-", "€ 1,234.50-",
                                   "€ -1,234.50", "1,234.50- €", "(€ 1,234.50)", "(1,234.50 €)",
                                   "(1,234.50 €)"};
        // The loop's end must match the last index of the array; a pattern added to one needs
        // adding to the other.
        for (int n = 0; n <= 16; ++n)
            QTest::addRow("negative %d", n) << 0 << n << -1234.5 << QString::fromUtf8(negatives[n]);
    }

    void patterns()
    {
        QFETCH(int, positive);
        QFETCH(int, negative);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(cur(value, withPatterns(positive, negative))), text);
    }

    void separators_data()
    {
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("german") << "." << "," << 1234567.5 << "$1.234.567,50";
        QTest::newRow("narrow no-break space is one character") << "\u202f" << "," << 1234.5 << "$1\u202f234,50";
        // Separators of more than one character are replaced by the defaults, each by its own.
        QTest::newRow("longer ones fall back") << "ab" << "cd" << 1234.5 << "$1,234.50";
        // Empty is not treated like too long: nothing is put in its place, so whole digits and
        // cents run together.
        QTest::newRow("empty ones are left out") << "" << "" << 1234.5 << "$123450";
        QTest::newRow("scientific uses the decimal separator") << "." << "," << 1.5e10 << "1,5E10";
    }

    void separators()
    {
        QFETCH(QString, thousands);
        QFETCH(QString, decimal);
        QFETCH(double, value);
        QFETCH(QString, text);
        RegionalSettings r;
        r.thousandsSeparator = thousands.toStdString();
        r.decimalSeparator = decimal.toStdString();
        QCOMPARE(QString::fromStdString(cur(value, r)), text);
    }

    void emptySymbol()
    {
        RegionalSettings r;
        r.currencySymbol = "";
        r.positiveCurrencyFormat = 3;
        // The space belongs to the pattern and not to the symbol, so it stays at the end when the
        // symbol is empty.
        QCOMPARE(cur(5.0, r), std::string("5.00 "));
    }
};

// Runs with a core application object and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestMoneyText)
#include "tst_moneytext.moc"
