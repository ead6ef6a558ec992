// The choices of "How Much Can I Afford?" without a window: the one table of
// its inputs against the settings file, what follows the worksheet, what the
// user set, and what is wrong with an input.
#include "AffordDocument.h"
#include "FixedToString.h"

#include <QSignalSpy>
#include <QTest>

#include <set>

using I = AffordInputId;

class TestAffordDocument : public QObject {
    Q_OBJECT

    static WorksheetValues worksheet(double rate, int term)
    {
        WorksheetValues w;
        w.InterestRate = rate;
        w.Term = term;
        w.DownPayment = 30000;
        w.AnnualTaxes = 3600;
        w.AnnualInsurance = 1200;
        return w;
    }

private slots:
    // Every input's key is one [Afford] writes, and its default the one the
    // settings give when the section is absent.
    void theTableIsTheSettingsFiles()
    {
        std::set<std::string> written;
        for (const ProfileEntry& entry : AffordEntries(AffordChoices{}))
            written.insert(entry.key);
        std::set<std::string> keys{"Mode", "DownKind", "TaxKind", "Compounding", "Rules", "ClosingKind"};
        AffordDocument d;
        d.setChoices(AffordChoices{});
        for (std::size_t k = 0; k < kAffordInputs; ++k) {
            const AffordField& field = affordField(I(k));
            QCOMPARE(field.input, I(k));
            if (!field.key)
                continue; // the plan's closing costs
            keys.insert(field.key);
            if (field.followsWorksheet)
                continue;
            const std::int64_t units = field.mask.decimals == Money::decimals ? d.money(I(k)).units()
                                                                              : d.percent(I(k)).units();
            QVERIFY2(units == field.byDefault, field.key);
        }
        QCOMPARE(keys, written);
    }

    // Rate, term, down payment, taxes and insurance follow the worksheet until set here.
    void followsTheWorksheetUntilSetHere()
    {
        AffordDocument d;
        d.setChoices(AffordChoices{});
        d.setWorksheet(worksheet(7, 15), RegionalSettings{});
        QCOMPARE(d.rate(), Rate(70'000));
        QCOMPARE(d.years(), 15);
        QCOMPARE(d.money(I::DownInput), Money(3'000'000));
        QVERIFY(!d.used());

        QSignalSpy changed(&d, &AffordDocument::changed);
        QVERIFY(d.setRate(Rate(65'000)));
        QVERIFY(d.setValue(I::IncomeInput, Money(9'600'000)));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!d.setRate(Rate(65'000))); // the same value changes nothing and says nothing
        QCOMPARE(changed.count(), 2);
        QVERIFY(d.used() && d.ownValue(I::RateInput) && !d.ownValue(I::YearsInput));
        QCOMPARE(d.input().annualIncome, std::optional(Money(9'600'000)));
        QVERIFY(d.hasAnswer());

        d.setWorksheet(worksheet(8, 30), RegionalSettings{});
        QCOMPARE(d.rate(), Rate(65'000)); // set here
        QCOMPARE(d.years(), 30);          // follows
        QCOMPARE(d.input().rate, Rate(65'000));
        const AffordChoices choices = d.choices();
        QCOMPARE(choices.rate, std::optional(Rate(65'000)));
        QCOMPARE(choices.years, std::optional<int>());
        QCOMPARE(choices.income, Money(9'600'000));

        d.followWorksheetAgain();
        QCOMPARE(d.rate(), Rate(80'000));
        QVERIFY(!d.anyOwnValue());
    }

    // Out of range: the input is named with what it takes, and there is no answer.
    void saysWhatAnInputTakes()
    {
        AffordDocument d;
        d.setChoices(AffordChoices{});
        d.setWorksheet(worksheet(6, 30), RegionalSettings{});
        d.setValue(I::IncomeInput, Money(9'600'000));
        QVERIFY(d.problem(I::RateInput).isEmpty());
        d.setRate(Rate(-10'000));
        QCOMPARE(d.problem(I::RateInput), QString("Enter a rate of 0 % or more."));
        QVERIFY(!d.hasAnswer());
        d.setYears(0);
        QCOMPARE(d.problem(I::YearsInput), QString("Enter 1 to 50 whole years."));
        d.setRate(Rate(60'000));
        d.setYears(30);
        QVERIFY(d.problem(I::RateInput).isEmpty() && d.problem(I::YearsInput).isEmpty());
        QVERIFY(d.hasAnswer());
    }
};

QTEST_GUILESS_MAIN(TestAffordDocument)
#include "tst_afford_document.moc"
