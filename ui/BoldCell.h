#pragma once

#include <QFont>
#include <QVariant>

// A report table's Qt::FontRole: bold where the row or cell stands out (a
// total, the lowest cost), the view's own font elsewhere.
inline QVariant boldWhen(bool bold)
{
    if (!bold)
        return {};
    QFont font;
    font.setBold(true);
    return font;
}
