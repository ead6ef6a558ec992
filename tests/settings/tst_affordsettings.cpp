#include "AffordSettings.h"
#include "FileBytes.h"
#include "WorksheetSettings.h"

#include "ChoicesToString.h"

#include <QtTest>

Q_DECLARE_METATYPE(AffordChoices)

class TestAffordSettings : public QObject {
    Q_OBJECT
private:
    ScratchSettingsFile file_;
    QString path() const { return file_.path(); }
    ProfileFile fresh(const QByteArray& content) const { return file_.fresh(content); }

private slots:
    void savedWithTheWorksheetAndReadBack_data()
    {
        QTest::addColumn<AffordChoices>("choices");
        QTest::newRow("defaults") << AffordChoices{};
        AffordChoices all;
        all.useBudget = true;
        all.income = Money(12'345'678);
        all.debts = Money(55'000);
        all.budget = Money(275'050);
        all.housingLimit.reset();
        all.totalLimit = Percent(45'500);
        all.rate = Rate(-12'345);
        all.years = 50;
        all.downInPercent = true;
        all.down = Money(4'000'000);
        all.downPercent = Percent(99'999);
        all.taxesAsRate = true;
        all.taxes = Money(0);
        all.taxRate = Percent(999'999);
        all.insurance = Money(99'999'999'999);
        all.compounding = Compounding::SemiAnnually;
        all.canada = true;
        all.heating = Money(17'550);
        QTest::newRow("every value set") << all;
    }
    void savedWithTheWorksheetAndReadBack()
    {
        QFETCH(AffordChoices, choices);
        ProfileFile file = fresh(QByteArray());
        SaveValuesAtExit(file, WorksheetValues{}, RegionalSettings{}, AffordEntries(choices));
        QVERIFY(readAll(path()).contains("[Afford]\nMode="));
        QCOMPARE(LoadAffordChoices(file.load()), choices);
    }

    // A value out of its range, or one that does not read, takes its default.
    void outOfRangeTakesTheDefault_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("negative income") << QByteArray("Income=-5");
        QTest::newRow("income not a number") << QByteArray("Income=lots");
        QTest::newRow("limit above 100") << QByteArray("HousingLimit=100.001\nTotalLimit=36");
        QTest::newRow("no limit at all") << QByteArray("HousingLimit=\nTotalLimit=");
        QTest::newRow("51 years") << QByteArray("Years=51");
        QTest::newRow("0 years") << QByteArray("Years=0");
        QTest::newRow("100 % down") << QByteArray("DownPercent=100");
        QTest::newRow("a rate too big to count") << QByteArray("Rate=1e15");
        QTest::newRow("an unknown mode") << QByteArray("Mode=Lottery");
        QTest::newRow("rules of no country") << QByteArray("Rules=canada");
        QTest::newRow("an unknown compounding") << QByteArray("Compounding=yearly");
        QTest::newRow("negative heating") << QByteArray("Heating=-100");
    }
    void outOfRangeTakesTheDefault()
    {
        QFETCH(QByteArray, line);
        ProfileFile file = fresh("[Afford]\n" + line + "\n");
        QCOMPARE(LoadAffordChoices(file.load()), AffordChoices{});
    }

    // Hand-edited numbers read as their field shows them: their exact decimal
    // value, rounded half away from zero to the field's last decimal, integer
    // digits beyond its positions dropped; a negative reads only where it fits
    // (the rate) and the "-" has a position of its own. Expected counts from
    // Python's decimal module:
    //   d = Decimal(text.strip() if text.strip() != '.' else '0')
    //   u = int((d * 10 ** decimals).quantize(Decimal(1), rounding=ROUND_HALF_UP))
    //   if d < 0: None unless lo < 0 and -u < 10 ** (positions + decimals - 1)
    //   else u %= 10 ** (positions + decimals); None unless lo <= u <= hi
    void handEditedNumbersReadExactly_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("units");
        const auto row = [](const char* key, const char* stored, bool readable, qint64 units) {
            QTest::newRow((QByteArray(key) + "=" + stored).constData())
                << QByteArray(key) << QByteArray(stored) << readable << units;
        };
        // Half-way values, whichever side of them their nearest double lies.
        row("Rate", "6.12345", true, 61235);
        row("Rate", "-6.12345", true, -61235);
        row("Debts", "1.005", true, 101);
        row("Income", "0.005", true, 1);
        row("Income", "2.675", true, 268);
        row("TaxRate", "8.0045", true, 8005);
        // The field's width, and the sign's position.
        row("Rate", "-99.99994", true, -999999);
        row("Rate", "-99.99995", false, 0);
        row("Rate", "999.9999", true, 9999999);
        row("Rate", "999.99995", true, 0);
        row("Rate", "1000", true, 0);
        row("Rate", "1500", true, 5000000);
        row("Rate", "-1500", false, 0);
        row("Income", "999999999.99", true, 99999999999);
        row("Income", "999999999.995", false, 0);
        // The file's spellings of a real.
        row("Rate", "-0", true, 0);
        row("Rate", ".5", true, 5000);
        row("Rate", "7.", true, 70000);
        row("Income", "-0.001", false, 0);
        row("Rate", "0000000000000000000000000000006.5", true, 65000);
        row("Rate", ".", true, 0);
        row("Rate", " 6.5", true, 65000); // the file's blanks around a value are not read
        row("Rate", "+5", true, 50000);
        row("Rate", "1e2", true, 1000000);
        row("Rate", "6,5", false, 0);
        row("Rate", "nan", false, 0);
        row("Rate", "inf", false, 0);
    }
    void handEditedNumbersReadExactly()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, stored);
        QFETCH(bool, readable);
        QFETCH(qint64, units);
        ProfileFile file = fresh("[Afford]\n" + key + "=" + stored + "\n");
        const AffordChoices c = LoadAffordChoices(file.load());
        const AffordChoices defaults;
        if (key == "Rate")
            QCOMPARE(c.rate, readable ? std::optional<Rate>(Rate(units)) : std::nullopt);
        else if (key == "Debts")
            QCOMPARE(c.debts, readable ? Money(units) : defaults.debts);
        else if (key == "Income")
            QCOMPARE(c.income, readable ? Money(units) : defaults.income);
        else if (key == "TaxRate")
            QCOMPARE(c.taxRate, readable ? Percent(units) : defaults.taxRate);
        else
            QFAIL("no such key in the table");
    }

    // The keys whose values are there but do not read, in the order they are
    // read; an empty value follows the worksheet or means no limit. The mode
    // and the kinds read as the words saved (case and all) or take their
    // defaults, named like the numbers. An earlier build's HOA and MI, the
    // plan's now, are not read here, so never named.
    void unreadValuesAreNamed()
    {
        ProfileFile file = fresh("[Afford]\nMode=Lottery\nIncome=lots\nDebts=12.50\nHousingLimit=\nTotalLimit=abc\n"
                                 "Rate=1e15\nYears=51\nDownKind=Percentage\nDown=\nDownPercent=100\nTaxKind=rate\n"
                                 "Taxes=1e3x\nInsurance=1200\nHOA=x\nMI=abc\n");
        std::vector<std::string> keys;
        const AffordChoices c = LoadAffordChoices(file.load(), &keys);
        QCOMPARE(keys, (std::vector<std::string>{"Mode", "Income", "TotalLimit", "Rate", "Years", "DownKind",
                                                 "DownPercent", "TaxKind", "Taxes"}));
        QCOMPARE(c.debts, Money(1250));
        QCOMPARE(c.insurance, std::optional<Cents>(Money(120'000)));
        QVERIFY(!c.useBudget && !c.downInPercent && !c.taxesAsRate);
        keys.clear();
        const AffordChoices words =
            LoadAffordChoices(fresh("[Afford]\nRate=\nYears=\nMode=Budget\nDownKind=Percent\nTaxKind=Rate\n").load(), &keys);
        QVERIFY(keys.empty());
        QVERIFY(words.useBudget && words.downInPercent && words.taxesAsRate);
        keys.clear();
        const AffordChoices canadian =
            LoadAffordChoices(fresh("[Afford]\nRules=Canada\nHeating=150\nCompounding=semi-annual\n").load(), &keys);
        QCOMPARE(keys, std::vector<std::string>{});
        QVERIFY(canadian.canada);
        QCOMPARE(canadian.heating, Money(15'000));
        QCOMPARE(canadian.compounding, Compounding::SemiAnnually);
        LoadAffordChoices(fresh("[Afford]\nRules=Mars\nHeating=x\nCompounding=daily\n").load(), &keys);
        QCOMPARE(keys, (std::vector<std::string>{"Compounding", "Rules", "Heating"}));
        keys.clear();
        LoadAffordChoices(fresh("[Afford]\nMode=\nDownKind=Amount\nTaxKind=Amount\n").load(), &keys);
        QVERIFY(keys.empty());
    }
};

QTEST_APPLESS_MAIN(TestAffordSettings)
#include "tst_affordsettings.moc"
