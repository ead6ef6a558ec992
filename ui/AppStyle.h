#pragma once

#include <QProxyStyle>

// The application's look: Fusion, with tooltips that appear after the mouse
// has rested kHintPause ms inside a 1-pixel raised 3-D border, and a block
// caret (one character wide) in the numeric fields.
class AppStyle : public QProxyStyle {
public:
    AppStyle();
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

    static constexpr int kHintPause = 400;
    static constexpr int kHintHidePause = 4000;
};
