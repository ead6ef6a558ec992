/*
 * Pins down the fixed-point units in which amounts, rates and percentages are held as whole
 * counts. The static_asserts run at compile time and keep the units from mixing; the slots then
 * check rounding division, conversion to and from text, digit grouping, sums and the conversion of
 * doubles. Slots ending in _data supply rows to the slot of the matching name. Much of the table
 * data sits at the ends of the 64-bit range or on an exact half, where a careless change shows
 * first. Results that may not fit come back as an optional, so a refusal is distinct from a count
 * of 0.
 */
#include "Affordability.h"
#include "Money.h"
#include "OfferComparison.h"
#include "Schedule.h"
#include "WideCents.h"

#include <QLocale>
#include <QtTest>

#include <limits>
#include <type_traits>

// The units are types of their own: none passes for another, and none is made
// from a bare integer without saying so.
static_assert(!std::is_convertible_v<Percent, Rate>);
// Stronger than the check before it: even an explicit Rate(percent) must not compile.
static_assert(!std::is_constructible_v<Rate, Percent>);
static_assert(!std::is_convertible_v<Rate, Money>);
static_assert(!std::is_convertible_v<std::int64_t, Money>);
static_assert(!std::is_convertible_v<int, Money>);
static_assert(!std::is_assignable_v<Money&, int>);
// Cents is another name for Money, not a further unit, so the two mix freely.
static_assert(std::is_same_v<Cents, Money>);
// Sums only of one unit; no products outside Wide.
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };
// The types have to be template parameters here: an ill-formed a - b then makes the concept false,
// where a requires expression over fixed types would stop the build instead.
template <class A, class B>
concept Subtractable = requires(A a, B b) { a - b; };
template <class A, class B>
concept Multipliable = requires(A a, B b) { a * b; };
// Tries the assignment on a whole input object, as a caller would write it, rather than on the
// member's type alone.
template <class Input, class Figure>
concept TakesAsRate = requires(Input input, Figure figure) { input.rate = figure; };
// These operations must all exist, so fixed types serve here: if one of them were missing, the
// build would stop at this line.
static_assert(requires(Money a, Money b) { a + b; a - b; -a; a += b; a -= b; });
static_assert(!Addable<Money, Rate>);
static_assert(!Subtractable<Rate, Percent>);
static_assert(!Addable<Money, int>);
static_assert(!Multipliable<Money, Money> && !Multipliable<Money, int> && !Multipliable<Rate, Money>);
// The engines' inputs take each figure in its own unit.
static_assert(!std::is_assignable_v<decltype(LoanOffer::rate)&, Percent>);
// The & makes the trait ask about an lvalue, which is what a member of a named object is.
static_assert(!std::is_assignable_v<decltype(ScheduleInput::rate)&, Percent>);
static_assert(!std::is_assignable_v<decltype(AffordInput::rate)&, Percent>);
static_assert(!std::is_assignable_v<decltype(LoanOffer::points)&, Rate>);
static_assert(!std::is_assignable_v<decltype(LoanOffer::loan)&, std::int64_t>);
static_assert(!TakesAsRate<LoanOffer, Percent> && !TakesAsRate<ScheduleInput, Percent>);
// Counterpart to the refusals: without it they would also hold if the member were renamed or took
// no figure whatever, and would prove nothing about units.
static_assert(TakesAsRate<LoanOffer, Rate> && TakesAsRate<ScheduleInput, Rate>);
static_assert(std::is_assignable_v<decltype(LoanOffer::rate)&, Rate>);

