#include "StatusBar.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

int StatusBar::addPanel(const Panel& panel)
{
    panels_.append(panel);
    update();
    return int(panels_.size()) - 1;
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (panels_[index].text == text)
        return;
    panels_[index].text = text;
    update(panelRect(index));
}

void StatusBar::setPanelWidth(int index, int width)
{
    panels_[index].width = width;
    update();
}

QRect StatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[i].width;
    const int width = index == panelCount() - 1 ? this->width() - left : panels_[index].width;
    return QRect(left, 0, std::max(width, 0), height());
}

int StatusBar::panelAt(const QPoint& point) const
{
    for (int i = 0; i < panelCount(); ++i) {
        if (panelRect(i).contains(point))
            return i;
    }
    return -1;
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < panelCount(); ++i) {
        const Panel& p = panels_[i];
        const QRect r = panelRect(i).adjusted(0, 1, -2, 0);
        if (p.bevel)
            qDrawShadePanel(&painter, r, palette(), true, 1);
        painter.setFont(p.font);
        painter.setPen(p.color.isValid() ? p.color : palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(3, 0, -3, 0), int(p.alignment) | Qt::TextSingleLine, p.text);
    }
}

void StatusBar::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint().x());
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = panelAt(event->position().toPoint());
    if (index >= 0)
        emit panelClicked(index);
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void StatusBar::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click is a click on a panel here; a context menu opened on the
    // press would swallow the release that opens the link.
    event->accept();
}
