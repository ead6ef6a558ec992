#include "MathError.h"
#include "Payment.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <quadmath.h>
#include <random>

namespace {

// Distance in units of the last place between two finite doubles of one sign.
std::int64_t ulpDistance(double a, double b)
{
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// The payment chain evaluated independently in quadruple precision, rounding
// at the same points: the per-period rate and r + 1 in extended (r + 1 then
// rounds twice, to extended and to double), the exponent of e to double, e^t to
// extended (1 - f cancels for small rates, so that rounding shows).
double quadPayment(double principal, double annualRate, int periods, int code)
{
    long double rx = static_cast<long double>(annualRate) / 100;
    if (const int divisor = periodsPerYear(code))
        rx /= divisor;
    const __float128 r = rx;
    const double base = static_cast<double>(static_cast<long double>(r + 1));
    double t = static_cast<double>(-static_cast<__float128>(periods) * logq(base));
    if (t > 88.0)
        t = 88.0;
    const __float128 f = static_cast<long double>(expq(static_cast<__float128>(t)));
    return static_cast<double>((principal * r) / (1 - f));
}

// Keeps an argument opaque to the optimiser, so errors are raised at run time.
template <typename T>
T opaque(T value)
{
    volatile T v = value;
    return v;
}

} // namespace

class TestPayment : public QObject {
    Q_OBJECT
private slots:
    void workedExampleIsBitExact()
    {
        const double pay = CalcPayment(opaque(80000.0L), opaque(6.0L), opaque(360), 6);
        QCOMPARE(pay, 479.64042012220557);
        QCOMPARE(ulpDistance(pay, 479.64042012220557), std::int64_t(0));
    }

    void results_data()
    {
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("annualRate");
        QTest::addColumn<int>("periods");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("expected");

        QTest::newRow("periods 0") << 80000.0 << 6.0 << 0 << 6 << 0.0;
        QTest::newRow("zero rate pays back in equal parts") << 80000.0 << 0.0 << 360 << 6 << 80000.0 / 360;
        QTest::newRow("zero rate, negative periods") << 1200.0 << 0.0 << -12 << 6 << -100.0;
        QTest::newRow("zero rate, periods 0") << 80000.0 << 0.0 << 0 << 6 << 0.0;
        QTest::newRow("rate -1200% monthly: base 0") << 80000.0 << -1200.0 << 360 << 6 << -80000.0;
        QTest::newRow("rate -100% yearly code 9: base 0") << 5000.0 << -100.0 << 30 << 9 << -5000.0;
        // Base below about 0.7831 with 360 periods: e^t is capped at e^88.
        QTest::newRow("e^88 cap") << 80000.0 << -300.0 << 360 << 6
                                  << static_cast<double>((80000.0L * (-3.0L / 12))
                                                         / (1.0L - std::exp(88.0L)));
        QTest::newRow("principal 0") << 0.0 << 6.0 << 360 << 6 << 0.0;
    }

    void results()
    {
        QFETCH(double, principal);
        QFETCH(double, annualRate);
        QFETCH(int, periods);
        QFETCH(int, code);
        QFETCH(double, expected);
        QCOMPARE(CalcPayment(opaque(principal), opaque(annualRate), opaque(periods), code), expected);
    }

    void ordinaryResultsOfEveryCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("annualRate");
        for (int code = 0; code <= 10; ++code)
            QTest::addRow("code %d", code) << code << 6.0;
        QTest::newRow("negative rate above -1 per period") << 6 << -5.0;
        QTest::newRow("code outside 1..9 uses the annual fraction") << 42 << 6.0;
    }

    void ordinaryResultsOfEveryCode()
    {
        QFETCH(int, code);
        QFETCH(double, annualRate);
        const double pay = CalcPayment(opaque(100000.0L), opaque(static_cast<long double>(annualRate)), 120, code);
        QVERIFY(std::isfinite(pay));
        QVERIFY(ulpDistance(pay, quadPayment(100000.0, annualRate, 120, code)) <= 2);
    }

    void mathErrors_data()
    {
        // Extended values as text: beyond the double range is part of the point.
        QTest::addColumn<QByteArray>("principal");
        QTest::addColumn<QByteArray>("annualRate");
        QTest::addColumn<int>("periods");
        QTest::addColumn<QString>("kind");
        QTest::newRow("rate below -1 per period: log of a negative") << QByteArray("80000") << QByteArray("-1300") << 360 << "invalid";
        QTest::newRow("r + 1 == 1: division by zero") << QByteArray("80000") << QByteArray("1e-30") << 360 << "division";
        QTest::newRow("r + 1 == 1 and principal 0: 0/0") << QByteArray("0") << QByteArray("1e-30") << 360 << "invalid";
        QTest::newRow("result beyond double") << QByteArray("1e4000") << QByteArray("6") << 360 << "overflow";
        QTest::newRow("zero rate beyond double") << QByteArray("1e4000") << QByteArray("0") << 1 << "overflow";
    }

    void mathErrors()
    {
        QFETCH(QByteArray, principal);
        QFETCH(QByteArray, annualRate);
        QFETCH(int, periods);
        QFETCH(QString, kind);
        try {
            CalcPayment(std::strtold(principal.constData(), nullptr),
                        std::strtold(annualRate.constData(), nullptr), opaque(periods), 6);
            QFAIL("no MathError");
        } catch (const MathError& e) {
            QVERIFY2(QString::fromLatin1(e.what()).contains(kind, Qt::CaseInsensitive), e.what());
        }
    }

    void getPowerEdges()
    {
        QCOMPARE(getPower(opaque(0.0L), opaque(-360.0L)), 0.0L);
        QCOMPARE(getPower(opaque(0.5L), opaque(-1000.0L)), std::exp(88.0L)); // capped
        QCOMPARE(getPower(opaque(2.0L), opaque(-100000.0L)), 0.0L);           // underflow is silent
        QVERIFY_THROWS_EXCEPTION(MathError, getPower(opaque(-2.0L), opaque(3.0L)));
    }

    // Ordinary inputs against the quadruple-precision evaluation of the same
    // chain: a rounding point moved or dropped shows up as a larger distance.
    void sweepAgainstQuadPrecision()
    {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> rate(0.0001, 30.0);
        std::uniform_real_distribution<double> principal(1.0, 1e9);
        std::uniform_int_distribution<int> periods(1, 480);
        std::uniform_int_distribution<int> code(0, 10);
        std::int64_t worst = 0;
        for (int i = 0; i < 100000; ++i) {
            const double p = principal(random), a = rate(random);
            const int n = periods(random), c = code(random);
            const double got = CalcPayment(p, a, n, c);
            const double want = quadPayment(p, a, n, c);
            const std::int64_t d = ulpDistance(got, want);
            if (d > worst)
                worst = d;
            if (d > 2)
                QFAIL(qPrintable(QString("%1 at %2 %3 %4 %5: got %6, quad %7")
                                     .arg(d).arg(p, 0, 'g', 17).arg(a, 0, 'g', 17).arg(n).arg(c)
                                     .arg(got, 0, 'g', 17).arg(want, 0, 'g', 17)));
        }
        qInfo("worst distance: %lld ulp", static_cast<long long>(worst));
    }
};

QTEST_GUILESS_MAIN(TestPayment)
#include "tst_payment.moc"
