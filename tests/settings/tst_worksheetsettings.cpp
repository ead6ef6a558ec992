#include "HeadlessWorksheetView.h"
#include "MathError.h"
#include "SettingsLocation.h"
#include "WorksheetSettings.h"
#include "FixedToString.h"

#include <QtTest>

namespace {

const RegionalSettings kPoint; // "." decimal, as in the United States

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a window shows of `values` with one field typed over, recalculated.
WorksheetValues typedInto(WorksheetValues values, NumericFieldId field, double typed)
{
    using F = NumericFieldId;
    HeadlessWorksheetView view;
    for (const auto& [id, value] : {std::pair{F::edtSalesPrice, values.SalesPrice}, {F::edtDownPayment, values.DownPayment},
                                   {F::edtInterestRate, values.InterestRate}, {F::edtAnnualTaxes, values.AnnualTaxes},
                                   {F::edtAnnualInsurance, values.AnnualInsurance}})
        view.setValue(id, id == field ? typed : value);
    Calculate(view, values, kPoint);
    return values;
}

// What a window shows after loading the file: its values, recalculated.
WorksheetValues shownAfterLoading(ProfileFile& file)
{
    const WorksheetValues loaded = LoadSettings(file.load(), kPoint);
    return typedInto(loaded, NumericFieldId::edtSalesPrice, loaded.SalesPrice);
}

// The worksheet a window shows after loading this one (its loan 280,000 at 6 %).
WorksheetValues openedWorksheet()
{
    WorksheetValues v;
    v.SalesPrice = 350000;
    v.DownPayment = 70000;
    v.Run = true;
    return typedInto(v, NumericFieldId::edtSalesPrice, 350000);
}

} // namespace

