// One money text, read the same wherever it is drawn: in a left-to-right or a
// right-to-left paragraph, alone in a table cell or inside a sentence, the
// currency symbol keeps the side the regional settings give it.
#include "MoneyText.h"
#include "RegionalSettingsReader.h"
#include "schedule/ScheduleDocument.h"

#include <QTextLayout>
#include <QtTest>

namespace {

// Where the symbol's first character and the amount's first digit are drawn
// when `text` (holding `money` at `at`) is laid out in a paragraph of `direction`.
struct Sides {
    qreal symbol;
    qreal digit;
};

Sides sidesOf(const QString& text, qsizetype at, const QString& money, const QString& symbol,
              Qt::LayoutDirection direction)
{
    QTextLayout layout(text, QFont());
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    const qsizetype symbolAt = at + money.indexOf(symbol);
    qsizetype digitAt = at;
    while (!text[digitAt].isDigit())
        ++digitAt;
    // The centre of each character, whichever way its run goes.
    auto centre = [&](qsizetype i) { return (line.cursorToX(int(i)) + line.cursorToX(int(i + 1))) / 2; };
    return {centre(symbolAt), centre(digitAt)};
}

} // namespace

class TestMoneyLayout : public QObject {
    Q_OBJECT
private slots:
    void symbolKeepsItsSide_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"en_US", "de_DE", "ja_JP", "ar_EG", "ar_SA", "fa_IR", "he_IL", "ur_PK"})
            QTest::newRow(name) << QString(name);
    }

    void symbolKeepsItsSide()
    {
        QFETCH(QString, locale);
        const RegionalSettings regional = readRegionalSettings(QLocale(locale));
        const QString symbol = QString::fromStdString(regional.currencySymbol).remove(QChar(0x200F));
        // Which side the locale itself writes the symbol on, read from its own
        // currency text in logical order.
        const QString own = QLocale(locale).toCurrencyString(1576.63);
        const bool symbolAfter = own.indexOf(symbol) > own.indexOf(QRegularExpression("\\d"));

        for (const Cents cents : {Cents(157663), Cents(-157663), Cents(0)}) {
            const QString money = QString::fromStdString(curCents(cents, regional));
            // A text that holds right-to-left characters may meet a paragraph of
            // either direction; a left-to-right one only the program's own.
            const bool rightToLeft = money.isRightToLeft() || QString(money).remove(QChar(0x2066)).isRightToLeft()
                                     || symbol.isRightToLeft();
            QStringList contexts{
                money,                                                   // a table cell
                "Totals: payments " + money + ", principal",             // an English sentence
                "Totals: payments \u2068" + money + "\u2069, principal", // isolated in it
            };
            QList<Qt::LayoutDirection> directions{Qt::LeftToRight, Qt::LayoutDirectionAuto};
            if (rightToLeft) {
                contexts << QString::fromUtf8("المجموع ") + money + QString::fromUtf8(" شهريا"); // a right-to-left one
                directions << Qt::RightToLeft;
            }
            for (const QString& text : contexts) {
                const qsizetype at = text.indexOf(money);
                for (const Qt::LayoutDirection direction : directions) {
                    const Sides s = sidesOf(text, at, money, symbol, direction);
                    QVERIFY2((s.symbol > s.digit) == symbolAfter,
                             qPrintable(QStringLiteral("%1 in \"%2\", %3 paragraph: symbol at %4, digit at %5")
                                            .arg(money, text).arg(int(direction)).arg(s.symbol).arg(s.digit)));
                }
            }
        }
    }

    // Every amount in a sentence is money: the exact payment the main page
    // multiplies is quoted in the currency format, not as a bare number.
    void reconciliationQuotesTheExactPaymentAsMoney_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"en_US", "de_DE", "ar_EG"})
            QTest::newRow(name) << QString(name);
    }

    void reconciliationQuotesTheExactPaymentAsMoney()
    {
        QFETCH(QString, locale);
        WorksheetValues values;
        values.MonthlyPI = 479.6404201222019; // 80,000 at 6 % for 30 years, in exact decimal arithmetic
        ScheduleDocument document;
        document.setWorksheet(values, readRegionalSettings(QLocale(locale)));
        const QString sentence = document.reconciliation();
        // The locale's own currency text with six decimals, in the program's digits.
        const QLocale own(locale);
        QString exact = QLocale(QLocale::C).toString(479.640420, 'f', 6);
        exact.replace(u'.', own.decimalPoint());
        const QString expected = own.toCurrencyString(1.0).replace(
            QRegularExpression("\\d(.*\\d)?", QRegularExpression::UseUnicodePropertiesOption), exact);
        QString plain = sentence;
        plain.remove(QRegularExpression("[\\x{200e}\\x{200f}\\x{061c}\\x{2066}-\\x{2069}]"));
        QString want = expected;
        want.remove(QRegularExpression("[\\x{200e}\\x{200f}\\x{061c}\\x{2066}-\\x{2069}]")).replace(QChar(0xa0), u' ');
        QVERIFY2(plain.contains(want), qPrintable(sentence + " / " + want));
        QVERIFY2(!sentence.contains(", 479"), qPrintable(sentence));
    }
};

QTEST_MAIN(TestMoneyLayout)
#include "tst_moneylayout.moc"
