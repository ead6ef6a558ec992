#include "ReportWindow.h"

#include "BidiIsolate.h"
#include "BookFile.h"
#include "ExportFile.h"
#include "FocusFrame.h"
#include "FramePlacement.h"
#include "SavedValuesNoteLabel.h"
#include "ReadableAccessibility.h"
#include "LoadedPrinting.h"
#include "ReportPrinter.h"
#include "ReadableColours.h"
#include "SaveFolder.h"
#include "SavedPathLabel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QWindow>

ReportWindow::ReportWindow(const Kind& kind, QWidget* owner) : QWidget(owner, Qt::Window), kind_(kind)
{
    installReadableAccessibility(); // also where no main window has installed it first
}

void ReportWindow::placeOver(const QWidget* owner)
{
    ::placeOver(this, owner);
}

void ReportWindow::placeWithin(const QRect& owner, const QRect& available)
{
    ::placeWithin(this, owner, available);
}

QHBoxLayout* ReportWindow::buttonRow(const QString& printText, const QString& copyTip)
{
    const auto button = [](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* btnCsv = button(QCoreApplication::translate("ReportButtons", "&Export CSV..."), "btnExportCsv");
    auto* btnBook =
        button(QCoreApplication::translate("ReportButtons", "Export Spreadsheet..."), "btnExportSpreadsheet");
    btnBook->setToolTip(QCoreApplication::translate(
        "ReportButtons", "Save the figures with the inputs they come from as a spreadsheet (.xlsx) that reads the same "
                         "in every language"));
    auto* btnCopy = button(QCoreApplication::translate("ReportButtons", "&Copy"), "btnCopy");
    btnCopy->setToolTip(copyTip);
    auto* btnPrint = button(printText, "btnPrint");
    auto* btnPdf = button(QCoreApplication::translate("ReportButtons", "Save as P&DF..."), "btnSavePdf");
    auto* btnClose = button(QCoreApplication::translate("ReportButtons", "Close"), "btnClose");
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {btnCsv, btnBook, btnCopy, btnPrint, btnPdf})
        row->addWidget(b);
    lblSaved_ = new SavedPathLabel;
    row->addWidget(lblSaved_, 1);
    row->addWidget(btnClose);

    // Escape and Ctrl+W close the window, as on every desktop; Ctrl+P
    // prints as the button does.
    auto* closeAction = new QAction(QCoreApplication::translate("ReportButtons", "Close"), this);
    closeAction->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(closeAction);
    auto* printAction = new QAction(btnPrint->text(), this);
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(printAction);
    connect(printAction, &QAction::triggered, btnPrint, &QPushButton::click);

    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(btnCopy, &QPushButton::clicked, this, &ReportWindow::copy);
    connect(btnCsv, &QPushButton::clicked, this, &ReportWindow::exportCsv);
    connect(btnBook, &QPushButton::clicked, this, &ReportWindow::exportSpreadsheet);
    connect(btnPrint, &QPushButton::clicked, this, &ReportWindow::print);
    connect(btnPdf, &QPushButton::clicked, this, &ReportWindow::saveAsPdf);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    return row;
}

QLabel* ReportWindow::makeMessageLabel()
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("lblMessage"));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold")
                         .arg(readableAccent(QColor(0xa0, 0, 0), l->palette().color(QPalette::Window)).name()));
    l->hide();
    return l;
}

QLabel* ReportWindow::makeNoteLabel(int lines)
{
    lblNote_ = new SavedValuesNoteLabel(lines);
    return lblNote_;
}

void ReportWindow::showSavedValuesNote(const QList<UnreadValue>& values)
{
    if (!lblNote_)
        return;
    lblNote_->showValues(values);
    // Read with the window's name when it opens, as well as where it stands.
    setAccessibleDescription(withoutIsolates(lblNote_->note()));
}

QString ReportWindow::labelOf(const QWidget* field) const
{
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == field)
            return plainCaption(label->text());
    return {};
}

void ReportWindow::dismissSavedValuesNote()
{
    if (!lblNote_ || lblNote_->isHidden())
        return;
    lblNote_->dismiss();
    setAccessibleDescription(QString());
}

QString ReportWindow::shownNote() const
{
    return lblNote_ ? lblNote_->note() : QString();
}

void ReportWindow::closeEvent(QCloseEvent* event)
{
    dismissSavedValuesNote();
    if (lblNote_)
        lblNote_->release();
    QWidget::closeEvent(event);
}

