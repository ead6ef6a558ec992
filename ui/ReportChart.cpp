#include "ReportChart.h"

#include "FocusFrame.h"

#include <QPainter>

ReportChart::ReportChart(const char* objectName, const QString& accessibleName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(objectName));
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReportChart::showFigures()
{
    setAccessibleDescription(description());
    update();
}

void ReportChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(rect()));
    if (hasFocus())
        drawFocusFrame(p, *this);
}
