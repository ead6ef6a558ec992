#include "ScheduleWindow.h"

#include "ExportFile.h"
#include "MoneyText.h"
#include "ScheduleChart.h"
#include "ScheduleModel.h"
#include "ScheduleReport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <set>

using namespace std::chrono;

namespace {

constexpr double kMaxExtra = 999999999.99;

QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

QDoubleSpinBox* amountBox(const char* name, const QString& accessible)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setDecimals(2);
    box->setRange(0, kMaxExtra);
    box->setGroupSeparatorShown(true);
    box->setSingleStep(10);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(130);
    return box;
}

QSpinBox* monthBox(const char* name, const QString& accessible)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setRange(1, 360);
    box->setAlignment(Qt::AlignRight);
    return box;
}

Cents cents(double amount)
{
    return Cents(std::llround(amount * 100));
}

QDate dateOf(year_month month)
{
    return QDate(int(month.year()), int(unsigned(month.month())), 1);
}

// Asks where to save a file of one kind; a name typed without its suffix gets it.
QString askSavePath(QWidget* parent, const QString& title, const QString& name, const QString& filter,
                    const QString& suffix)
{
    QFileDialog dialog(parent, title, QDir::home().filePath(name), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

ScheduleWindow::ScheduleWindow(const ExtraPayments& choices, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(tr("Amortization Schedule"));
    setAccessibleName(tr("Amortization Schedule"));
    model_ = new ScheduleModel(this);

    lblSummary_ = new QLabel;
    lblSummary_->setObjectName(QStringLiteral("lblScheduleSummary"));
    lblSummary_->setWordWrap(true);
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    edtFirst_ = new QDateEdit;
    edtFirst_->setObjectName(QStringLiteral("edtFirstPayment"));
    edtFirst_->setAccessibleName(tr("First payment month"));
    edtFirst_->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    edtFirst_->setDateRange(QDate(1900, 1, 1), QDate(9000, 12, 1));
    edtFirst_->setDate(QDate::currentDate().addMonths(1).addDays(1 - QDate::currentDate().addMonths(1).day()));
    lblPayoff_ = new QLabel;
    lblPayoff_->setObjectName(QStringLiteral("lblPayoff"));

    edtExtra_ = amountBox("edtExtraMonthly", tr("Extra payment every month"));
    edtExtraFrom_ = monthBox("edtExtraFrom", tr("Extra payments from payment number"));
    lblExtraFrom_ = new QLabel;
    edtLump_ = amountBox("edtLump", tr("Lump sum"));
    edtLumpMonth_ = monthBox("edtLumpMonth", tr("Lump sum in payment number"));
    lblLumpMonth_ = new QLabel;
    lblSavings_ = new QLabel;
    lblSavings_->setObjectName(QStringLiteral("lblSavings"));
    lblSavings_->setWordWrap(true);

    auto* extras = new QGroupBox(tr("Extra payments"));
    auto* grid = new QGridLayout(extras);
    grid->addWidget(buddyLabel(tr("Every &month:"), edtExtra_), 0, 0);
    grid->addWidget(edtExtra_, 0, 1);
    grid->addWidget(buddyLabel(tr("fr&om payment"), edtExtraFrom_), 0, 2);
    grid->addWidget(edtExtraFrom_, 0, 3);
    grid->addWidget(lblExtraFrom_, 0, 4);
    grid->addWidget(buddyLabel(tr("&Lump sum:"), edtLump_), 1, 0);
    grid->addWidget(edtLump_, 1, 1);
    grid->addWidget(buddyLabel(tr("i&n payment"), edtLumpMonth_), 1, 2);
    grid->addWidget(edtLumpMonth_, 1, 3);
    grid->addWidget(lblLumpMonth_, 1, 4);
    grid->addWidget(lblSavings_, 2, 0, 1, 6);
    grid->setColumnStretch(5, 1);

    lblMessage_ = new QLabel;
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setWordWrap(true);
    lblMessage_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    lblMessage_->hide();

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("tblSchedule"));
    table_->setAccessibleName(tr("Schedule table"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    const QFontMetrics fm(table_->font());
    const int moneyWidth = fm.horizontalAdvance(QStringLiteral("$99,999,999.99")) + 16;
    const int widths[] = {fm.horizontalAdvance(QStringLiteral("0000\u20130000")) + 16,
                          fm.horizontalAdvance(QStringLiteral("Total 0000 Sep")) + 16};
    table_->horizontalHeader()->resizeSection(ScheduleModel::Number, widths[0]);
    table_->horizontalHeader()->resizeSection(ScheduleModel::Date, widths[1]);
    for (int c = ScheduleModel::Payment; c < ScheduleModel::ColumnCount; ++c)
        table_->horizontalHeader()->resizeSection(c, moneyWidth);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);

    chart_ = new ScheduleChart;
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splitSchedule"));
    split->addWidget(chart_);
    split->addWidget(table_);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setChildrenCollapsible(false);

    chkYearly_ = new QCheckBox(tr("&Yearly view"));
    chkYearly_->setObjectName(QStringLiteral("chkYearly"));
    chkYearly_->setAccessibleName(tr("Yearly view: one row for each year"));
    chkYearly_->setToolTip(tr("One row for each calendar year instead of each month with yearly subtotals"));
    lblTotals_ = new QLabel;
    lblTotals_->setObjectName(QStringLiteral("lblTotals"));
    lblTotals_->setWordWrap(true);
    lblTotals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblReconcile_ = new QLabel;
    lblReconcile_->setObjectName(QStringLiteral("lblReconcile"));
    lblReconcile_->setWordWrap(true);
    lblReconcile_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* btnCsv = new QPushButton(tr("&Export CSV..."));
    btnCsv->setObjectName(QStringLiteral("btnExportCsv"));
    auto* btnCopy = new QPushButton(tr("&Copy"));
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setToolTip(tr("Copy the selected rows, or all rows, for a spreadsheet (Ctrl+C)"));
    auto* btnPrint = new QPushButton(tr("&Print..."));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    auto* btnPdf = new QPushButton(tr("Save as P&DF..."));
    btnPdf->setObjectName(QStringLiteral("btnSavePdf"));
    auto* btnClose = new QPushButton(tr("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* first = new QHBoxLayout;
    first->addWidget(buddyLabel(tr("&First payment:"), edtFirst_));
    first->addWidget(edtFirst_);
    first->addSpacing(16);
    first->addWidget(lblPayoff_, 1);
    auto* view = new QHBoxLayout;
    view->addWidget(chkYearly_);
    view->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnCsv, btnCopy, btnPrint, btnPdf})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary_);
    layout->addLayout(first);
    layout->addWidget(extras);
    layout->addWidget(lblMessage_);
    layout->addWidget(split, 1);
    layout->addLayout(view);
    layout->addWidget(lblTotals_);
    layout->addWidget(lblReconcile_);
    layout->addLayout(buttons);

    auto* copyAction = new QAction(tr("Copy"), this);
    copyAction->setObjectName(QStringLiteral("actCopy"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copyAction);
    table_->installEventFilter(this); // the view's own Copy takes one cell only
    auto* closeAction = new QAction(tr("Close"), this);
    closeAction->setShortcut(Qt::Key_Escape);
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(closeAction);

    setTabOrder(edtFirst_, edtExtra_);
    setTabOrder(edtExtra_, edtExtraFrom_);
    setTabOrder(edtExtraFrom_, edtLump_);
    setTabOrder(edtLump_, edtLumpMonth_);
    setTabOrder(edtLumpMonth_, chart_);
    setTabOrder(chart_, table_);
    setTabOrder(table_, chkYearly_);

    setExtras(choices);

    connect(copyAction, &QAction::triggered, this, &ScheduleWindow::copy);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(btnCopy, &QPushButton::clicked, this, &ScheduleWindow::copy);
    connect(btnCsv, &QPushButton::clicked, this, &ScheduleWindow::exportCsv);
    connect(btnPrint, &QPushButton::clicked, this, &ScheduleWindow::print);
    connect(btnPdf, &QPushButton::clicked, this, &ScheduleWindow::saveAsPdf);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(chkYearly_, &QCheckBox::toggled, model_, &ScheduleModel::setYearly);
    connect(edtFirst_, &QDateEdit::dateChanged, this, &ScheduleWindow::recompute);
    for (QDoubleSpinBox* box : {edtExtra_, edtLump_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ScheduleWindow::recompute);
    for (QSpinBox* box : {edtExtraFrom_, edtLumpMonth_})
        connect(box, &QSpinBox::valueChanged, this, &ScheduleWindow::recompute);

    resize(900, 780);
}

void ScheduleWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    input_ = scheduleInputFromWorksheet(values.ActualLoan, values.InterestRate, values.Term, values.MonthlyPI);
    // The currency symbol beside the amounts, where the user's format puts it.
    const QString symbol = QString::fromStdString(regional.currencySymbol);
    const bool before = regional.positiveCurrencyFormat == 0 || regional.positiveCurrencyFormat == 2;
    for (QDoubleSpinBox* box : {edtExtra_, edtLump_}) {
        box->setPrefix(before && !symbol.isEmpty() ? symbol + QLatin1Char(' ') : QString());
        box->setSuffix(!before && !symbol.isEmpty() ? QLatin1Char(' ') + symbol : QString());
    }
    // A month beyond a shorter term stays as the user chose it: it falls after
    // the last payment until the term is long enough again.
    for (QSpinBox* box : {edtExtraFrom_, edtLumpMonth_})
        box->setMaximum(std::max({1, input_.months, box->value()}));
    recompute();
}

void ScheduleWindow::placeOver(const QWidget* owner)
{
    const QScreen* screen = owner->screen();
    placeWithin(owner->frameGeometry(), screen ? screen->availableGeometry() : QRect());
}

void ScheduleWindow::placeWithin(const QRect& owner, const QRect& available)
{
    // The frame the window manager adds is known once shown; before, leave
    // room for a title bar.
    constexpr int kTitleBar = 30;
    const QSize frameExtra = (frameGeometry().size() - size()).expandedTo(QSize(0, kTitleBar));
    if (available.isValid())
        resize(size().boundedTo(available.size() - frameExtra).expandedTo(minimumSizeHint()));
    QRect frame(QPoint(), size() + frameExtra);
    frame.moveCenter(owner.center());
    if (available.isValid()) {
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    move(frame.topLeft());
}

ExtraPayments ScheduleWindow::extras() const
{
    ExtraPayments e;
    e.monthly = cents(edtExtra_->value());
    e.monthlyFrom = edtExtraFrom_->value();
    e.lump = cents(edtLump_->value());
    e.lumpMonth = edtLumpMonth_->value();
    return e;
}

void ScheduleWindow::setExtras(const ExtraPayments& extras)
{
    updating_ = true;
    edtExtra_->setValue(double(extras.monthly) / 100);
    edtExtraFrom_->setMaximum(std::max({edtExtraFrom_->maximum(), extras.monthlyFrom, 1}));
    edtExtraFrom_->setValue(extras.monthlyFrom);
    edtLump_->setValue(double(extras.lump) / 100);
    edtLumpMonth_->setMaximum(std::max({edtLumpMonth_->maximum(), extras.lumpMonth, 1}));
    edtLumpMonth_->setValue(std::max(1, extras.lumpMonth));
    updating_ = false;
    recompute();
}

year_month ScheduleWindow::firstMonth() const
{
    const QDate d = edtFirst_->date();
    return year(d.year()) / month(unsigned(d.month()));
}

void ScheduleWindow::setFirstMonth(year_month first)
{
    edtFirst_->setDate(dateOf(first));
}

QString ScheduleWindow::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, regional_));
}