void ReportWindow::setVisible(bool visible)
{
    // Only the active window has its focusObjectChanged connected to the
    // application: Qt connects it when a window becomes active and undoes that
    // when another does. A window closed while active loses the focus without
    // the undoing, so that every opening of a tool window would add one more
    // connection, kept for good: undone here, before it opens again.
    QWindow* window = windowHandle();
    if (visible && window && QGuiApplication::focusWindow() != window)
        disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp, SLOT(_q_updateFocusObject(QObject*)));
    QWidget::setVisible(visible);
}

QTableView* ReportWindow::makeReportTable(const char* objectName, const QString& accessibleName,
                                          QAbstractItemModel* model)
{
    auto* table = new QTableView;
    table->setObjectName(QLatin1String(objectName));
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    table->setAlternatingRowColors(true);
    table->setTabKeyNavigation(false);
    table->setStyleSheet(focusFrameStyle("QTableView")); // the focus plainly visible on the table as a whole
    table->setWordWrap(false);
    return table;
}

void ReportWindow::addCopyShortcut()
{
    auto* copyAction = new QAction(tr("Copy"), this);
    copyAction->setObjectName(QStringLiteral("actCopy"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &ReportWindow::copy);
}

void ReportWindow::copyFromView(QAbstractItemView* view)
{
    copyView_ = view;
    view->installEventFilter(this);
}

void ReportWindow::addHelpShortcut(const char* objectName)
{
    auto* helpAction = new QAction(tr("Help"), this);
    helpAction->setObjectName(QLatin1String(objectName));
    helpAction->setShortcut(QKeySequence::HelpContents);
    helpAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(helpAction);
    connect(helpAction, &QAction::triggered, this, [this] { emit helpRequested(kind_.helpContext); });
}

bool ReportWindow::event(QEvent* event)
{
    // An open drop-down list takes Escape for itself (eventFilter); its list
    // exists once the window is built, before it shows.
    if (event->type() == QEvent::Show)
        for (QComboBox* box : findChildren<QComboBox*>())
            box->view()->installEventFilter(this);
    return QWidget::event(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Escape with a drop-down list open closes the list alone: the list
    // closes on it before the window's Close shortcut is looked up, so the
    // key is claimed here while the list shows.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
        if (auto* list = qobject_cast<QAbstractItemView*>(watched); list && list->isVisible()
            && list->window()->windowType() == Qt::Popup)
            event->accept();
    if (watched == copyView_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ReportWindow::refuseWithoutReport()
{
    if (hasReport())
        return false;
    QMessageBox::information(this, windowTitle(), whyNoReport());
    return true;
}

void ReportWindow::copy()
{
    if (refuseWithoutReport())
        return;
    QApplication::clipboard()->setText(copyText());
}

bool ReportWindow::writeCsv(const QString& path, QString* error) const
{
    const std::string bytes = csv();
    return writeExportFile(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())), error);
}

void ReportWindow::exportCsv()
{
    saveAs(tr("Export CSV"), QStringLiteral("csv"), tr("CSV files (*.csv);;All files (*)"), &ReportWindow::writeCsv);
}

bool ReportWindow::writeSpreadsheet(const QString& path, QString* error) const
{
    return writeBookFile(path, book(), moneyFormat(), error);
}

void ReportWindow::exportSpreadsheet()
{
    saveAs(tr("Export Spreadsheet"), QStringLiteral("xlsx"), tr("Excel workbooks (*.xlsx);;All files (*)"),
           &ReportWindow::writeSpreadsheet);
}

void ReportWindow::saveAs(const QString& title, const QString& suffix, const QString& filter,
                          bool (ReportWindow::*write)(const QString&, QString*) const)
{
    if (refuseWithoutReport())
        return;
    const QString path = askSavePath(this, title, kind_.fileStem + u'.' + suffix, filter, suffix);
    if (path.isEmpty())
        return;
    QString error;
    if (!(this->*write)(path, &error)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    rememberSaveFolder(path);
    if (lblSaved_)
        lblSaved_->showSaved(path);
}

bool ReportWindow::writePdf(const QString& path, QString* error) const
{
    return writePdfReport(path, windowTitle(), error, [this](QPdfWriter& pdf) { return drawReport(pdf); });
}

void ReportWindow::saveAsPdf()
{
    saveAs(tr("Save as PDF"), QStringLiteral("pdf"), tr("PDF files (*.pdf)"), &ReportWindow::writePdf);
}

ReportPrintJob ReportWindow::printJob() const
{
    return {const_cast<ReportWindow*>(this), kind_.fileStem, localePaperSize(), windowTitle(), kind_.printFailed,
            [this](QPagedPaintDevice& device) { return drawReport(device); }};
}

void ReportWindow::print()
{
    if (refuseWithoutReport())
        return;
    if (!printWithLoadedPart(printJob()))
        QMessageBox::warning(this, windowTitle(), kind_.printFailed);
}
