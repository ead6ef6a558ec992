#include "MoneyText.h"
#include "RegionalSettingsReader.h"
#include "WorksheetSettings.h"

#include <QtTest>

namespace {

bool isBidiMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2066 && u <= 0x2069);
}

QString withoutBidiMarks(QString text)
{
    text.removeIf(isBidiMark);
    return text;
}

// Qt's currency text as cur() writes it: no bidirectional marks, "-" for the
// minus sign, ASCII digits grouped in threes (some locales leave four-digit
// amounts ungrouped; cur() groups every amount alike), a plain blank between
// symbol, sign and number. Everything else (which symbol, where it and the
// sign stand, brackets, the two separators) is Qt's own.
QString asCurWrites(const QString& qtText, const QLocale& locale)
{
    const QList<uint> text = withoutBidiMarks(qtText).toUcs4();
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (QChar::isDigit(text[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto part = [&text](qsizetype from, qsizetype to) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()) + from, to - from);
    };
    if (first < 0)
        return part(0, text.size());

    // The number: ASCII digits, regrouped in threes.
    QString integer, fraction;
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        if (QChar::isDigit(text[i]))
            (afterPoint ? fraction : integer).append(QChar(u'0' + QChar::digitValue(text[i])));
        else if (part(i, i + 1) == locale.decimalPoint())
            afterPoint = true;
    }
    QString number;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            number += locale.groupSeparator();
        number += integer[i];
    }
    number += locale.decimalPoint() + fraction;

    // Around it: the symbol as it is, blanks and the minus sign as cur() writes them.
    QString symbol = locale.currencySymbol();
    if (symbol.isEmpty())
        symbol = locale.currencySymbol(QLocale::CurrencyIsoCode);
    auto around = [&symbol](QString s) {
        const qsizetype at = symbol.isEmpty() ? -1 : s.indexOf(symbol);
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (at >= 0 && i >= at && i < at + symbol.size())
                continue;
            if (s[i].isSpace())
                s[i] = u' ';
            else if (s[i] == QChar(0x2212))
                s[i] = u'-';
        }
        return s;
    };
    return around(part(0, first)) + number + around(part(last + 1, text.size()));
}

// "sr_Latn_RS": the name with the script, which tells apart locales of the
// same language and territory.
QString nameOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return "C";
    return QLocale::languageToCode(locale.language()) + '_' + QLocale::scriptToCode(locale.script()) + '_'
           + QLocale::territoryToCode(locale.territory());
}

// Locales whose currency layout none of the Windows patterns can express, or
// whose number text cur() does not write; each with the reason.
struct KnownDifference {
    const char* locale;
    const char* reason;
};
const KnownDifference kKnownDifferences[] = {
    {"luy_Latn_KE", "\"Ksh- 1,234.50\": a sign between symbol and blank has no pattern"},
};

} // namespace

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
        QTest::newRow("sv_SE no-break space")
            << "sv_SE" << "kr" << 3 << 8 << "\u00a0" << "," << "-1\u00a0234,50 kr";
        QTest::newRow("pl_PL no-break space")
            << "pl_PL" << "zł" << 3 << 15 << "\u00a0" << "," << "(1\u00a0234,50 zł)";
        QTest::newRow("it_CH no symbol: the ISO code")
            << "it_CH" << "CHF" << 3 << 8 << "’" << "." << "-1’234.50 CHF";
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

    // Every locale Qt knows: the money text built from the settings read is
    // Qt's own currency text. A locale that differs and is not a known
    // difference fails, and so does a known difference that no longer differs.
    void everyLocale()
    {
        QMap<QString, const char*> known;
        for (const KnownDifference& k : kKnownDifferences)
            known.insert(k.locale, k.reason);

        QStringList unexpected, mended;
        int count = 0;
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            ++count;
            const RegionalSettings r = readRegionalSettings(locale);
            QStringList differences;
            for (const double amount : {1234.5, -1234.5}) {
                const QString expected = asCurWrites(locale.toCurrencyString(amount, QString(), 2), locale);
                const QString actual = withoutBidiMarks(QString::fromStdString(cur(amount, r)));
                if (actual != expected)
                    differences << QStringLiteral("\"%1\" where Qt writes \"%2\"").arg(actual, expected);
            }
            const QString name = nameOf(locale);
            if (!differences.isEmpty() && !known.contains(name))
                unexpected << name + ": " + differences.join(", ");
            if (differences.isEmpty() && known.contains(name))
                mended << name;
        }
        QVERIFY(count > 500);
        for (const QString& line : std::as_const(unexpected))
            qWarning().noquote() << line;
        QVERIFY2(unexpected.isEmpty(), qPrintable(QString::number(unexpected.size()) + " locales differ"));
        QVERIFY2(mended.isEmpty(), qPrintable("known differences that no longer differ: " + mended.join(", ")));
    }

    // Every locale: a worksheet saved under its settings reads back the same,
    // whatever its decimal separator (Arabic "٫", Persian "٫", ...).
    void settingsFileInEveryLocale()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ProfileFile file(dir.filePath("quorvel.ini").toStdString());
        // Values of at most 15 significant digits, so that the file keeps them
        // exactly; fractions, a negative, both scientific forms.
        WorksheetValues saved;
        saved.SalesPrice = 123456.78;
        saved.DownPayment = -0.5;
        saved.ActualLoan = 123457.28;
        saved.InterestRate = 6.125;
        saved.Term = 15;
        saved.AnnualTaxes = 1.5e-5;
        saved.AnnualInsurance = 2.5e15;
        saved.MonthlyPI = 479.640420122206;
        saved.MonthlyPITI = 562.973753455539;
        saved.Run = true;

        QStringList failed;
        for (const QLocale& locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            const RegionalSettings r = readRegionalSettings(locale);
            SaveValuesAtExit(file, saved, r);
            const WorksheetValues back = LoadSettings(file.load(), r);
            if (!(back == saved)) {
                QFile text(dir.filePath("quorvel.ini"));
                text.open(QIODevice::ReadOnly);
                failed << nameOf(locale) + " (decimal \"" + locale.decimalPoint() + "\"): "
                              + QString::fromUtf8(text.readAll()).simplified();
            }
        }
        for (const QString& line : std::as_const(failed))
            qWarning().noquote() << line;
        QVERIFY2(failed.isEmpty(), qPrintable(QString::number(failed.size()) + " locales lose values"));
    }
};

QTEST_GUILESS_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"