class TestWorksheetSettings : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath("quorvel.ini"); }

    ProfileFile fixture(const char* name)
    {
        QFile::remove(path());
        if (*name)
            QFile::copy(QStringLiteral(FIXTURES "/") + name, path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        return ProfileFile(path().toStdString());
    }

private slots:
    void noFileGivesTheDefaultWorksheet()
    {
        const WorksheetValues v = LoadSettings(fixture("").load(), kPoint);
        QCOMPARE(v, WorksheetValues{});
        QCOMPARE(v.SalesPrice, 100000.0);
        QCOMPARE(v.Term, 30);
        QVERIFY(!v.Run);
    }

    // Another user's regional settings wrote a decimal comma: it reads as written.
    void decimalCommaReadsUnderEitherSeparator()
    {
        const WorksheetValues v = LoadSettings(fixture("decimal-comma.ini").load(), kPoint);
        QCOMPARE(v.InterestRate, 6.5);
        QCOMPARE(v.MonthlyPI, 1491.08);
        QCOMPARE(v.SalesPrice, 250000.0);
        QCOMPARE(v.Term, 20);
        QCOMPARE(v.AnnualTaxes, 1200.0);
        QVERIFY(v.Run);
        const RegionalSettings comma{.thousandsSeparator = ".", .decimalSeparator = ","};
        const WorksheetValues c = LoadSettings(fixture("decimal-comma.ini").load(), comma);
        QCOMPARE(c.InterestRate, 6.5);
        QCOMPARE(c.MonthlyPI, 1491.08);
    }

    void hexadecimalAndGrouping()
    {
        const WorksheetValues v = LoadSettings(fixture("hex-and-grouping.ini").load(), kPoint);
        QCOMPARE(v.Term, 20);               // "$14"
        QCOMPARE(v.SalesPrice, 100000.0);   // "1,000": grouped thousands do not read
        QVERIFY(v.Run);                     // "0x1"
    }

    // Only a separator some regional settings use for decimals is tried, and
    // only one in a value; what reads under none takes its default and is named.
    void unreadableUnderEverySeparator_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("named");
        QTest::newRow("Arabic decimal separator") << QByteArray("6\u066b875") << 6.875 << false;
        QTest::newRow("Arabic thousands separator") << QByteArray("6\u066c875") << 6.0 << true;
        QTest::newRow("apostrophe") << QByteArray("6'875") << 6.0 << true;
        QTest::newRow("no-break space") << QByteArray("6\u00a0875") << 6.0 << true;
        QTest::newRow("two separators") << QByteArray("1.234,5") << 6.0 << true;
        QTest::newRow("two commas") << QByteArray("6,5,0") << 6.0 << true;
        QTest::newRow("comma with exponent") << QByteArray("6,875E0") << 6.875 << false;
    }

    void unreadableUnderEverySeparator()
    {
        QFETCH(QByteArray, stored);
        QFETCH(double, rate);
        QFETCH(bool, named);
        QFile::remove(path());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[LastValues]\nInterestRate=" + stored + "\n");
        f.close();
        std::vector<std::string> unconverted;
        const WorksheetValues v = LoadSettings(ProfileFile(path().toStdString()).load(), kPoint,
                                               [](const std::exception&) { throw; }, &unconverted);
        QCOMPARE(v.InterestRate, rate);
        QCOMPARE(unconverted.size(), named ? 1u : 0u);
    }

    void oddTermIsKeptAndYesIsFalse()
    {
        const WorksheetValues v = LoadSettings(fixture("odd-term.ini").load(), kPoint);
        QCOMPARE(v.Term, 25); // the window shows it as 30 years
        QVERIFY(!v.Run);      // "yes" is no number
    }

    void mixedCaseBlanksCrlfAndBom()
    {
        const WorksheetValues v = LoadSettings(fixture("mixed-case-crlf-bom.ini").load(), kPoint);
        QCOMPARE(v.SalesPrice, 320000.0);
        QCOMPARE(v.Term, 15);
        QCOMPARE(v.AnnualTaxes, 500.0); // in a second [LastValues]: not read
        QVERIFY(v.Run);
    }

    void valueBeyondDoubleRaises()
    {
        QVERIFY_THROWS_EXCEPTION(MathError, LoadSettings(fixture("out-of-range.ini").load(), kPoint));
    }

    void reportedValueTakesItsDefault()
    {
        QStringList reported;
        const WorksheetValues v = LoadSettings(fixture("out-of-range.ini").load(), kPoint,
                                               [&](const std::exception& e) { reported << e.what(); });
        QCOMPARE(reported, QStringList{"Floating point overflow"});
        QCOMPARE(v.SalesPrice, 100000.0);  // 1e400: reported, default
        QCOMPARE(v.DownPayment, 0.0);      // 1e-400 underflows to 0
        QCOMPARE(v.InterestRate, 7.25);    // kept
        QCOMPARE(v.AnnualTaxes, 500.0);    // 1e5000 does not convert
    }

    void saveWritesEveryKeyWithItsSpelling()
    {
        ProfileFile file = fixture("");
        WorksheetValues v;
        v.MonthlyPI = 479.64042012220557;
        v.MonthlyPITI = 562.97375345553891;
        v.Run = true;
        SaveValuesAtExit(file, v, kPoint);
        QCOMPARE(readAll(path()), QByteArray("[LastValues]\n"
                                             "SalesPrice=100000\n"
                                             "Downpayment=20000\n"
                                             "ActualLoan=80000\n"
                                             "InterestRate=6\n"
                                             "term=30\n"
                                             "AnnualTaxes=500\n"
                                             "AnnualInsurance=500\n"
                                             "MonthlyPI=479.640420122206\n"
                                             "MonthlyPITI=562.973753455539\n"
                                             "[GeneralValues]\n"
                                             "Run=1\n"));
        const WorksheetValues back = LoadSettings(file.load(), kPoint);
        QCOMPARE(back.MonthlyPI, 479.640420122206); // 15 digits: not bit for bit
        QCOMPARE(back.Term, 30);
        QVERIFY(back.Run);
    }

    // Two windows opened on one file each change an input and close: the file
    // then holds the inputs merged key by key, and the loan, P&I and PITI of
    // those merged inputs (figures from the payment formula worked out in
    // decimal), whatever each window showed.
    void mergedSaveWritesTheFiguresOfTheMergedInputs_data()
    {
        QTest::addColumn<int>("fieldA");
        QTest::addColumn<double>("typedA");
        QTest::addColumn<int>("fieldB");
        QTest::addColumn<double>("typedB");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("monthlyPI");
        QTest::addColumn<double>("monthlyPITI");
        const int price = int(NumericFieldId::edtSalesPrice);
        const int rate = int(NumericFieldId::edtInterestRate);
        const int taxes = int(NumericFieldId::edtAnnualTaxes);
        QTest::newRow("price, then rate") << price << 400000.0 << rate << 7.0 << true << 7.0
                                          << 2195.4982340913043847 << 2278.8315674246377180;
        QTest::newRow("rate, then price") << price << 400000.0 << rate << 7.0 << false << 7.0
                                          << 2195.4982340913043847 << 2278.8315674246377180;
        QTest::newRow("price, then taxes") << price << 400000.0 << taxes << 1200.0 << true << 6.0
                                           << 1978.5167330040829022 << 2120.1833996707495688;
        // B typed its price over with the same price: nothing of B's changed.
        QTest::newRow("price, then nothing") << price << 400000.0 << price << 350000.0 << true << 6.0
                                             << 1978.5167330040829022 << 2061.8500663374162355;
    }

    void mergedSaveWritesTheFiguresOfTheMergedInputs()
    {
        QFETCH(int, fieldA);
        QFETCH(double, typedA);
        QFETCH(int, fieldB);
        QFETCH(double, typedB);
        QFETCH(bool, aFirst);
        QFETCH(double, rate);
        QFETCH(double, monthlyPI);
        QFETCH(double, monthlyPITI);
        const WorksheetValues opened = openedWorksheet();
        ProfileFile setUp = fixture("");
        SaveValuesAtExit(setUp, opened, kPoint);
        ProfileFile a(path().toStdString());
        ProfileFile b(path().toStdString());
        const WorksheetValues shownA = shownAfterLoading(a);
        const WorksheetValues shownB = shownAfterLoading(b);
        const WorksheetValues valuesA = typedInto(shownA, NumericFieldId(fieldA), typedA);
        const WorksheetValues valuesB = typedInto(shownB, NumericFieldId(fieldB), typedB);
        const auto saveA = [&] { SaveValuesAtExit(a, valuesA, kPoint, {}, shownA, {}); };
        const auto saveB = [&] { SaveValuesAtExit(b, valuesB, kPoint, {}, shownB, {}); };
        if (aFirst) {
            saveA();
            saveB();
        } else {
            saveB();
            saveA();
        }
        const WorksheetValues saved = LoadSettings(ProfileFile(path().toStdString()).load(), kPoint);
        QCOMPARE(saved.SalesPrice, 400000.0);
        QCOMPARE(saved.DownPayment, 70000.0);
        QCOMPARE(saved.InterestRate, rate);
        QCOMPARE(saved.ActualLoan, 330000.0);
        // Written with 15 significant digits.
        QVERIFY2(qAbs(saved.MonthlyPI - monthlyPI) < 1e-9, qPrintable(QString::number(saved.MonthlyPI, 'g', 17)));
        QVERIFY2(qAbs(saved.MonthlyPITI - monthlyPITI) < 1e-9, qPrintable(QString::number(saved.MonthlyPITI, 'g', 17)));
    }

    // A window alone on its file saves the very bytes a plain save writes.
    void lonelySaveIsThePlainSave()
    {
        const WorksheetValues opened = openedWorksheet();
        const WorksheetValues typed = typedInto(opened, NumericFieldId::edtInterestRate, 7.125);
        ProfileFile plain = fixture("foreign-sections.ini");
        SaveValuesAtExit(plain, opened, kPoint);
        SaveValuesAtExit(plain, typed, kPoint);
        const QByteArray expected = readAll(path());
        ProfileFile merged = fixture("foreign-sections.ini");
        SaveValuesAtExit(merged, opened, kPoint);
        const WorksheetValues shown = shownAfterLoading(merged);
        SaveValuesAtExit(merged, typed, kPoint, {}, shown, {});
        QCOMPARE(readAll(path()), expected);
    }

    void saveKeepsForeignSectionsAndComments()
    {
        ProfileFile file = fixture("foreign-sections.ini");
        WorksheetValues v;
        v.SalesPrice = 250000;
        v.InterestRate = 7.5;
        SaveValuesAtExit(file, v, kPoint);
        const QByteArray after = readAll(path());
        QVERIFY(after.startsWith("; shared by every user of this machine\n[Window]\nLeft=10\n\n[LastValues]\n"
                                 "SalesPrice=250000\nNote=keep me\n; tuned by hand\nAnnualTaxes=500\n"));
        QVERIFY(after.contains("\n\n[Other]\nx = 1\n[GeneralValues]\nRun=0\n"));
        QCOMPARE(LoadSettings(file.load(), kPoint).InterestRate, 7.5);
    }

    void refusedSaveNamesThePath()
    {
        const std::string target = dir_.filePath("no-such-folder/quorvel.ini").toStdString();
        ProfileFile file(target);
        try {
            SaveValuesAtExit(file, WorksheetValues{}, kPoint);
            QFAIL("no error");
        } catch (const ProfileWriteError& e) {
            QCOMPARE(QString(e.what()), "Unable to write to " + QString::fromStdString(target));
        }
    }

    // A build tree (its CMakeCache.txt beside the program) keeps its own worksheet.
    void buildTreeKeepsItsOwnWorksheet()
    {
        QTemporaryDir tree;
        QCOMPARE(buildTreeAppData(tree.path().toStdString()), std::string());
        QFile cache(tree.filePath("CMakeCache.txt"));
        QVERIFY(cache.open(QIODevice::WriteOnly));
        cache.close();
        QCOMPARE(buildTreeAppData(tree.path().toStdString()), tree.filePath("appdata").toStdString());
        QCOMPARE(buildTreeAppData(""), std::string());
    }

    void locationFollowsTheEnvironment()
    {
        qputenv("QUORVEL_COMMON_APPDATA", "/tmp/elsewhere");
        QCOMPARE(settingsFilePath(), std::string("/tmp/elsewhere/Ostrival Software/Quorvel/quorvel.ini"));
        qputenv("QUORVEL_COMMON_APPDATA", "");
        QCOMPARE(settingsFilePath(), std::string(DEFAULT_COMMON_APPDATA "/Ostrival Software/Quorvel/quorvel.ini"));
        qunsetenv("QUORVEL_COMMON_APPDATA");
        QCOMPARE(settingsFolder(), std::string(DEFAULT_COMMON_APPDATA "/Ostrival Software/Quorvel/"));
    }
};

QTEST_GUILESS_MAIN(TestWorksheetSettings)
#include "tst_worksheetsettings.moc"
