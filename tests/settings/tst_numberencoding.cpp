#include "MathError.h"
#include "NumberEncoding.h"

#include <QtTest>

class TestNumberEncoding : public QObject {
    Q_OBJECT
private slots:
    void writeReal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("text");
        QTest::newRow("100000") << 100000.0 << "." << "100000";
        QTest::newRow("6") << 6.0 << "." << "6";
        QTest::newRow("6.5") << 6.5 << "." << "6.5";
        QTest::newRow("6,5 with a decimal comma") << 6.5 << "," << "6,5";
        QTest::newRow("payment to 15 digits") << 479.64042012220557 << "." << "479.640420122206";
        QTest::newRow("0.3 for 0.30000000000000004") << 0.30000000000000004 << "." << "0.3";
        QTest::newRow("zero") << 0.0 << "." << "0";
        QTest::newRow("negative zero") << -0.0 << "." << "0";
        QTest::newRow("negative") << -20000.5 << "." << "-20000.5";
        QTest::newRow("smallest plain") << 0.0001 << "." << "0.0001";
        QTest::newRow("below plain") << 0.000015 << "." << "1.5E-5";
        QTest::newRow("largest plain") << 999999999999999.0 << "." << "999999999999999";
        QTest::newRow("1E15") << 1e15 << "." << "1E15";
        QTest::newRow("rounds up into scientific") << 999999999999999.6 << "." << "1E15";
        QTest::newRow("scientific with comma") << 1.5e20 << "," << "1,5E20";
        QTest::newRow("half away from zero at 15 digits") << 0.1234567890123450 << "." << "0.123456789012345";
        QTest::newRow("largest double") << 1.7976931348623157e308 << "." << "1.79769313486232E308";
    }

    void writeReal()
    {
        QFETCH(double, value);
        QFETCH(QString, point);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(formatReal(value, point.toStdString())), text);
    }

    void readReal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "100000" << "." << true << 100000.0;
        QTest::newRow("written payment") << "479.640420122206" << "." << true << 479.640420122206;
        QTest::newRow("blanks and sign") << "  +6.5  " << "." << true << 6.5;
        QTest::newRow("negative") << "-20000" << "." << true << -20000.0;
        QTest::newRow("lone separator") << "." << "." << true << 0.0;
        QTest::newRow("exponent without digits") << "5E" << "." << true << 5.0;
        QTest::newRow("exponent") << "1.5E-5" << "." << true << 1.5e-5;
        QTest::newRow("lower-case exponent") << "2e3" << "." << true << 2000.0;
        QTest::newRow("separator first") << ".25" << "." << true << 0.25;
        QTest::newRow("decimal comma under comma") << "6,5" << "," << true << 6.5;
        QTest::newRow("decimal comma under point") << "6,5" << "." << false << 0.0;
        QTest::newRow("thousands separator") << "1,000" << "." << false << 0.0;
        QTest::newRow("currency symbol") << "$5" << "." << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << "." << false << 0.0;
        QTest::newRow("INF") << "INF" << "." << false << 0.0;
        QTest::newRow("NAN") << "NAN" << "." << false << 0.0;
        QTest::newRow("empty") << "" << "." << false << 0.0;
        QTest::newRow("sign only") << "-" << "." << false << 0.0;
        QTest::newRow("tab is not a blank") << "\t5" << "." << false << 0.0;
        QTest::newRow("trailing text") << "5 apples" << "." << false << 0.0;
        QTest::newRow("beyond extended range") << "1e5000" << "." << false << 0.0;
        QTest::newRow("below double range") << "1e-400" << "." << true << 0.0;
        QTest::newRow("below extended range") << "1e-5000" << "." << true << 0.0;
    }

    void readReal()
    {
        QFETCH(QString, text);
        QFETCH(QString, point);
        QFETCH(bool, converts);
        QFETCH(double, value);
        const auto read = parseReal(text.toStdString(), point.toStdString());
        QCOMPARE(read.has_value(), converts);
        if (converts)
            QCOMPARE(storeAsDouble(*read), value);
    }

    void beyondDoubleOverflowsWhenStored()
    {
        const auto read = parseReal("1e400", ".");
        QVERIFY(read.has_value());
        QVERIFY_THROWS_EXCEPTION(MathError, storeAsDouble(*read));
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "30" << true << 30;
        QTest::newRow("blanks and sign") << "  -15" << true << -15;
        QTest::newRow("plus") << "+20" << true << 20;
        QTest::newRow("dollar hex") << "$14" << true << 20;
        QTest::newRow("x hex") << "x1" << true << 1;
        QTest::newRow("X hex") << "XfF" << true << 255;
        QTest::newRow("0x hex") << "0x1" << true << 1;
        QTest::newRow("0X hex") << "0X1E" << true << 30;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        QTest::newRow("hex wraps") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex leading zeros do not count") << "$000000001" << true << 1;
        QTest::newRow("nine hex digits") << "$100000000" << false << 0;
        QTest::newRow("hex prefix only") << "0x" << false << 0;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("word") << "yes" << false << 0;
        QTest::newRow("trailing blank") << "5 " << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("long digits") << "99999999999999999999" << false << 0;
    }

    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, value);
        const auto read = parseInteger(text.toStdString());
        QCOMPARE(read.has_value(), converts);
        if (converts)
            QCOMPARE(*read, value);
    }

    void writeInteger()
    {
        QCOMPARE(formatInteger(30), std::string("30"));
        QCOMPARE(formatInteger(-7), std::string("-7"));
    }
};

QTEST_GUILESS_MAIN(TestNumberEncoding)
#include "tst_numberencoding.moc"
