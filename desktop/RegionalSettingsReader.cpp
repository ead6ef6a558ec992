#include "RegionalSettingsReader.h"

#include "MoneyText.h"

namespace {

// Reduces a formatted amount to its layout: "$" symbol, "*" number, " " any
// blank, "-" sign, brackets; bidirectional marks and the like are dropped.
std::string layoutOf(const QString& text, const QString& symbol, const QLocale& locale)
{
    std::string layout;
    auto add = [&layout](char c) {
        if ((c == '*' || c == ' ') && !layout.empty() && layout.back() == c)
            return;
        layout.push_back(c);
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (!symbol.isEmpty() && text.mid(i).startsWith(symbol)) {
            add('$');
            i += symbol.size();
            continue;
        }
        if (c.isDigit() || c == locale.decimalPoint() || c == locale.groupSeparator())
            add('*');
        else if (c == u'-' || c == QChar(0x2212) || QString(c) == locale.negativeSign())
            add('-');
        else if (c == u'(' || c == u')')
            add(c.toLatin1());
        else if (c.isSpace())
            add(' ');
        ++i;
    }
    return layout;
}

template <typename Layout>
int formatNumber(const std::string& layout, int count, Layout layoutOfFormat)
{
    for (int format = 0; format < count; ++format) {
        if (layoutOfFormat(format) == layout)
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
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    r.currencySymbol = symbol.toStdString();
    r.decimalSeparator = oneCharacter(locale.decimalPoint(), ".");
    r.thousandsSeparator = oneCharacter(locale.groupSeparator(), ",");

    const int positive = formatNumber(layoutOf(locale.toCurrencyString(1.0, symbol), symbol, locale),
                                      kPositiveCurrencyFormats, positiveCurrencyLayout);
    r.positiveCurrencyFormat = positive < 0 ? 0 : positive;

    const int negative = formatNumber(layoutOf(locale.toCurrencyString(-1.0, symbol), symbol, locale),
                                      kNegativeCurrencyFormats, negativeCurrencyLayout);
    // A layout with no Windows number: the positive one with a leading sign.
    constexpr int kSignedPositive[] = {1, 5, 9, 8};
    r.negativeCurrencyFormat = negative < 0 ? kSignedPositive[r.positiveCurrencyFormat] : negative;
    return r;
}
