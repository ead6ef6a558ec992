#include "FileBytes.h"
#include "ScheduleSettings.h"

#include "ChoicesToString.h"

#include <QtTest>

namespace {

const RegionalSettings kPoint;

const QByteArray kWorksheetFile = "[LastValues]\n"
                                  "SalesPrice=100000\n"
                                  "Downpayment=20000\n"
                                  "ActualLoan=80000\n"
                                  "InterestRate=6\n"
                                  "term=30\n"
                                  "AnnualTaxes=500\n"
                                  "AnnualInsurance=500\n"
                                  "MonthlyPI=0\n"
                                  "MonthlyPITI=0\n"
                                  "[GeneralValues]\n"
                                  "Run=0\n";

} // namespace

class TestScheduleSettings : public QObject {
    Q_OBJECT
private:
    ScratchSettingsFile file_;
    QString path() const { return file_.path(); }
    ProfileFile fresh(const QByteArray& content) const { return file_.fresh(content); }

private slots:
    // The term at renewal: five years until chosen, 1 to 50, written once changed.
    void renewalTerm_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("years");
        QTest::addColumn<bool>("unread");
        QTest::newRow("absent: five years") << QByteArray("[Schedule]\n") << 5 << false;
        QTest::newRow("three") << QByteArray("[Schedule]\nRenewal=3\n") << 3 << false;
        QTest::newRow("0 does not read") << QByteArray("[Schedule]\nRenewal=0\n") << 5 << true;
        QTest::newRow("51 does not read") << QByteArray("[Schedule]\nRenewal=51\n") << 5 << true;
    }

    void renewalTerm()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, years);
        QFETCH(bool, unread);
        const ProfileSnapshot snapshot = fresh(file).load();
        std::vector<std::string> keys;
        const ScheduleOptions o = LoadScheduleOptions(snapshot, &keys);
        QCOMPARE(o.renewalYears, years);
        QCOMPARE(std::find(keys.begin(), keys.end(), "Renewal") != keys.end(), unread);
        ScheduleOptions changed = o;
        changed.renewalYears = 7;
        const std::vector<ProfileEntry> entries = ScheduleOptionEntries(snapshot, changed);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].key, std::string("Renewal"));
        QCOMPARE(entries[0].value, std::string("7"));
    }

    // A user who never set an extra payment: the file is the worksheet's alone.
    void neverSetLeavesNoTrace()
    {
        for (const QByteArray& start : {QByteArray(), QByteArray("; mine\n[Other]\nx=1\n")}) {
            ProfileFile file = fresh(start);
            const std::vector<ProfileEntry> entries = ScheduleEntries(file.load(), ExtraPayments{});
            QVERIFY(entries.empty());
            SaveValuesAtExit(file, WorksheetValues{}, kPoint, entries);
            QCOMPARE(readAll(path()), start + kWorksheetFile);
            QCOMPARE(LoadScheduleChoices(file.load()), ExtraPayments{});
        }
    }

    void savedWithTheWorksheetAndReadBack()
    {
        ProfileFile file = fresh(QByteArray());
        const ExtraPayments extras{Money(12345), 13, Money(500000), 60};
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, ScheduleEntries(file.load(), extras));
        QCOMPARE(readAll(path()), kWorksheetFile
                                      + "[Schedule]\n"
                                        "ExtraMonthly=123.45\n"
                                        "ExtraFrom=13\n"
                                        "Lump=5000.00\n"
                                        "LumpMonth=60\n");
        QCOMPARE(LoadScheduleChoices(file.load()), extras);

        // Cleared later: the section stays, and says so.
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, ScheduleEntries(file.load(), ExtraPayments{}));
        QVERIFY(readAll(path()).endsWith("[Schedule]\nExtraMonthly=0.00\nExtraFrom=1\nLump=0.00\nLumpMonth=0\n"));
        QCOMPARE(LoadScheduleChoices(file.load()), ExtraPayments{});
    }

    // Extras as they were read are not written back: the section keeps its own
    // spelling, and a lump sum without a month gets none.
    void unchangedExtrasKeepTheirSection()
    {
        const QByteArray section = "[Schedule]\nLump=5000\nExtraMonthly=25\n";
        ProfileFile file = fresh(section);
        const ProfileSnapshot loaded = file.load();
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, ScheduleEntries(loaded, LoadScheduleChoices(loaded)));
        QCOMPARE(readAll(path()), section + kWorksheetFile);
    }

    void oddValuesTakeTheirDefaults_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<qint64>("monthly");
        QTest::addColumn<int>("from");
        QTest::addColumn<qint64>("lump");
        QTest::addColumn<int>("lumpMonth");
        QTest::newRow("readable, any case") << QByteArray("[schedule]\nextramonthly = 50\r\nEXTRAFROM=$C\nLump=.5\nLumpMonth=1200\n")
                                            << qint64(5000) << 12 << qint64(50) << 1200;
        QTest::newRow("negative amounts") << QByteArray("[Schedule]\nExtraMonthly=-5\nLump=-0.01\nLumpMonth=3\n")
                                          << qint64(0) << 1 << qint64(0) << 3;
        QTest::newRow("months out of range") << QByteArray("[Schedule]\nExtraMonthly=1\nExtraFrom=0\nLump=1\nLumpMonth=5201\n")
                                             << qint64(100) << 1 << qint64(100) << 0;
        // Weekly over a century: payment 5,200.
        QTest::newRow("the last weekly payment") << QByteArray("[Schedule]\nLump=1\nLumpMonth=5200\n")
                                                 << qint64(0) << 1 << qint64(100) << 5200;
        QTest::newRow("unreadable") << QByteArray("[Schedule]\nExtraMonthly=1,000\nExtraFrom=x\nLump=1e3x\nLumpMonth=\n")
                                    << qint64(0) << 1 << qint64(0) << 0;
        QTest::newRow("beyond the field") << QByteArray("[Schedule]\nExtraMonthly=1000000000\nLump=999999999.99\n")
                                          << qint64(0) << 1 << qint64(99999999999) << 0;
    }

    void oddValuesTakeTheirDefaults()
    {
        QFETCH(QByteArray, section);
        QFETCH(qint64, monthly);
        QFETCH(int, from);
        QFETCH(qint64, lump);
        QFETCH(int, lumpMonth);
        ProfileFile file = fresh(section);
        QCOMPARE(LoadScheduleChoices(file.load()), (ExtraPayments{Money(monthly), from, Money(lump), lumpMonth}));
    }

    // Hand-edited amounts, read exactly as their field shows them: spelled as
    // the file spells a real, "." as decimal point, rounded half away from zero
    // to the cent, integer digits beyond the field's nine dropped; below zero
    // takes the default. The cents come from Python:
    //   from decimal import Decimal as D, ROUND_HALF_UP
    //   int((D(text) * 100).quantize(D(1), rounding=ROUND_HALF_UP)) % 10**11
    // -1: the value does not read, the default (no extra) is used and the key
    // is named; an empty value is no extra and not named.
    void handEditedAmountsReadExactly_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<qint64>("cents");
        const auto row = [](const QByteArray& stored, qint64 cents) {
            QTest::newRow(stored.left(48).constData()) << stored << cents;
        };
        row("100", 10000);
        row("", 0);
        row("100.5", 10050);
        row("-0", 0);
        row(".5", 50);
        row("5.", 500);
        row(" 5", 500); // the file's blanks around a value are not read
        // Half-way values, whichever side of them their nearest double lies.
        row("1.005", 101);
        row("2.675", 268);
        row("0.015", 2);
        row("1.00499999999999999999", 100);
        // The field's width.
        row("999999999.99", 99999999999);
        row("999999999.994999999", 99999999999);
        row("999999999.995", 0);
        row("1000000000", 0);
        row("99999999999999999999999999999999999999999", -1);
        row(QByteArray("1") + QByteArray(400, '0'), -1);
        row("0000000000000000000000000000000000000000012.345", 1235);
        // Below zero: the default.
        row("-0.004", -1);
        row("-0.005", -1);
        row("-5", -1);
        // The file's spellings of a real.
        row("+5", 500);
        row("1e3", 100000);
        row("1,000", -1);
        row(".", 0);
        row("abc", -1);
        row("nan", -1);
        row("inf", -1);
        row("0x10", -1);
    }

    void handEditedAmountsReadExactly()
    {
        QFETCH(QByteArray, stored);
        QFETCH(qint64, cents);
        for (const char* key : {"ExtraMonthly", "Lump"}) {
            ProfileFile file = fresh("[Schedule]\n" + QByteArray(key) + "=" + stored + "\nLumpMonth=2\n");
            std::vector<std::string> unread;
            const ExtraPayments extras = LoadScheduleChoices(file.load(), &unread);
            QCOMPARE(key == QByteArrayView("Lump") ? extras.lump : extras.monthly, Money(std::max<qint64>(cents, 0)));
            QCOMPARE(unread, cents < 0 ? std::vector<std::string>{key} : std::vector<std::string>{});
        }
    }

    // The keys whose values are there, not empty, and took their default:
    // what the program never writes and cannot use. Years=0 (the worksheet's
    // term), LumpMonth=0 (none) and an empty FirstPayment are written by it.
    void unreadValuesAreNamed()
    {
        ProfileFile file = fresh("[Schedule]\nExtraMonthly=12.50\nExtraFrom=0\nLump=lots\nLumpMonth=5201\n"
                                 "Years=51\nFrequency=Monthly\nCompounding=yearly\nFirstPayment=2027-02-30\n"
                                 "View=Yearly!\n");
        std::vector<std::string> unread;
        const ExtraPayments extras = LoadScheduleChoices(file.load(), &unread);
        QCOMPARE(unread, (std::vector<std::string>{"ExtraFrom", "Lump", "LumpMonth"}));
        QCOMPARE(extras, (ExtraPayments{Money(1250), 1, Money(0), 0}));
        unread.clear();
        QCOMPARE(LoadScheduleOptions(file.load(), &unread), ScheduleOptions{});
        QCOMPARE(unread, (std::vector<std::string>{"Years", "Frequency", "Compounding", "FirstPayment", "View"}));

        for (const QByteArray& section :
             {QByteArray("[Schedule]\nExtraMonthly=\nExtraFrom=\nLump=0.00\nLumpMonth=0\nYears=0\nFrequency=\n"
                         "Compounding=\nFirstPayment=\nView=monthly\n"),
              QByteArray("[Schedule]\nExtraMonthly=-0\nExtraFrom=$C\nLumpMonth=5200\nYears=50\n"
                         "Frequency=weekly-accelerated\nCompounding=semi-annual\nFirstPayment=2028-02-29\n"
                         "View=yearly\n"),
              QByteArray("[Other]\nYears=x\n")}) {
            unread.clear();
            const ProfileSnapshot loaded = fresh(section).load();
            LoadScheduleChoices(loaded, &unread);
            LoadScheduleOptions(loaded, &unread);
            QVERIFY2(unread.empty(), section);
        }
    }

    // The other choices: none written until one is changed, then only what
    // changed, and read back.
    void optionsRoundTrip()
    {
        ProfileFile file = fresh(QByteArray("[GeneralValues]\nRun=1\n"));
        const ScheduleOptions none = LoadScheduleOptions(file.load());
        QCOMPARE(none, ScheduleOptions{});
        QVERIFY(ScheduleOptionEntries(file.load(), none).empty());
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, ScheduleOptionEntries(file.load(), none));
        QVERIFY(!readAll(path()).contains("Schedule"));

        ScheduleOptions chosen;
        chosen.years = 25;
        chosen.frequency = PaymentFrequency::EveryTwoWeeksAccelerated;
        chosen.compounding = Compounding::SemiAnnually;
        chosen.firstPayment = std::chrono::year(2027) / 1 / 15;
        chosen.yearly = true;
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, ScheduleOptionEntries(file.load(), chosen));
        QVERIFY2(readAll(path()).endsWith("[Schedule]\nYears=25\nFrequency=biweekly-accelerated\n"
                                          "Compounding=semi-annual\nFirstPayment=2027-01-15\nView=yearly\n"),
                 readAll(path()));
        QCOMPARE(LoadScheduleOptions(file.load()), chosen);

        // Only the view changed back: the rest keeps its lines.
        ScheduleOptions monthlyView = chosen;
        monthlyView.yearly = false;
        const std::vector<ProfileEntry> entries = ScheduleOptionEntries(file.load(), monthlyView);
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(entries[0].key, std::string("View"));
        QCOMPARE(entries[0].value, std::string("monthly"));
    }

    // A section of extras alone, saved with nothing else chosen: the file as it was.
    void extrasAloneStayAsTheyWere()
    {
        const QByteArray section = "[Schedule]\nExtraMonthly=25\nExtraFrom=3\n";
        ProfileFile file = fresh(section + kWorksheetFile);
        const ProfileSnapshot loaded = file.load();
        std::vector<ProfileEntry> entries = ScheduleEntries(loaded, LoadScheduleChoices(loaded));
        const std::vector<ProfileEntry> options = ScheduleOptionEntries(loaded, LoadScheduleOptions(loaded));
        entries.insert(entries.end(), options.begin(), options.end());
        QVERIFY(entries.empty());
        SaveValuesAtExit(file, WorksheetValues{}, kPoint, entries);
        QCOMPARE(readAll(path()), section + kWorksheetFile);
    }

    void oddOptionsTakeTheirDefaults()
    {
        for (const QByteArray& section :
             {QByteArray("[Schedule]\nYears=51\nFrequency=bi-weekly\nCompounding=yearly\nFirstPayment=2027-02-30\n"
                         "View=Yearly!\n"),
              QByteArray("[Schedule]\nYears=0\nFrequency=\nFirstPayment=2027-1-5\n"),
              QByteArray("[Schedule]\nYears=x\nFirstPayment=2027-01-05junk\n")}) {
            ProfileFile file = fresh(section);
            QCOMPARE(LoadScheduleOptions(file.load()), ScheduleOptions{});
            // Nothing chosen: nothing written over what the file holds.
            QVERIFY(ScheduleOptionEntries(file.load(), ScheduleOptions{}).empty());
        }
    }

    // Worksheet and extras go in one replacement: when it cannot be made,
    // neither is written.
    void refusedSaveWritesNothing()
    {
        ProfileFile file(file_.inFolder("no-such-folder/quorvel.ini").toStdString());
        QVERIFY_THROWS_EXCEPTION(ProfileWriteError,
                                 SaveValuesAtExit(file, WorksheetValues{}, kPoint,
                                                  ScheduleEntries(file.load(), {Money(100), 1, Money(0), 0})));
        QVERIFY(!QFile::exists(file_.inFolder("no-such-folder")));
    }
};

QTEST_GUILESS_MAIN(TestScheduleSettings)
#include "tst_schedulesettings.moc"
