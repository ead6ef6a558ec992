#include "AppStyle.h"

#include "NumericField.h"
#include "PictureIcon.h"

#include <QPainter>
#include <QPointer>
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

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element != PE_PanelTipLabel) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The hint window: light on the left and top, dark shadow on the right
    // and bottom, one pixel each, around the tooltip background.
    const QRect r = option->rect;
    const QPalette& p = option->palette;
    painter->fillRect(r, p.toolTipBase());
    painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), p.light());
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), p.light());
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), p.shadow());
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), p.shadow());
}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Every menu bar makes the button that shows the menus which do not fit,
    // and with it its picture; the window's menu bar always fits. Reading
    // that picture would decode the first image of the run, and load all of
    // Qt's image-format plugins, before the window shows: it is read when it
    // is first drawn instead. The menu bar asks with no style option.
    if (!option && (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)) {
        return lazyIcon([style = QPointer<const AppStyle>(this), icon, widget = QPointer<const QWidget>(widget)] {
            return style ? style->QProxyStyle::standardIcon(icon, nullptr, widget) : QIcon();
        });
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
