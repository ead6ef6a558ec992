#include "uVistaFuncs.h"

#include <QRect>
#include <QWidget>

bool IsVistaOrLater()
{
    return false;
}

bool IsCompositionEnabled()
{
    return false;
}

void ExtendGlassIntoClient(QWidget*, const QRect&)
{
}

void CenterForm(QWidget* form, const QWidget* main)
{
    const QRect outer = main->frameGeometry();
    const QRect own = form->frameGeometry();
    int left = outer.left() + (outer.width() - own.width()) / 2;
    if (left < 0)
        left = 0;
    form->move(left, form->frameGeometry().top());
    int top = outer.top() + (outer.height() - own.height()) / 2;
    if (top < 0)
        top = 0;
    form->move(form->frameGeometry().left(), top);
}
