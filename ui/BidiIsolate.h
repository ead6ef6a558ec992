#pragma once

#include <QChar>
#include <QString>

// Text set inside a sentence of another direction (an amount, a name, a date)
// between Unicode's first-strong isolates, so that neither reorders the other.
inline QString isolated(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}
