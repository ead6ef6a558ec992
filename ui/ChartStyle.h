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
} // namespace chart_style
