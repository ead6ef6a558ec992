#include "Money.h"

#include <QLocale>
#include <QtTest>

#include <limits>
#include <type_traits>

// The units are types of their own: none passes for another, and none is made
// from a bare integer without saying so.
static_assert(!std::is_convertible_v<Percent, Rate>);
static_assert(!std::is_constructible_v<Rate, Percent>);
static_assert(!std::is_convertible_v<Rate, Money>);
static_assert(!std::is_convertible_v<std::int64_t, Money>);
static_assert(std::is_same_v<Cents, std::int64_t>);

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

QString wideText(Wide x)
{
    const bool negative = x < 0;
    unsigned __int128 m = negative ? 0 - static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
    QString digits;
    do {
        digits.prepend(QChar('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    return negative ? "-" + digits : digits;
}

Wide wide(const char* text)
{
    Wide x = 0;
    const bool negative = *text == '-';
    for (const char* c = text + (negative ? 1 : 0); *c; ++c)
        x = x * 10 + (*c - '0');
    return negative ? -x : x;
}

} // namespace

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    // Expected quotients from Python's decimal with ROUND_HALF_UP (half away
    // from zero): Decimal(n) / Decimal(d) quantized to 1.
    void roundedQuotient_data()
    {
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("7/2 up") << "7" << "2" << "4";
        QTest::newRow("-7/2 away from zero") << "-7" << "2" << "-4";
        QTest::newRow("5/3") << "5" << "3" << "2";
        QTest::newRow("-5/3") << "-5" << "3" << "-2";
        QTest::newRow("1/3") << "1" << "3" << "0";
        QTest::newRow("-1/3") << "-1" << "3" << "0";
        QTest::newRow("149/100 below half") << "149" << "100" << "1";
        QTest::newRow("-150/100 half") << "-150" << "100" << "-2";
        QTest::newRow("0/7") << "0" << "7" << "0";
        QTest::newRow("2^127-1 over 2") << "170141183460469231731687303715884105727" << "2"
                                         << "85070591730234615865843651857942052864";
        QTest::newRow("-2^127 over 2") << "-170141183460469231731687303715884105728" << "2"
                                        << "-85070591730234615865843651857942052864";
        QTest::newRow("10^30+5 over 10") << "1000000000000000000000000000005" << "10"
                                          << "100000000000000000000000000001";
        QTest::newRow("-(10^30+5) over 10") << "-1000000000000000000000000000005" << "10"
                                             << "-100000000000000000000000000001";
        // A divisor past 2^126: twice the remainder would not fit 128 bits.
        QTest::newRow("2^127-2 over 2^127-1") << "170141183460469231731687303715884105726"
                                              << "170141183460469231731687303715884105727" << "1";
        QTest::newRow("-(2^127-2) over 2^127-1") << "-170141183460469231731687303715884105726"
                                                 << "170141183460469231731687303715884105727" << "-1";
        QTest::newRow("2^125 over 2^127-1") << "42535295865117307932921825928971026432"
                                            << "170141183460469231731687303715884105727" << "0";
    }
    void roundedQuotient()
    {
        QFETCH(QString, numerator);
        QFETCH(QString, divisor);
        QFETCH(QString, quotient);
        QCOMPARE(wideText(::roundedQuotient(wide(qPrintable(numerator)), wide(qPrintable(divisor)))), quotient);
    }

    void toText_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("cents") << qint64(123456) << 2 << "1234.56";
        QTest::newRow("one cent") << qint64(1) << 2 << "0.01";
        QTest::newRow("minus five cents") << qint64(-5) << 2 << "-0.05";
        QTest::newRow("zero") << qint64(0) << 2 << "0.00";
        QTest::newRow("rate") << qint64(60000) << 4 << "6.0000";
        QTest::newRow("percent") << qint64(1250) << 3 << "1.250";
        QTest::newRow("no decimals") << qint64(-42) << 0 << "-42";
        QTest::newRow("int64 max in cents") << kMax << 2 << "92233720368547758.07";
        QTest::newRow("int64 min in cents") << kMin << 2 << "-92233720368547758.08";
        QTest::newRow("int64 min in thousandths") << kMin << 3 << "-9223372036854775.808";
    }
    void toText()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(fixedText(units, decimals)), text);
    }

    void typedUnits()
    {
        QCOMPARE(QString::fromStdString(Money(123456).toText()), "1234.56");
        QCOMPARE(QString::fromStdString(Rate(60000).toText()), "6.0000");
        QCOMPARE(QString::fromStdString(Percent(1250).toText()), "1.250");
        QCOMPARE(Rate::fromText("6.125"), Rate(61250));
        QCOMPARE(Percent::fromText("6.125"), Percent(6125));
        QCOMPARE(Money::fromText("6.125"), Money(613));
        QVERIFY(Money(1) < Money(2));
        QVERIFY(!Money::fromText("1e3"));
        // The same division a field makes: 1234.56 is the double nearest 123456 / 100.
        QCOMPARE(Money(123456).toDouble(), 1234.56);
        QCOMPARE(Rate(61250).toDouble(), 6.125);
        QCOMPARE(Percent(-1).toDouble(), -0.001);
    }

    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("units");
        QTest::newRow("cents") << "1234.56" << 2 << true << qint64(123456);
        QTest::newRow("no decimals") << "1234" << 2 << true << qint64(123400);
        QTest::newRow("point only after") << "7." << 2 << true << qint64(700);
        QTest::newRow("point only before") << ".5" << 2 << true << qint64(50);
        QTest::newRow("negative") << "-0.125" << 4 << true << qint64(-1250);
        QTest::newRow("minus zero") << "-0" << 2 << true << qint64(0);
        QTest::newRow("half rounds up") << "2.675" << 2 << true << qint64(268);
        QTest::newRow("below half") << "2.67499999999999999999" << 2 << true << qint64(267);
        QTest::newRow("negative half away from zero") << "-2.675" << 2 << true << qint64(-268);
        QTest::newRow("negative below half") << "-0.004" << 2 << true << qint64(0);
        QTest::newRow("many leading zeros") << "0000000000000000000000000001.5" << 2 << true << qint64(150);
        QTest::newRow("int64 max in cents") << "92233720368547758.07" << 2 << true << kMax;
        QTest::newRow("int64 min in cents") << "-92233720368547758.08" << 2 << true << kMin;
        QTest::newRow("int64 max in ten-thousandths") << "922337203685477.5807" << 4 << true << kMax;
        QTest::newRow("int64 min in thousandths") << "-9223372036854775.808" << 3 << true << kMin;
        QTest::newRow("one past max") << "92233720368547758.08" << 2 << false << qint64(0);
        QTest::newRow("one past min") << "-92233720368547758.09" << 2 << false << qint64(0);
        QTest::newRow("max rounds past") << "92233720368547758.075" << 2 << false << qint64(0);
        QTest::newRow("min rounds past") << "-92233720368547758.085" << 2 << false << qint64(0);
        QTest::newRow("min rounds to it") << "-92233720368547758.084" << 2 << true << kMin;
        QTest::newRow("twenty digits") << "12345678901234567890" << 0 << false << qint64(0);
        QTest::newRow("2^64 would wrap to 0") << "18446744073709551616" << 0 << false << qint64(0);
        QTest::newRow("1e15 percent in ten-thousandths") << "1000000000000000" << 4 << false << qint64(0);
        QTest::newRow("a hundred nines") << QString(100, '9') << 2 << false << qint64(0);
        QTest::newRow("empty") << "" << 2 << false << qint64(0);
        QTest::newRow("minus alone") << "-" << 2 << false << qint64(0);
        QTest::newRow("point alone") << "." << 2 << false << qint64(0);
        QTest::newRow("plus") << "+1" << 2 << false << qint64(0);
        QTest::newRow("grouped") << "1,000" << 2 << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << 2 << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << 2 << false << qint64(0);
        QTest::newRow("blank") << " 1" << 2 << false << qint64(0);
        QTest::newRow("two minus") << "--1" << 2 << false << qint64(0);
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, fits);
        QFETCH(qint64, units);
        const std::optional<std::int64_t> read = fixedFromText(text.toStdString(), decimals);
        QCOMPARE(read.has_value(), fits);
        if (fits)
            QCOMPARE(*read, units);
    }

    // Every text written reads back as the same count.
    void roundTrip()
    {
        for (const std::int64_t units : std::initializer_list<std::int64_t>{kMin, kMin + 1, -1, 0, 1, 999, kMax - 1, kMax})
            for (int decimals = 0; decimals <= 4; ++decimals)
                QCOMPARE(fixedFromText(fixedText(units, decimals), decimals), std::optional<std::int64_t>(units));
    }

    // Grouping by threes as QLocale groups integers in locales that group so.
    void grouping_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("value");
        for (const char* name : {"en_US", "de_DE", "fr_FR", "de_CH", "ar_EG", "ru_RU"})
            for (const qint64 value : std::initializer_list<qint64>{0, 7, 999, 1000, 123456, 1234567,
                                       kMax})
                QTest::addRow("%s %lld", name, static_cast<long long>(value)) << name << value;
    }
    void grouping()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, value);
        QLocale l(locale);
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        // QLocale's text in that locale's digits, read back to ASCII digits to compare with ours.
        const QString expected = l.toString(value);
        const QString separator = l.groupSeparator();
        QString ours = QString::fromStdString(groupedDigits(std::to_string(value), separator.toStdString()));
        for (int d = 0; d <= 9; ++d)
            ours.replace(QChar('0' + d), l.toString(d));
        QCOMPARE(ours, expected);
    }

    void groupingEdges()
    {
        QCOMPARE(QString::fromStdString(groupedDigits("", ",")), QString());
        QCOMPARE(QString::fromStdString(groupedDigits("123", ",")), "123");
        QCOMPARE(QString::fromStdString(groupedDigits("1234", "")), "1234");
        QCOMPARE(QString::fromStdString(groupedDigits("1234567890", "'")), "1'234'567'890");
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
