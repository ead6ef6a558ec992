#pragma once

#include <QChar>
#include <QString>

// Text set inside a sentence of another direction (an amount, a name, a date)
// between Unicode's first-strong isolates, so that neither reorders the other.
inline QString isolated(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

// What a screen reader reads of such a text: the isolates are for drawing
// only, and some readers speak them.
inline QString withoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}
