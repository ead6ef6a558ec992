#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

// The button row of a window that shows a report: Export CSV, Copy, Print and
// Save as PDF at the left, Close at the right, each calling the window's
// member of that name; Escape closes the window too. `printText` carries the
// Print button's mnemonic, which must not clash with the window's own.
template <class Window>
QHBoxLayout* reportButtons(Window* window, const QString& printText, const QString& copyTip)
{
    const auto button = [](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* btnCsv = button(QCoreApplication::translate("ReportButtons", "&Export CSV..."), "btnExportCsv");
    auto* btnCopy = button(QCoreApplication::translate("ReportButtons", "&Copy"), "btnCopy");
    btnCopy->setToolTip(copyTip);
    auto* btnPrint = button(printText, "btnPrint");
    auto* btnPdf = button(QCoreApplication::translate("ReportButtons", "Save as P&DF..."), "btnSavePdf");
    auto* btnClose = button(QCoreApplication::translate("ReportButtons", "Close"), "btnClose");
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {btnCsv, btnCopy, btnPrint, btnPdf})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(btnClose);

    auto* closeAction = new QAction(QCoreApplication::translate("ReportButtons", "Close"), window);
    closeAction->setShortcut(Qt::Key_Escape);
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window->addAction(closeAction);

    QObject::connect(closeAction, &QAction::triggered, window, &QWidget::close);
    QObject::connect(btnCopy, &QPushButton::clicked, window, &Window::copy);
    QObject::connect(btnCsv, &QPushButton::clicked, window, &Window::exportCsv);
    QObject::connect(btnPrint, &QPushButton::clicked, window, &Window::print);
    QObject::connect(btnPdf, &QPushButton::clicked, window, &Window::saveAsPdf);
    QObject::connect(btnClose, &QPushButton::clicked, window, &QWidget::close);
    return row;
}
