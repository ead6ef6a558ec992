#include "ClickablePicture.h"

#include <QMouseEvent>
#include <QPixmap>

ClickablePicture::ClickablePicture(const QString& resource, QWidget* parent) : QLabel(parent)
{
    setPixmap(QPixmap(resource));
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
