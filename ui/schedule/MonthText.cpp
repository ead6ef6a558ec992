#include "MonthText.h"

#include <QDate>

using namespace std::chrono;

namespace {

// The pieces of a date format: a run of one pattern letter, or literal text
// (quoted parts kept with their quotes).
QStringList formatPieces(const QString& format)
{
    QStringList pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype j = i + 1;
        if (QStringLiteral("dMyhHmsapAPtz").contains(c)) {
            while (j < format.size() && format.at(j) == c)
                ++j;
        } else {
            bool quoted = c == u'\'';
            while (j < format.size()) {
                const QChar n = format.at(j);
                if (!quoted && n != u'\'' && QStringLiteral("dMyhHmsapAPtz").contains(n))
                    break;
                if (n == u'\'')
                    quoted = !quoted;
                ++j;
            }
        }
        pieces << format.mid(i, j - i);
        i = j;
    }
    return pieces;
}

bool isPattern(const QString& piece, QChar letter)
{
    return piece.startsWith(letter);
}

bool isLiteral(const QString& piece)
{
    return !QStringLiteral("dMyhHmsapAPtz").contains(piece.at(0));
}

} // namespace

year_month paymentMonth(year_month first, int month)
{
    return first + months(month - 1);
}

QString latinDigits(QString text)
{
    // By code point: some scripts' digits (Chakma's, say) lie beyond 16 bits.
    QList<uint> points = text.toUcs4();
    for (uint& c : points)
        if (QChar::isDigit(c) && QChar::digitValue(c) >= 0)
            c = u'0' + uint(QChar::digitValue(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

QString yearMonthFormat(const QLocale& locale)
{
    // The weekday goes with the literal text after it ("dddd, "); then the day
    // with the text after it ("d. ", "d日"), or before it when it ends the format.
    QStringList pieces = formatPieces(locale.dateFormat(QLocale::LongFormat));
    const auto literal = [&](qsizetype i) { return i >= 0 && i < pieces.size() && isLiteral(pieces[i]); };
    for (const bool weekday : {true, false}) {
        for (qsizetype i = 0; i < pieces.size();) {
            if (!isPattern(pieces[i], u'd') || (pieces[i].size() >= 3) != weekday) {
                ++i;
                continue;
            }
            if (literal(i + 1))
                pieces.remove(i, 2);
            else if (!weekday && literal(i - 1) && i + 1 == pieces.size())
                pieces.remove(--i, 2);
            else
                pieces.remove(i);
        }
    }
    QString format = pieces.join(QString()).trimmed();
    while (!format.isEmpty() && (format.back() == u',' || format.back() == u'\u060c'))
        format = format.chopped(1).trimmed();
    if (!format.contains(u'M') || !format.contains(u'y'))
        return QStringLiteral("MMMM yyyy");
    return format;
}

QString monthText(year_month month, const QLocale& locale)
{
    QString format = yearMonthFormat(locale);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return latinDigits(locale.toString(QDate(int(month.year()), int(unsigned(month.month())), 1), format));
}

QString dayFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

QString dayText(year_month_day day, const QLocale& locale)
{
    // The locale's direction marks (Arabic short dates carry U+200F after the
    // day and month) would reorder digits that are ours, 0-9, in a
    // left-to-right cell: without them the date reads in its own order.
    QString text = latinDigits(locale.toString(
        QDate(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day()))), dayFormat(locale)));
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}
