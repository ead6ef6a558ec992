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

    // An amount with one separator and exactly three digits after it, where
    // that separator groups thousands, is grouped, never another locale's
    // decimal: no amount is written with three decimals. It does not read, so
    // it takes its default and is named. A rate carries three decimals and
    // reads under every locale, and so does an amount with two.
    void groupedAmountIsNoDecimalInAnyLocale()
    {
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QStringList wrong;
        QStringList grouped;
        for (const QLocale& locale : locales) {
            const RegionalSettings regional = readRegionalSettings(locale);
            for (const std::string separator : {".", ",", "\u066b"}) {
                if (separator == regional.decimalSeparator)
                    continue;
                const bool groups = separator == regional.thousandsSeparator;
                if (groups)
                    grouped << locale.name();
                QFile f(path());
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(("[LastValues]\nSalesPrice=350" + separator + "000\nInterestRate=6" + separator
                         + "875\nDownPayment=350" + separator + "50\n").c_str());
                f.close();
                std::vector<std::string> unconverted;
                const WorksheetValues v = LoadSettings(ProfileFile(path().toStdString()).load(), regional,
                                                       [](const std::exception&) { throw; }, &unconverted);
                const double price = groups ? WorksheetValues{}.SalesPrice : 350.0;
                const std::vector<std::string> named = groups ? std::vector<std::string>{"SalesPrice"}
                                                              : std::vector<std::string>{};
                if (v.SalesPrice != price || v.InterestRate != 6.875 || v.DownPayment != 350.5 || unconverted != named)
                    wrong << QStringLiteral("%1 \"%2\": price %3, rate %4, down %5, %6 named")
                                 .arg(locale.name(), QString::fromStdString(separator))
                                 .arg(v.SalesPrice, 0, 'f', 3)
                                 .arg(v.InterestRate, 0, 'f', 3)
                                 .arg(v.DownPayment, 0, 'f', 3)
                                 .arg(unconverted.size());
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QString::number(wrong.size()) + " wrong: " + wrong.mid(0, 8).join("; ")));
        QVERIFY(grouped.contains("en_US") && grouped.contains("de_DE"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsLocales)
#include "tst_settingslocales.moc"
