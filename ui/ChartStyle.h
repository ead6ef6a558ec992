#pragma once

#include <QFont>

// What the program's charts share: their lettering and the room they keep for
// the legend above the plot, the labels below it and a margin at the right.
namespace chart_style {
inline constexpr qreal kLegendHeight = 22;
inline constexpr qreal kBottomLabels = 18;
inline constexpr qreal kRight = 12;

inline QFont font()
{
    QFont f;
    f.setPixelSize(11);
    return f;
}

// A round step (1, 2 or 5 times a power of ten) that divides `range` into at most `parts` ticks.
inline qint64 niceStep(qint64 range, int parts)
{
    qint64 step = 1;
    while (step * 10 * parts <= range)
        step *= 10;
    for (const int f : {1, 2, 5, 10})
        if (step * f * parts >= range)
            return step * f;
    return step * 10;
}
} // namespace chart_style
