#include "SelectOnClick.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QMetaObject>

namespace {

class SelectOnClick : public QObject {
public:
    explicit SelectOnClick(QAbstractSpinBox* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            // After the press that gave the focus has placed the caret.
            QMetaObject::invokeMethod(box_, &QAbstractSpinBox::selectAll, Qt::QueuedConnection);
        return false;
    }

private:
    QAbstractSpinBox* box_;
};

} // namespace

void selectAllOnClick(QAbstractSpinBox* box)
{
    box->installEventFilter(new SelectOnClick(box));
}
