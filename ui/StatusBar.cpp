#include "StatusBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

int StatusBar::addPanel(const Panel& panel)
{
    panels_.append(panel);
    const int index = int(panels_.size()) - 1;
    if (!panel.link.isEmpty())
        new StatusLink(this, index);
    placeLinks();
    update();
    return index;
}

void StatusBar::activate(int index)
{
    if (index >= 0 && index < panelCount())
        emit panelClicked(index);
}

void StatusBar::focusLink()
{
    if (StatusLink* link = findChild<StatusLink*>(QString(), Qt::FindDirectChildrenOnly))
        link->enter();
}

void StatusBar::placeLinks()
{
    for (StatusLink* link : findChildren<StatusLink*>(Qt::FindDirectChildrenOnly))
        link->setGeometry(panelRect(link->index()));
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
    placeLinks();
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
    for (StatusLink* link : findChildren<StatusLink*>(Qt::FindDirectChildrenOnly)) {
        if (!link->hasFocus())
            continue;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = panelRect(link->index()).adjusted(1, 2, -3, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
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
    placeLinks();
    emit resized();
}

void StatusBar::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click is a click on a panel here; a context menu opened on the
    // press would swallow the release that opens the link.
    event->accept();
}

StatusLink::StatusLink(StatusBar* bar, int index) : QWidget(bar), bar_(bar), index_(index)
{
    setObjectName(bar->panel(index).name + QLatin1String("Link"));
    setFocusPolicy(Qt::ClickFocus); // focusable, but not a Tab stop; the mouse never reaches it
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
}

void StatusLink::enter()
{
    if (hasFocus()) { // the same key again: back
        leave();
        return;
    }
    cameFrom_ = QApplication::focusWidget();
    setFocus(Qt::ShortcutFocusReason);
}

void StatusLink::leave()
{
    if (cameFrom_ && cameFrom_->isVisible() && cameFrom_->isEnabled())
        cameFrom_->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

bool StatusLink::event(QEvent* event)
{
    // Tab would otherwise move on from here through the window's chain.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            leave();
            return true;
        }
    }
    return QWidget::event(event);
}

void StatusLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F6:
        leave();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            bar_->activate(index_);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void StatusLink::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    bar_->update(bar_->panelRect(index_));
}

void StatusLink::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    bar_->update(bar_->panelRect(index_));
}
