#include "RegionalSettingsReader.h"

#include "MoneyText.h"

namespace {

bool isBidiMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2066 && u <= 0x2069);
}

// The length of the digit at i (two for one outside the basic plane, as the
// Adlam or Chakma digits), 0 when there is none.
qsizetype digitAt(const QString& text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::isDigit(QChar::surrogateToUcs4(text[i], text[i + 1])) ? 2 : 0;
    return text[i].isDigit() ? 1 : 0;
}

// Reduces a formatted amount to its layout: "$" symbol, "*" number, " " any
// blank, "-" sign, brackets; bidirectional marks and the like are dropped.
// The number runs from its first digit to its last, so a blank that groups
// digits (a no-break space in many locales) stays inside it, and the same
// character between number and symbol counts as the blank it is.
std::string layoutOf(const QString& text, const QString& symbol, const QLocale& locale)
{
    qsizetype symbolAt = symbol.isEmpty() ? -1 : text.indexOf(symbol);
    qsizetype firstDigit = -1, numberEnd = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (symbolAt >= 0 && i >= symbolAt && i < symbolAt + symbol.size())
            continue;
        if (const qsizetype length = digitAt(text, i)) {
            if (firstDigit < 0)
                firstDigit = i;
            numberEnd = i + length;
        }
    }

    QString minus = locale.negativeSign();
    minus.removeIf(isBidiMark);

    std::string layout;
    auto add = [&layout](char c) {
        if (c == ' ' && !layout.empty() && layout.back() == c)
            return;
        layout.push_back(c);
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (i == symbolAt) {
            add('$');
            i += symbol.size();
            continue;
        }
        if (i == firstDigit) {
            add('*');
            i = numberEnd;
            continue;
        }
        if (c == u'-' || c == QChar(0x2212) || QString(c) == minus)
            add('-');
        else if (c == u'(' || c == u')')
            add(c.toLatin1());
        else if (c.isSpace())
            add(' ');
        ++i;
    }
    return layout;
}

// A pattern's layout as it reads without a symbol: "$ *" becomes " *".
std::string withoutSymbol(std::string_view layout)
{
    std::string out;
    for (const char c : layout) {
        if (c != '$' && !(c == ' ' && !out.empty() && out.back() == ' '))
            out.push_back(c);
    }
    return out;
}

// The first pattern number with this layout, -1 when there is none. A locale
// with no currency at all is matched on the layouts without the symbol.
template <typename Layout>
int formatNumber(const std::string& layout, bool symbol, int count, Layout layoutOfFormat)
{
    for (int format = 0; format < count; ++format) {
        if ((symbol ? std::string(layoutOfFormat(format)) : withoutSymbol(layoutOfFormat(format))) == layout)
            return format;
    }
    return -1;
}

std::string oneCharacter(const QString& text, const char* fallback)
{
    return text.isEmpty() ? std::string() : text.size() == 1 ? text.toStdString() : fallback;
}

} // namespace

RegionalSettings readRegionalSettings(const QLocale& locale)
{
    RegionalSettings r;
    QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    // Where the locale has no symbol of its own, Qt's currency text shows the
    // ISO code, and so do we: an amount of money never goes without currency.
    if (symbol.isEmpty())
        symbol = locale.currencySymbol(QLocale::CurrencyIsoCode);
    r.currencySymbol = symbol.toStdString();
    r.decimalSeparator = oneCharacter(locale.decimalPoint(), ".");
    r.thousandsSeparator = oneCharacter(locale.groupSeparator(), ",");

    const int positive = formatNumber(layoutOf(locale.toCurrencyString(1.0, symbol), symbol, locale),
                                      !symbol.isEmpty(), kPositiveCurrencyFormats, positiveCurrencyLayout);
    r.positiveCurrencyFormat = positive < 0 ? 0 : positive;

    const int negative = formatNumber(layoutOf(locale.toCurrencyString(-1.0, symbol), symbol, locale),
                                      !symbol.isEmpty(), kNegativeCurrencyFormats, negativeCurrencyLayout);
    // A layout with no Windows number: the positive one with a leading sign.
    constexpr int kSignedPositive[] = {1, 5, 9, 8};
    r.negativeCurrencyFormat = negative < 0 ? kSignedPositive[r.positiveCurrencyFormat] : negative;
    return r;
}
