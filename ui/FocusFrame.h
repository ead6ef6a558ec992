#pragma once

#include <QPainter>
#include <QPen>
#include <QString>
#include <QWidget>

// Keyboard focus plainly visible on a chart or a table: a two-pixel frame in
// the highlight colour (the style's own cue is one pale cell or a dotted line).
inline void drawFocusFrame(QPainter& p, const QWidget& widget)
{
    p.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}

inline QString focusFrameStyle(const char* widgetClass)
{
    return QStringLiteral("%1:focus { border: 2px solid palette(highlight); }").arg(QLatin1String(widgetClass));
}
