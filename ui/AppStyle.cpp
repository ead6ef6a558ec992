#include "AppStyle.h"

#include "NumericField.h"

#include <QStyleOption>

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
    if (metric == PM_TextCursorWidth) {
        // A line edit asks with its style option only; that names the field.
        const QObject* asking = widget ? widget : option ? option->styleObject : nullptr;
        if (const auto* field = qobject_cast<const NumericField*>(asking))
            return field->fontMetrics().horizontalAdvance(u'0');
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
