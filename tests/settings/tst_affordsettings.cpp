#include "AffordSettings.h"
#include "FileBytes.h"
#include "WorksheetSettings.h"

#include "FixedToString.h"

#include <QtTest>

Q_DECLARE_METATYPE(AffordChoices)

class TestAffordSettings : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath("quorvel.ini"); }

    ProfileFile fresh(const QByteArray& content)
    {
        QFile::remove(path());
        if (!content.isNull())
            writeAll(path(), content);
        return ProfileFile(path().toStdString());
    }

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
        all.dues = Money(42'550);
        all.mortgageInsurance = Percent(550);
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
        QTest::newRow("a rate beyond the field") << QByteArray("Rate=1000");
        QTest::newRow("an unknown mode") << QByteArray("Mode=Lottery");
    }
    void outOfRangeTakesTheDefault()
    {
        QFETCH(QByteArray, line);
        ProfileFile file = fresh("[Afford]\n" + line + "\n");
        QCOMPARE(LoadAffordChoices(file.load()), AffordChoices{});
    }
};

QTEST_APPLESS_MAIN(TestAffordSettings)
#include "tst_affordsettings.moc"
