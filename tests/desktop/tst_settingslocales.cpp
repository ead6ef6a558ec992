// The settings file is shared by every user of the machine, each with regional
// settings of their own: what one saves, the next must read back unchanged,
// whichever decimal separator the saving session wrote.
#include "RegionalSettingsReader.h"
#include "WorksheetSettings.h"

#include <QtTest>

namespace {

const QStringList kLocales{"en_US", "de_DE", "ar_EG", "ja_JP"};

WorksheetValues sample()
{
    WorksheetValues v;
    v.SalesPrice = 281234.56;
    v.DownPayment = 1234.56;
    v.InterestRate = 6.875;
    v.AnnualTaxes = 1234.56;
    return v;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSettingsLocales : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath("quorvel.ini"); }

    static void checkSample(const WorksheetValues& v, const QString& where)
    {
        const WorksheetValues want = sample();
        QVERIFY2(v.InterestRate == want.InterestRate, qPrintable(where + ": rate " + QString::number(v.InterestRate)));
        QVERIFY2(v.DownPayment == want.DownPayment, qPrintable(where + ": down " + QString::number(v.DownPayment)));
        QVERIFY2(v.SalesPrice == want.SalesPrice, qPrintable(where + ": price " + QString::number(v.SalesPrice)));
        QVERIFY2(v.AnnualTaxes == want.AnnualTaxes, qPrintable(where + ": taxes " + QString::number(v.AnnualTaxes)));
    }

private slots:
    // Saved under one locale, read under each of the others.
    void everyPairReadsBack_data()
    {
        QTest::addColumn<QString>("saver");
        QTest::addColumn<QString>("reader");
        for (const QString& saver : kLocales)
            for (const QString& reader : kLocales)
                QTest::addRow("%s then %s", qPrintable(saver), qPrintable(reader)) << saver << reader;
    }

    void everyPairReadsBack()
    {
        QFETCH(QString, saver);
        QFETCH(QString, reader);
        QFile::remove(path());
        ProfileFile file(path().toStdString());
        SaveValuesAtExit(file, sample(), readRegionalSettings(QLocale(saver)));

        // Written as the saving session's settings say.
        const QString rate = "InterestRate=6" + QLocale(saver).decimalPoint() + "875\n";
        QVERIFY2(QString::fromUtf8(readAll(path())).contains(rate), qPrintable(QString::fromUtf8(readAll(path()))));

        std::vector<std::string> unconverted;
        const WorksheetValues v = LoadSettings(file.load(), readRegionalSettings(QLocale(reader)),
                                               [](const std::exception&) { throw; }, &unconverted);
        checkSample(v, saver + " then " + reader);
        QVERIFY(unconverted.empty());
    }

    // Each session loads what the one before saved, and saves it again.
    void roundTripThroughFourLocales()
    {
        QFile::remove(path());
        ProfileFile file(path().toStdString());
        SaveValuesAtExit(file, sample(), readRegionalSettings(QLocale("en_US")));
        for (const QString& name : kLocales.mid(1) + kLocales.mid(0, 1)) {
            const RegionalSettings regional = readRegionalSettings(QLocale(name));
            const WorksheetValues v = LoadSettings(file.load(), regional);
            checkSample(v, name);
            SaveValuesAtExit(file, v, regional);
        }
        QVERIFY(readAll(path()).contains("InterestRate=6.875\n"));
        QVERIFY(readAll(path()).contains("Downpayment=1234.56\n"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsLocales)
#include "tst_settingslocales.moc"