void ScheduleWindow::showMonthDates()
{
    const year_month first = firstMonth();
    const auto dateOfPayment = [&](int payment) {
        const QString date = monthText(paymentMonth(first, payment));
        return payment > input_.months ? tr("%1, after the term").arg(date) : date;
    };
    lblExtraFrom_->setText(dateOfPayment(edtExtraFrom_->value()));
    lblLumpMonth_->setText(dateOfPayment(edtLumpMonth_->value()));
}

void ScheduleWindow::recompute()
{
    if (updating_)
        return;
    ScheduleInput plain = input_;
    plain.extras = {};
    ScheduleInput extra = input_;
    extra.extras = extras();
    without_ = buildSchedule(plain);
    with_ = extra.extras.any() ? buildSchedule(extra) : without_;
    const year_month first = firstMonth();
    showMonthDates();
    model_->setSchedule(with_, first, regional_);
    chart_->setSchedules(without_, with_, first, regional_);

    const QString loan = money(input_.loan);
    const QString rate = QLocale::c().toString(double(input_.rate) / 10000, 'f', 4)
                             .replace(u'.', QString::fromStdString(regional_.decimalSeparator));
    lblSummary_->setText(tr("Loan %1 at %2 % for %3 years: %4 monthly payments of %5.")
                             .arg(loan, rate)
                             .arg(input_.months / 12)
                             .arg(input_.months)
                             .arg(money(input_.payment)));

    QString message;
    switch (with_.status) {
    case ScheduleStatus::Ok:
        break;
    case ScheduleStatus::NoLoan:
        message = tr("No schedule: the loan amount is %1. There is only something to repay when the sales price is "
                     "above the down payment.")
                      .arg(loan);
        break;
    case ScheduleStatus::NoTerm:
        message = tr("No schedule: the term has no months.");
        break;
    case ScheduleStatus::Overflow:
        message = tr("No schedule: these figures are too large to be listed to the cent.");
        break;
    default:
        message = tr("No schedule: the term is too long to be listed.");
        break;
    }
    const bool ok = with_.status == ScheduleStatus::Ok && !with_.rows.empty();
    if (ok && with_.balanceGrows) {
        message = tr("The monthly payment of %1 does not cover the interest due: the balance grows instead of falling, "
                     "and the last payment, %2 in %3, pays off the rest.")
                      .arg(money(input_.payment), money(with_.rows.back().payment),
                           monthText(paymentMonth(first, with_.rows.back().month)));
    }
    lblMessage_->setText(message);
    lblMessage_->setVisible(!message.isEmpty());

    if (!ok) {
        lblPayoff_->setText(QString());
        lblSavings_->setText(QString());
        lblTotals_->setText(QString());
        lblReconcile_->setText(QString());
        emit recalculated();
        return;
    }

    const auto payoff = [&](const Schedule& s) { return monthText(paymentMonth(first, s.rows.back().month)); };
    lblPayoff_->setText(tr("Paid off in %1 (payment %2)").arg(payoff(with_)).arg(with_.rows.back().month));

    if (extra.extras.any() && without_.status == ScheduleStatus::Ok && !without_.rows.empty()) {
        const int monthsSaved = int(without_.rows.size()) - int(with_.rows.size());
        const QString saved = monthsSaved == 1 ? tr("1 month saved") : tr("%1 months saved").arg(monthsSaved);
        lblSavings_->setText(tr("With the extra payments: interest saved %1, %2, paid off in %3 instead of %4.")
                                 .arg(money(without_.totals.interest - with_.totals.interest), saved, payoff(with_),
                                      payoff(without_)));
    } else {
        lblSavings_->setText(tr("No extra payments: enter an amount to see what it saves."));
    }

    const ScheduleTotals& t = with_.totals;
    lblTotals_->setText(tr("Totals: payments %1, principal %2, interest %3, extra %4.")
                            .arg(money(t.payments), money(t.principal), money(t.interest), money(t.extra)));

    // The main page multiplies the exact, unrounded payment by n.
    const int n = values_.Term * 12;
    const double summaryInterest = double(n) * values_.MonthlyPI - values_.ActualLoan;
    const double difference = double(without_.totals.interest) / 100 - summaryInterest;
    const QString exact = QLocale::c().toString(values_.MonthlyPI, 'f', 6)
                              .replace(u'.', QString::fromStdString(regional_.decimalSeparator));
    const QString diff = std::abs(difference) < 0.005
                             ? tr("the same figure")
                             : tr("%1 %2").arg(money(Cents(std::llround(std::abs(difference) * 100))),
                                               difference < 0 ? tr("less") : tr("more"));
    lblReconcile_->setText(
        tr("The main page's summary gives %1 in interest because it multiplies the exact payment, %2, by %3. This "
           "schedule pays the payment rounded to the cent, %4, and a last payment of %5 that leaves exactly %6, so "
           "without extra payments its interest is %7: %8.")
            .arg(QString::fromStdString(cur(summaryInterest, regional_)), exact) // as the main page shows it
            .arg(n)
            .arg(money(input_.payment), money(without_.rows.back().payment), money(0),
                 money(without_.totals.interest), diff));
    emit recalculated();
}

bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString ScheduleWindow::copyText() const
{
    std::set<int> rows;
    if (const QItemSelectionModel* selection = table_->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            rows.insert(index.row());
    return model_->tabText(QList<int>(rows.begin(), rows.end()));
}

void ScheduleWindow::copy()
{
    QApplication::clipboard()->setText(copyText());
}

bool ScheduleWindow::writeCsv(const QString& path, QString* error) const
{
    return writeExportFile(path, scheduleCsv(with_, firstMonth()), error);
}

void ScheduleWindow::exportCsv()
{
    if (with_.rows.empty()) {
        QMessageBox::information(this, windowTitle(), lblMessage_->text());
        return;
    }
    const QString path = askSavePath(this, tr("Export CSV"), QStringLiteral("schedule.csv"),
                                     tr("CSV files (*.csv);;All files (*)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writeCsv(path, &error))
        QMessageBox::warning(this, windowTitle(), tr("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), error));
}

QStringList ScheduleWindow::reportSummary() const
{
    return {lblSummary_->text(), lblPayoff_->text(), lblMessage_->text(), lblSavings_->text(), lblTotals_->text(),
            lblReconcile_->text()};
}

bool ScheduleWindow::writePdf(const QString& path, QString* error) const
{
    // Drawn in memory first: the target is replaced only by a whole PDF.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setTitle(windowTitle());
    pdf.setCreator(QStringLiteral("Quorvel 4.0"));
    pdf.setPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                                : QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!printSchedule(pdf, windowTitle(), reportSummary(), *chart_, *model_)) {
        if (error)
            *error = tr("the schedule could not be drawn");
        return false;
    }
    return writeExportFile(path, bytes, error);
}

void ScheduleWindow::saveAsPdf()
{
    const QString path = askSavePath(this, tr("Save as PDF"), QStringLiteral("schedule.pdf"), tr("PDF files (*.pdf)"),
                                     QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writePdf(path, &error))
        QMessageBox::warning(this, windowTitle(), tr("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), error));
}

void ScheduleWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printSchedule(printer, windowTitle(), reportSummary(), *chart_, *model_))
        QMessageBox::warning(this, windowTitle(), tr("Unable to print the schedule."));
}
