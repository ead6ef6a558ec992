#include "AppStyle.h"

#include "NumericField.h"

AppStyle::AppStyle() : QProxyStyle(QStringLiteral("Fusion"))
{
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_TextCursorWidth && qobject_cast<const NumericField*>(widget))
        return widget->fontMetrics().horizontalAdvance(u'0');
    return QProxyStyle::pixelMetric(metric, option, widget);
}