namespace {

// The type is qint64 because a value streamed into a test row must have exactly the column's type,
// and std::int64_t is a different type from qint64 on some platforms.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Gives 128-bit results a readable form, so that a failed comparison prints both numbers.
QString wideText(Wide x)
{
    const bool negative = x < 0;
    // The magnitude is taken in unsigned arithmetic because -2^127 has no positive counterpart in
    // the signed type; 0 minus its unsigned image gives 2^127 exactly.
    unsigned __int128 m = negative ? 0 - static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
    QString digits;
    // The body runs before the test so that zero yields "0" and not an empty text.
    do {
        digits.prepend(QChar('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    return negative ? "-" + digits : digits;
}

// C++ has no 128-bit integer literals, so the tables spell such numbers as text. The text must be
// decimal digits after an optional minus; nothing here checks that.
Wide wide(const char* text)
{
    Wide x = 0;
    const bool negative = *text == '-';
    for (const char* c = text + (negative ? 1 : 0); *c; ++c)
        x = x * 10 + (*c - '0');
    return negative ? -x : x;
}

} // namespace

// The slots are independent of each other: none leaves state behind for the next.
class TestMoney : public QObject {
    Q_OBJECT
private slots:
    // Expected quotients from Python's decimal with ROUND_HALF_UP (half away
    // from zero): Decimal(n) / Decimal(d) quantized to 1.
    void roundedQuotient_data()
    {
        // The columns are text because the figures run to 39 digits, beyond any integer type the
        // rows could hold directly.
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<QString>("quotient");
        QTest::newRow("7/2 up") << "7" << "2" << "4";
        QTest::newRow("-7/2 away from zero") << "-7" << "2" << "-4";
        QTest::newRow("5/3") << "5" << "3" << "2";
        QTest::newRow("-5/3") << "-5" << "3" << "-2";
        QTest::newRow("1/3") << "1" << "3" << "0";
        QTest::newRow("-1/3") << "-1" << "3" << "0";
        // 1.49 goes down to 1, while the next row's -1.50 is an exact half and goes away from zero
        // to -2.
        QTest::newRow("149/100 below half") << "149" << "100" << "1";
        QTest::newRow("-150/100 half") << "-150" << "100" << "-2";
        QTest::newRow("0/7") << "0" << "7" << "0";
        // The exact quotient is 2^126 - 0.5, a half that rounds up to 2^126. Adding half the
        // divisor to the numerator before dividing would overflow here.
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
        // The fraction is about a quarter, so the result is 0: a large divisor must not push
        // everything up to 1.
        QTest::newRow("2^125 over 2^127-1") << "42535295865117307932921825928971026432"
                                            << "170141183460469231731687303715884105727" << "0";
    }
    void roundedQuotient()
    {
        QFETCH(QString, numerator);
        QFETCH(QString, divisor);
        QFETCH(QString, quotient);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class.
        QCOMPARE(wideText(::roundedQuotient(wide(qPrintable(numerator)), wide(qPrintable(divisor)))), quotient);
    }

    void toText_data()
    {
        // A text is the count divided by ten to the power of decimals: 60000 with 4 decimals is
        // "6.0000".
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("cents") << qint64(123456) << 2 << "1234.56";
        QTest::newRow("one cent") << qint64(1) << 2 << "0.01";
        // The whole part of -5 cents is 0 and carries no sign, so the minus has to come from the
        // count itself.
        QTest::newRow("minus five cents") << qint64(-5) << 2 << "-0.05";
        QTest::newRow("zero") << qint64(0) << 2 << "0.00";
        QTest::newRow("rate") << qint64(60000) << 4 << "6.0000";
        QTest::newRow("percent") << qint64(1250) << 3 << "1.250";
        QTest::newRow("no decimals") << qint64(-42) << 0 << "-42";
        QTest::newRow("int64 max in cents") << kMax << 2 << "92233720368547758.07";
        // The smallest count cannot be negated in 64 bits, so its digits need a wider or unsigned
        // magnitude.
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
        // One text, three scales: "6.125" is 61250 with four decimals, 6125 with three, and 612.5
        // with two, which rounds to 613.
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
        // A false fits stands both for malformed text and for a number out of range; units is then
        // a filler that the test does not compare.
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
        // Text is exact decimal, so 2.675 is a true half and gives 268. The double 2.675 lies
        // below the half and gives 267 cents.
        QTest::newRow("half rounds up") << "2.675" << 2 << true << qint64(268);
        // The first dropped digit, 4, decides. Rounding step by step from the right would carry up
        // to 2.675 and then wrongly to 268.
        QTest::newRow("below half") << "2.67499999999999999999" << 2 << true << qint64(267);
        QTest::newRow("negative half away from zero") << "-2.675" << 2 << true << qint64(-268);
        QTest::newRow("negative below half") << "-0.004" << 2 << true << qint64(0);
        // Leading zeros must not count towards the digits that fit.
        QTest::newRow("many leading zeros") << "0000000000000000000000000001.5" << 2 << true << qint64(150);
        QTest::newRow("int64 max in cents") << "92233720368547758.07" << 2 << true << kMax;
        QTest::newRow("int64 min in cents") << "-92233720368547758.08" << 2 << true << kMin;
        QTest::newRow("int64 max in ten-thousandths") << "922337203685477.5807" << 4 << true << kMax;
        QTest::newRow("int64 min in thousandths") << "-9223372036854775.808" << 3 << true << kMin;
        QTest::newRow("one past max") << "92233720368547758.08" << 2 << false << qint64(0);
        QTest::newRow("one past min") << "-92233720368547758.09" << 2 << false << qint64(0);
        // The digits kept are still in range; it is the dropped 5 that lifts the count from the
        // maximum to one past it. The limit therefore has to be checked after rounding as well.
        QTest::newRow("max rounds past") << "92233720368547758.075" << 2 << false << qint64(0);
        QTest::newRow("min rounds past") << "-92233720368547758.085" << 2 << false << qint64(0);
        // Here the dropped digit is 4, so the count stays at the minimum, a magnitude that is
        // allowed with a minus but not without one.
        QTest::newRow("min rounds to it") << "-92233720368547758.084" << 2 << true << kMin;
        QTest::newRow("twenty digits") << "12345678901234567890" << 0 << false << qint64(0);
        // In 64-bit arithmetic this number becomes 0, a plausible count, so a range check made
        // after the overflow would miss it.
        QTest::newRow("2^64 would wrap to 0") << "18446744073709551616" << 0 << false << qint64(0);
        // The number itself fits 64 bits, but scaled by 10^4 it is 10^19, above the maximum of
        // about 9.22 x 10^18.
        QTest::newRow("1e15 percent in ten-thousandths") << "1000000000000000" << 4 << false << qint64(0);
        QTest::newRow("a hundred nines") << QString(100, '9') << 2 << false << qint64(0);
        // From here on the text is malformed: at least one digit is required, and a plus, group
        // separators, an exponent, blanks, a second point or a second minus are refused.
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
        // A mismatch leaves the function here, so the optional is read below only when it holds a
        // count.
        QCOMPARE(read.has_value(), fits);
        if (fits)
            QCOMPARE(*read, units);
    }

    // Every text written reads back as the same count.
    void roundTrip()
    {
        // The list type is spelled out because the entries mix int and qint64, from which no
        // common element type can be deduced.
        for (const std::int64_t units : std::initializer_list<std::int64_t>{kMin, kMin + 1, -1, 0, 1, 999, kMax - 1, kMax})
            for (int decimals = 0; decimals <= 4; ++decimals)
                QCOMPARE(fixedFromText(fixedText(units, decimals), decimals), std::optional<std::int64_t>(units));
    }

    // Grouping by threes as QLocale groups integers in locales that group so.
    void grouping_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("value");
        // Each locale is paired with each value, from one digit to nineteen, and the row's name
        // carries both so that a failure points to its case.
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
        // Clears options such as leaving out group separators, without which the expected text
        // would have nothing to compare.
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        // QLocale's text in that locale's digits, read back to ASCII digits to compare with ours.
        const QString expected = l.toString(value);
        const QString separator = l.groupSeparator();
        QString ours = QString::fromStdString(groupedDigits(std::to_string(value), separator.toStdString()));
        // Our text has ASCII digits, so each is swapped for the locale's own. Where the locale
        // writes ASCII digits too, the loop changes nothing.
        for (int d = 0; d <= 9; ++d)
            ours.replace(QChar('0' + d), l.toString(d));
        QCOMPARE(ours, expected);
    }

    void groupingEdges()
    {
        QCOMPARE(QString::fromStdString(groupedDigits("", ",")), QString());
        QCOMPARE(QString::fromStdString(groupedDigits("123", ",")), "123");
        // An empty separator leaves the digits as they are.
        QCOMPARE(QString::fromStdString(groupedDigits("1234", "")), "1234");
        QCOMPARE(QString::fromStdString(groupedDigits("1234567890", "'")), "1'234'567'890");
    }

    // Sums and differences up to the ends of the range, as the counts
    // themselves add (Python: 2**63 - 1, -2**63).
    void arithmetic()
    {
        QCOMPARE(Money(kMax - 1) + Money(1), Money(kMax));
        QCOMPARE(Money(kMin + 1) - Money(1), Money(kMin));
        QCOMPARE(-Money(kMax), Money(kMin + 1));
        QCOMPARE(Money(-5) - Money(-5), Money(0));
        // The running total goes 100, -150, -1 and then to the maximum, crossing zero on the way.
        Money total(100);
        total += Money(-250);
        QCOMPARE(total, Money(-150));
        total += Money(149);
        total -= Money(kMin); // -1 - (-2**63) = 2**63 - 1
        QCOMPARE(total, Money(kMax));
        // The other units add and subtract by their counts too: 6.0000 and 0.1250 make 6.1250.
        QCOMPARE(Rate(60000) + Rate(1250), Rate(61250));
        QCOMPARE(Percent(100000) - Percent(1), Percent(99999));
    }

    // 128-bit figures come back only when they fit the range.
    void wideRange()
    {
        // Both limits are inclusive: the end itself fits and the next count does not.
        QVERIFY(fits(kCentsMax) && fits(kCentsMin));
        QVERIFY(!fits(kCentsMax + 1) && !fits(kCentsMin - 1));
        QCOMPARE(moneyOf(kCentsMax), Money(kMax));
        QCOMPARE(moneyOf(kCentsMin), Money(kMin));
        // The products lie far outside 64 bits, yet their difference is the maximum. Intermediate
        // figures may exceed the range as long as the final one fits.
        QCOMPARE(moneyOf(Wide(kMax) * 3 - Wide(kMax) * 2), Money(kMax));
    }

    // The count a field shows for a double. Expected counts from Python's
    // decimal: Decimal(x) (the exact binary value) to 18 significant digits
    // (ROUND_HALF_EVEN), then quantized to the unit with ROUND_HALF_UP;
    // nothing beyond 2**63 - 1 or below -2**63:
    //   d = Decimal(x); d = d.quantize(Decimal(1).scaleb(d.adjusted() - 17), ROUND_HALF_EVEN)
    //   int(d.scaleb(decimals).quantize(Decimal(1), ROUND_HALF_UP))
    void nearest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("units");
        // 0.005 is 0.005000000000000000104... in binary: a hair above the half.
        QTest::newRow("half a cent") << 0.005 << 2 << true << qint64(1);
        QTest::newRow("minus half a cent") << -0.005 << 2 << true << qint64(-1);
        QTest::newRow("below half a cent") << 0.0049999 << 2 << true << qint64(0);
        // 0.125 is exact in binary, so 12.5 cents is a real tie and goes away from zero to 13.
        QTest::newRow("exact half, 0.125") << 0.125 << 2 << true << qint64(13);
        QTest::newRow("exact half, -0.125") << -0.125 << 2 << true << qint64(-13);
        // 1.005 and 1.115 lie just below their halves; 1.115 x 100 in binary
        // is 111.50000000000001, which the field does not show.
        QTest::newRow("1.005") << 1.005 << 2 << true << qint64(100);
        QTest::newRow("1.115") << 1.115 << 2 << true << qint64(111);
        QTest::newRow("-1.115") << -1.115 << 2 << true << qint64(-111);
        QTest::newRow("largest money field") << 999999999.99 << 2 << true << qint64(99999999999);
        QTest::newRow("smallest money field") << -999999999.99 << 2 << true << qint64(-99999999999);
        // Doubles of this size are 1/64 apart, and the nearest one is 90071992547409.921875.
        // Rounding to two decimals still recovers .92 and so the intended count.
        QTest::newRow("2^53 cents") << 90071992547409.92 << 2 << true << qint64(9007199254740992);
        QTest::newRow("-2^53 cents") << -90071992547409.92 << 2 << true << qint64(-9007199254740992);
        QTest::newRow("9.2e16: 9.2e18 cents") << 9.2e16 << 2 << true << qint64(9200000000000000000);
        // Doubles are 16 apart here, so the literal becomes 92233720368547760. That makes
        // 9223372036854776000 cents, past the maximum of 9223372036854775807.
        QTest::newRow("past int64 max cents") << 92233720368547758.07 << 2 << false << qint64(0);
        QTest::newRow("past int64 min cents") << -92233720368547758.08 << 2 << false << qint64(0);
        // Both this and the next value look like halves in decimal, but the double for 6.12355
        // lies below its half and goes down, so the two share the count 61235.
        QTest::newRow("rate 6.12345") << 6.12345 << 4 << true << qint64(61235);
        QTest::newRow("rate 6.12355") << 6.12355 << 4 << true << qint64(61235);
        QTest::newRow("rate -0.00005") << -0.00005 << 4 << true << qint64(-1);
        QTest::newRow("percent 999.9995") << 999.9995 << 3 << true << qint64(1000000);
        QTest::newRow("percent -0.0005") << -0.0005 << 3 << true << qint64(-1);
        // 2^62 is 4611686018427387904, which has 19 digits. The cut to 18 significant digits turns
        // the last 4 into 0, even though the double is exact.
        QTest::newRow("2^62, 18 digits") << 4611686018427387904.0 << 0 << true << qint64(4611686018427387900);
        QTest::newRow("below 2^63") << 9223372036854774784.0 << 0 << true << qint64(9223372036854774780);
        QTest::newRow("above -2^63") << -9223372036854774784.0 << 0 << true << qint64(-9223372036854774780);
        // The exact value is the smallest count, but 18 significant digits make it
        // -9223372036854775810, which is below the range and refused.
        QTest::newRow("-2^63, 18 digits past the range") << -9223372036854775808.0 << 0 << false << qint64(0);
        QTest::newRow("1e300") << 1e300 << 2 << false << qint64(0);
        QTest::newRow("negative zero") << -0.0 << 2 << true << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << false << qint64(0);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2 << false << qint64(0);
    }
    void nearest()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, fits);
        QFETCH(qint64, units);
        const std::optional<std::int64_t> got = nearestUnits(value, decimals);
        QCOMPARE(got.has_value(), fits);
        if (fits)
            QCOMPARE(*got, units);
        // The typed figures round alike.
        const auto same = [&](auto figure) {
            if (figure)
                return fits && figure->units() == units;
            return !fits;
        };
        // The row's decimals choose the typed figure to try: 2 for Money, 3 for Percent, 4 for
        // Rate. Rows with 0 decimals have no typed counterpart.
        if (decimals == 2)
            QVERIFY(same(Money::nearest(value)));
        if (decimals == 3)
            QVERIFY(same(Percent::nearest(value)));
        if (decimals == 4)
            QVERIFY(same(Rate::nearest(value)));
    }

    // Within the money field's reach the rule is the same as rounding the
    // value times 100 in binary, for every value the field holds (a count of
    // cents over 100): a sample across it.
    void nearestOfFieldValues()
    {
        // The step works out at 20004000, a multiple of 100, so on its own the loop would keep
        // meeting the same cents digits. The offsets 1, 5 and 50 vary them.
        for (qint64 cents = -99999999999; cents <= 99999999999; cents += 99999999999 / 4999) {
            for (const qint64 c : {cents, cents + 1, cents + 5, cents + 50}) {
                const double value = double(c) / 100;
                QCOMPARE(Money::nearest(value), std::optional<Money>(Money(c)));
                // Plain binary rounding agrees here because the value is a whole count over 100,
                // well away from any half. It would not for 1.115, where the product lands above
                // 111.5.
                QCOMPARE(qint64(std::llround(value * 100)), c);
            }
        }
    }
};

// No application object is created, so the code under test must work without one.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
