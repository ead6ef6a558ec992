#include "MessagePresenter.h"

#include "FramePlacement.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

void showCentred(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // Line breaks in the messages come as "\n\r" or "\r\n" pairs; one break each.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    QMessageBox box(icon, title, shown, QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.adjustSize();
    placeByFrame(&box, centredOnScreen());
    box.exec();
}

} // namespace

void ModalMessagePresenter::information(const QString& text)
{
    showCentred(QMessageBox::Information, QStringLiteral("Information"), text);
}

void ModalMessagePresenter::error(const QString& title, const QString& message)
{
    showCentred(QMessageBox::Critical, title, message);
}

QString withFullStop(const QString& message)
{
    return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}
