#include "MoneyText.h"
#include "RegionalSettingsReader.h"

#include <QtTest>

class TestRegionalSettings : public QObject {
    Q_OBJECT
private slots:
    void fromLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("positive");
        QTest::addColumn<int>("negative");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("negativeAmount"); // cur(-1234.5)
        QTest::newRow("en_US") << "en_US" << "$" << 0 << 0 << "," << "." << "($1,234.50)";
        QTest::newRow("en_GB") << "en_GB" << "£" << 0 << 0 << "," << "." << "(£1,234.50)";
        QTest::newRow("de_DE") << "de_DE" << "€" << 3 << 8 << "." << "," << "-1.234,50 €";
        QTest::newRow("fr_FR narrow no-break space")
            << "fr_FR" << "€" << 3 << 15 << "\u202f" << "," << "(1\u202f234,50 €)";
        QTest::newRow("ja_JP") << "ja_JP" << "￥" << 0 << 0 << "," << "." << "(￥1,234.50)";
        QTest::newRow("nl_NL") << "nl_NL" << "€" << 2 << 14 << "." << "," << "(€ 1.234,50)";
        // No symbol and no layout of its own: a leading sign.
        QTest::newRow("C") << "C" << "" << 0 << 1 << "," << "." << "-1,234.50";
    }

    void fromLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, symbol);
        QFETCH(int, positive);
        QFETCH(int, negative);
        QFETCH(QString, thousands);
        QFETCH(QString, decimal);
        QFETCH(QString, negativeAmount);
        const RegionalSettings r = readRegionalSettings(QLocale(locale));
        QCOMPARE(QString::fromStdString(r.currencySymbol), symbol);
        QCOMPARE(r.positiveCurrencyFormat, positive);
        QCOMPARE(r.negativeCurrencyFormat, negative);
        QCOMPARE(QString::fromStdString(r.thousandsSeparator), thousands);
        QCOMPARE(QString::fromStdString(r.decimalSeparator), decimal);
        QCOMPARE(QString::fromStdString(cur(-1234.5, r)), negativeAmount);
    }
};

QTEST_GUILESS_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
