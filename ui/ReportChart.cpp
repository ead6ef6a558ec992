#include "ReportChart.h"

#include "ChartStyle.h"
#include "FocusFrame.h"

#include <QPainter>

ReportChart::ReportChart(const char* objectName, const QString& accessibleName, QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(objectName));
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReportChart::beginPicture(QPainter& p, const QRectF& area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    p.setFont(chart_style::font());
}

void ReportChart::endWithNothing(QPainter& p, const QRectF& area, const QString& why)
{
    p.setPen(Qt::darkGray);
    p.drawText(area, Qt::AlignCenter, why);
    p.restore();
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
