#include "ChoicesToString.h"
#include "FileBytes.h"
#include "PlanSettings.h"

#include <QtTest>

class TestPlanSettings : public QObject {
    Q_OBJECT
private:
    ScratchSettingsFile file_;

private slots:
    // A plan never set leaves the file's bytes as they were.
    void untouchedFileKeepsItsBytes()
    {
        for (const QByteArray& start : {QByteArray(), QByteArray("[LastValues]\r\nterm=15\r\n"),
                                        QByteArray("[plan]\nprogram = \"FHA\"\nHOA=75\n")}) {
            ProfileFile file = file_.fresh(start);
            const ProfileSnapshot loaded = file.load();
            QVERIFY(PlanEntries(loaded, LoadPlan(loaded)).empty());
        }
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("program");
        QTest::addColumn<qint64>("mortgageInsurance");
        QTest::addColumn<qint64>("hoa");
        QTest::addColumn<qint64>("value"); // -1: none
        QTest::addColumn<qint64>("closing");
        QTest::addColumn<QStringList>("unread");
        QTest::newRow("absent") << QByteArray() << int(LoanProgram::Conventional) << qint64(0) << qint64(0)
                                << qint64(-1) << qint64(0) << QStringList();
        QTest::newRow("every key")
            << QByteArray("[Plan]\nProgram=VASubsequent\nMortgageInsurance=0.46\nHOA=75.00\nValue=395000\n"
                          "ClosingCosts=8123.455\n")
            << int(LoanProgram::VaSubsequent) << qint64(460) << qint64(7'500) << qint64(39'500'000)
            << qint64(812'346) << QStringList();
        QTest::newRow("unread take their defaults")
            << QByteArray("[Plan]\nProgram=fha\nMortgageInsurance=-1\nHOA=1,000\nValue=1e15\nClosingCosts=\n")
            << int(LoanProgram::Conventional) << qint64(0) << qint64(0) << qint64(-1) << qint64(0)
            << QStringList{"Program", "MortgageInsurance", "HOA", "Value"};
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, program);
        QFETCH(qint64, mortgageInsurance);
        QFETCH(qint64, hoa);
        QFETCH(qint64, value);
        QFETCH(qint64, closing);
        QFETCH(QStringList, unread);
        ProfileFile file = file_.fresh(content);
        std::vector<std::string> keys;
        const PlanValues plan = LoadPlan(file.load(), &keys);
        QCOMPARE(int(plan.program), program);
        QCOMPARE(plan.mortgageInsurance, Percent(mortgageInsurance));
        QCOMPARE(plan.hoa, Money(hoa));
        QCOMPARE(plan.value ? plan.value->units() : -1, value);
        QCOMPARE(plan.closingCosts, Money(closing));
        QStringList got;
        for (const std::string& key : keys)
            got << QString::fromStdString(key);
        QCOMPARE(got, unread);
    }

    // Files from before the shared plan kept the afford window's dues and
    // mortgage insurance in [Afford] HOA and MI: where [Plan] has none of its
    // own the plan takes them, and the file keeps its bytes until the plan is saved.
    void takesTheAffordWindowsEarlierDuesAndInsurance_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("hoa");
        QTest::addColumn<qint64>("mortgageInsurance");
        QTest::newRow("fixture: no [Plan] HOA or MortgageInsurance")
            << readAll(QStringLiteral(FIXTURES "/afford-before-plan.ini")) << qint64(7'500) << qint64(600);
        QTest::newRow("[Plan]'s own come first, each apart")
            << QByteArray("[Afford]\nHOA=75.00\nMI=0.600\n[Plan]\nHOA=0.00\n") << qint64(0) << qint64(600);
        QTest::newRow("an [Afford] value that does not read is none")
            << QByteArray("[Afford]\nHOA=lots\nMI=0.5\n") << qint64(0) << qint64(500);
    }
    void takesTheAffordWindowsEarlierDuesAndInsurance()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, hoa);
        QFETCH(qint64, mortgageInsurance);
        ProfileFile file = file_.fresh(content);
        const ProfileSnapshot loaded = file.load();
        std::vector<std::string> unread;
        PlanValues plan = LoadPlan(loaded, &unread);
        QCOMPARE(plan.hoa, Money(hoa));
        QCOMPARE(plan.mortgageInsurance, Percent(mortgageInsurance));
        QCOMPARE(unread, std::vector<std::string>{}); // [Plan] itself has nothing unread
        QVERIFY(PlanEntries(loaded, plan).empty());

        // Saved with another program, the dues and insurance read the same again.
        plan.program = LoanProgram::Fha;
        file.writeStrings(PlanEntries(loaded, plan), PlanTexts(LoadPlan(loaded)));
        const PlanValues saved = LoadPlan(ProfileFile(file_.path().toStdString()).load());
        QCOMPARE(saved.program, LoanProgram::Fha);
        QCOMPARE(saved.hoa, Money(hoa));
        QCOMPARE(saved.mortgageInsurance, Percent(mortgageInsurance));
    }

    // A save writes what this run changed; what another program saved of a
    // value this run left alone stays.
    void saveKeepsAnotherProgramsChange()
    {
        const QByteArray start = "[LastValues]\nterm=30\n[Plan]\nProgram=FHA\nHOA=50.00\n";
        ProfileFile mine = file_.fresh(start);
        const ProfileSnapshot loaded = mine.load();
        PlanValues plan = LoadPlan(loaded);
        plan.hoa = Money(7'500);
        const std::vector<ProfileEntry> entries = PlanEntries(loaded, plan);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].key, std::string("HOA"));

        ProfileFile other(file_.path().toStdString());
        other.load();
        other.writeString("Plan", "Program", "VA");
        // A save that spells every entry still keeps the other program's Program.
        mine.writeStrings(PlanTexts(plan), PlanTexts(LoadPlan(loaded)));
        ProfileFile after(file_.path().toStdString());
        const PlanValues saved = LoadPlan(after.load());
        QCOMPARE(saved.program, LoanProgram::Va);
        QCOMPARE(saved.hoa, Money(7'500));
    }

    void originalValueIsTheLesser()
    {
        PlanValues plan;
        QCOMPARE(originalValue(plan, Money(40'000'000)), Money(40'000'000));
        plan.value = Money(39'000'000);
        QCOMPARE(originalValue(plan, Money(40'000'000)), Money(39'000'000));
        QCOMPARE(originalValue(plan, Money(38'000'000)), Money(38'000'000));
    }
};

QTEST_APPLESS_MAIN(TestPlanSettings)
#include "tst_plansettings.moc"
