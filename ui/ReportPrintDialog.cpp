#include "ReportPrintDialog.h"

#include "ExportFile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

ReportPrintDialog::ReportPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    // Qt's dialog checks its file (opening it) when its button box accepts: the
    // button box is made to call ours instead. Its widgets are found by the
    // names Qt gives them.
    fileName_ = findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fileName_ || !buttons)
        return;
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportPrintDialog::checkAndAccept);
}

void ReportPrintDialog::acceptAsQtDoes()
{
    if (!QMetaObject::invokeMethod(this, "_q_checkFields"))
        accept();
}

void ReportPrintDialog::checkAndAccept()
{
    // The name is there to type only when the dialog prints to a file.
    if (!fileName_->isEnabled()) {
        acceptAsQtDoes();
        return;
    }
    // A name without a folder is in the home folder, as the dialog itself takes it.
    QString path = fileName_->text();
    if (QDir::isRelativePath(path))
        path = QDir::homePath() + QDir::separator() + path;
    const QString shown = QDir::toNativeSeparators(path);
    QString error;
    if (!canExportTo(path, &error)) {
        QMessageBox::warning(this, windowTitle(),
                             QCoreApplication::translate("ReportWindow", "Unable to write to %1: %2").arg(shown, error));
        return;
    }
    if (QFileInfo::exists(path)
        && QMessageBox::question(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(shown),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Qt's checks of the rest, without its own of the file (done above): it
    // checks the file only while the name can be typed.
    fileName_->setEnabled(false);
    acceptAsQtDoes();
    fileName_->setEnabled(true);
}
