#include "ScheduleWindow.h"

#include "AdjustableRatePanel.h"
#include "RatePaymentChart.h"
#include "LoanPlan.h"

#include "SelectOnClick.h"

#include "AmountSpinBox.h"
#include "BidiIsolate.h"
#include "DisplayMask.h"
#include "FieldText.h"
#include "MonthText.h"
#include "MoneyText.h"
#include "ReportPrinter.h"
#include "SavedValuesNote.h"
#include "ScheduleChart.h"
#include "ScheduleBook.h"
#include "ScheduleCsv.h"
#include "ScheduleDates.h"
#include "ScheduleDocument.h"
#include "ScheduleModel.h"
#include "ScheduleReport.h"
#include "SelectOnClick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>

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

AmountSpinBox* amountBox(const char* name, const QString& accessible)
{
    auto* box = new AmountSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setRange(0, kMaxExtra);
    box->setSingleStep(10);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(130);
    selectAllOnClick(box);
    return box;
}

QSpinBox* monthBox(const char* name, const QString& accessible)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    box->setRange(1, 360);
    box->setAlignment(Qt::AlignRight);
    box->setLocale(QLocale::c()); // the digits 0-9, as every figure of the window
    selectAllOnClick(box);
    return box;
}

// The caption without its Alt letter: its single "&" gone, a doubled one kept.
QString withoutMnemonic(QString caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption.remove(i, 1);
        ++i;
    }
    return caption;
}

QDate dateOf(year_month_day day)
{
    return QDate(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day())));
}

year_month_day dayOf(const QDate& d)
{
    return year(d.year()) / month(unsigned(d.month())) / day(unsigned(d.day()));
}

// A date box in the locale's writing, or in English where its digits are not
// 0-9, so that one script of digits runs through the window.
QDateEdit* dateBox(const char* name, const QString& accessible)
{
    auto* box = new QDateEdit;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessible);
    if (QLocale().zeroDigit() != QLatin1String("0"))
        box->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box->setDateRange(QDate(1900, 1, 1), QDate(9000, 12, 31));
    return box;
}

constexpr PaymentFrequency kFrequencies[] = {
    PaymentFrequency::Monthly, PaymentFrequency::TwiceMonthly, PaymentFrequency::EveryTwoWeeks,
    PaymentFrequency::EveryTwoWeeksAccelerated, PaymentFrequency::Weekly, PaymentFrequency::WeeklyAccelerated,
};
constexpr Compounding kCompoundings[] = {Compounding::WithEachPayment, Compounding::SemiAnnually,
                                         Compounding::Monthly};

} // namespace

ScheduleWindow::ScheduleWindow(const ExtraPayments& choices, QWidget* owner)
    : ToolWindow({QStringLiteral("schedule"), tr("Unable to print the schedule."), kHelpContext}, owner)
{
    setObjectName(QStringLiteral("frmSchedule"));
    setWindowTitle(tr("Amortization Schedule"));
    setAccessibleName(tr("Amortization Schedule"));
    document_ = new ScheduleDocument(this);
    model_ = new ScheduleModel(*document_, this);

    lblFollow_ = makeLineLabel("lblScheduleFollow");
    btnFollow_ = makeFollowButton("btnScheduleFollow", tr("Take the term and the home's value from the worksheet again"));
    followCaption_ = btnFollow_->text();
    lblCost_ = makeLineLabel("lblScheduleCost");
    lblSummary_ = new QLabel;
    lblSummary_->setObjectName(QStringLiteral("lblScheduleSummary"));
    lblSummary_->setWordWrap(true);
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    edtYears_ = new QSpinBox;
    edtYears_->setObjectName(QStringLiteral("edtYears"));
    edtYears_->setAccessibleName(tr("Term in years"));
    edtYears_->setRange(1, kMaxScheduleYears);
    edtYears_->setAlignment(Qt::AlignRight);
    edtYears_->setLocale(QLocale::c());
    selectAllOnClick(edtYears_);
    edtYears_->setToolTip(tr("Follows the worksheet's term until you change it"));
    cboFrequency_ = new QComboBox;
    cboFrequency_->setObjectName(QStringLiteral("cboFrequency"));
    cboFrequency_->setAccessibleName(tr("Pay"));
    cboFrequency_->addItems({tr("Monthly"), tr("Twice a month (1st and 15th)"), tr("Every two weeks"),
                             tr("Every two weeks, accelerated"), tr("Weekly"), tr("Weekly, accelerated")});
    cboFrequency_->setToolTip(tr("Accelerated: half (every two weeks) or a quarter (weekly) of the monthly payment, "
                                 "one extra monthly payment a year"));
    cboCompounding_ = new QComboBox;
    cboCompounding_->setObjectName(QStringLiteral("cboCompounding"));
    cboCompounding_->setAccessibleName(tr("Interest compounded"));
    cboCompounding_->addItems({tr("with each payment"), tr("semi-annually (Canadian fixed rate)"), tr("monthly")});

    cboApplied_ = new QComboBox;
    cboApplied_->setObjectName(QStringLiteral("cboApplied"));
    cboApplied_->setAccessibleName(tr("Payments applied"));
    cboApplied_->addItems({tr("with each payment"), tr("monthly, held by a servicer's plan")});
    cboApplied_->setToolTip(tr("Every two weeks on a US monthly note: a servicer's plan holds each payment until a "
                               "full monthly payment is in hand and applies it, 13 a year"));

    // The plan every tool window shares: what one window sets, the others show.
    cboProgram_ = new QComboBox;
    cboProgram_->setObjectName(QStringLiteral("cboScheduleProgram"));
    cboProgram_->setAccessibleName(tr("Loan program"));
    for (LoanProgram program : kLoanPrograms)
        cboProgram_->addItem(tr(programTitle(program)));
    {
        // As wide as its first choice: the longer ones show whole in the list (the row has no more room).
        QStyleOptionComboBox option;
        option.initFrom(cboProgram_);
        const QFontMetrics metrics = cboProgram_->fontMetrics();
        const QSize text(metrics.horizontalAdvance(cboProgram_->itemText(0)) + metrics.averageCharWidth(),
                         metrics.height());
        cboProgram_->setMaximumWidth(
            cboProgram_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, cboProgram_).width());
    }
    cboProgram_->setToolTip(tr("The loan program: FHA, VA and USDA loans add their fees and premiums, a conventional "
                               "loan its mortgage insurance at the premium beside it. Every tool window shares it."));
    edtInsurance_ = new QDoubleSpinBox;
    edtInsurance_->setObjectName(QStringLiteral("edtScheduleMortgageInsurance"));
    edtInsurance_->setAccessibleName(tr("Mortgage insurance, percent of the loan a year"));
    edtInsurance_->setLocale(QLocale::c()); // the digits 0-9, as every figure of the window
    edtInsurance_->setDecimals(kPointsMask.decimals);
    edtInsurance_->setRange(0, 999.999); // "###.###", as the plan keeps it
    edtInsurance_->setSingleStep(0.05);
    edtInsurance_->setSuffix(QStringLiteral(" %"));
    edtInsurance_->setAlignment(Qt::AlignRight);
    edtInsurance_->setKeyboardTracking(false); // the plan takes the premium once it is typed
    selectAllOnClick(edtInsurance_);
    edtInsurance_->setToolTip(tr("A conventional loan's mortgage insurance, in percent of the loan a year: lenders "
                                 "charge it above 80 % of the home's value"));

    edtFirst_ = dateBox("edtFirstPayment", tr("First payment"));
    const std::chrono::year_month next = nextMonth();
    edtFirst_->setDate(QDate(int(next.year()), int(unsigned(next.month())), 1));
    lblPayoff_ = new QLabel;
    lblPayoff_->setObjectName(QStringLiteral("lblPayoff"));
    lblCompare_ = new QLabel;
    lblCompare_->setObjectName(QStringLiteral("lblCompare"));
    lblCompare_->setWordWrap(true);
    lblCompare_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edtPayOffBy_ = dateBox("edtPayOffBy", tr("Pay off by"));
    edtPayOffBy_->setDate(QDate::currentDate().addYears(15));
    btnPayOff_ = new QPushButton(tr("Find the e&xtra"));
    btnPayOff_->setObjectName(QStringLiteral("btnPayOff"));
    btnPayOff_->setToolTip(tr("Fill in the least extra with each payment that pays the loan off by this date"));

    edtExtra_ = amountBox("edtExtraMonthly", tr("Extra with each payment"));
    edtExtraFrom_ = monthBox("edtExtraFrom", tr("Extra payments from payment number"));
    lblExtraFrom_ = new QLabel;
    edtLump_ = amountBox("edtLump", tr("Lump sum"));
    edtLumpMonth_ = monthBox("edtLumpMonth", tr("Lump sum in payment number"));
    edtLumpMonth_->setMinimum(0);
    edtLumpMonth_->setSpecialValueText(tr("none"));
    lblLumpMonth_ = new QLabel;
    lblLumpMonth_->setObjectName(QStringLiteral("lblLumpMonth"));
    lblExtraYearly_ = new QLabel;
    lblExtraYearly_->setObjectName(QStringLiteral("lblExtraYearly"));
    lblSavings_ = new QLabel;
    lblSavings_->setObjectName(QStringLiteral("lblSavings"));
    lblSavings_->setWordWrap(true);

    auto* extras = new QGroupBox(tr("Extra payments"));
    auto* grid = new QGridLayout(extras);
    grid->addWidget(buddyLabel(tr("With each pay&ment:"), edtExtra_), 0, 0);
    grid->addWidget(edtExtra_, 0, 1);
    grid->addWidget(buddyLabel(tr("fr&om payment"), edtExtraFrom_), 0, 2);
    grid->addWidget(edtExtraFrom_, 0, 3);
    grid->addWidget(lblExtraFrom_, 0, 4);
    grid->addWidget(lblExtraYearly_, 0, 5);
    grid->addWidget(buddyLabel(tr("&Lump sum:"), edtLump_), 1, 0);
    grid->addWidget(edtLump_, 1, 1);
    grid->addWidget(buddyLabel(tr("i&n payment"), edtLumpMonth_), 1, 2);
    grid->addWidget(edtLumpMonth_, 1, 3);
    grid->addWidget(lblLumpMonth_, 1, 4);
    auto* payOff = new QHBoxLayout;
    payOff->addWidget(edtPayOffBy_);
    payOff->addWidget(btnPayOff_);
    payOff->addStretch(1);
    grid->addWidget(buddyLabel(tr("Pay off &by:"), edtPayOffBy_), 2, 0);
    grid->addLayout(payOff, 2, 1, 1, 4);
    grid->setColumnStretch(5, 1);

    lblMessage_ = makeMessageLabel();
    QLabel* note = makeNoteLabel();

    table_ = makeReportTable("tblSchedule", tr("Schedule table"), model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->hide();
    const QFontMetrics fm(table_->font());
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(fm.height() + 6);

    chart_ = new ScheduleChart(*document_);
    armPanel_ = new AdjustableRatePanel;
    lblLargest_ = new QLabel;
    lblLargest_->setObjectName(QStringLiteral("lblLargestPayment"));
    lblLargest_->setWordWrap(true);
    lblLargest_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblLargest_->hide();
    // The charts side by side above the table: the rate's chart, once there,
    // takes width rather than the table's height.
    auto* charts = new QSplitter(Qt::Horizontal);
    charts->setObjectName(QStringLiteral("splitCharts"));
    charts->setAccessibleName(tr("Charts"));
    charts->setChildrenCollapsible(false);
    charts->addWidget(chart_);
    // A few rows of the table at the least height of the window.
    constexpr int kLeastRows = 5;
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height()
                             + kLeastRows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splitSchedule"));
    split->setAccessibleName(tr("Chart and table"));
    split->addWidget(charts);
    split->addWidget(table_);
    for (int i = 0; i < split->count(); ++i)
        split->handle(i)->setAccessibleName(tr("Divider between the chart and the table"));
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

    // Where the loan stands when the term ends and the balance is lent again.
    edtRenewal_ = new QSpinBox;
    edtRenewal_->setObjectName(QStringLiteral("edtRenewal"));
    edtRenewal_->setAccessibleName(tr("Renewal after, in years"));
    edtRenewal_->setRange(1, kMaxScheduleYears);
    edtRenewal_->setValue(document_->renewalYears());
    edtRenewal_->setAlignment(Qt::AlignRight);
    edtRenewal_->setLocale(QLocale::c());
    selectAllOnClick(edtRenewal_);
    edtRenewal_->setToolTip(tr("The term of the mortgage: at its end the balance is renewed at a new rate"));
    lblRenewal_ = new QLabel;
    lblRenewal_->setObjectName(QStringLiteral("lblRenewal"));
    lblRenewal_->setWordWrap(true);
    lblRenewal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* renewal = new QHBoxLayout;
    renewal->addWidget(buddyLabel(tr("Rene&wal after:"), edtRenewal_));
    renewal->addWidget(edtRenewal_);
    renewal->addWidget(new QLabel(tr("years")));
    renewal->addSpacing(16);
    renewal->addWidget(lblRenewal_, 1);

    auto* plan = new QHBoxLayout;
    plan->addWidget(buddyLabel(tr("&Term:"), edtYears_));
    plan->addWidget(edtYears_);
    plan->addWidget(new QLabel(tr("years")));
    plan->addSpacing(16);
    plan->addWidget(buddyLabel(tr("P&ay:"), cboFrequency_));
    plan->addWidget(cboFrequency_);
    plan->addSpacing(16);
    plan->addWidget(buddyLabel(tr("Interest compo&unded:"), cboCompounding_));
    plan->addWidget(cboCompounding_);
    plan->addStretch(1);
    plan->addWidget(buddyLabel(tr("In&surance:"), cboProgram_));
    plan->addWidget(cboProgram_);
    auto* first = new QHBoxLayout;
    first->addWidget(buddyLabel(tr("&First payment:"), edtFirst_));
    first->addWidget(edtFirst_);
    first->addSpacing(16);
    first->addWidget(buddyLabel(tr("Appl&ied:"), cboApplied_));
    first->addWidget(cboApplied_);
    first->addSpacing(16);
    first->addWidget(lblPayoff_, 1);
    first->addWidget(buddyLabel(tr("Premium:"), edtInsurance_));
    first->addWidget(edtInsurance_);
    first->addWidget(new QLabel(tr("a year")));
    auto* view = new QHBoxLayout;
    view->addWidget(chkYearly_);
    view->addStretch(1);

    auto* followRow = new QHBoxLayout;
    followRow->addWidget(lblFollow_, 1);
    followRow->addWidget(btnFollow_, 0, Qt::AlignRight); // at its own size, also with no words before it
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(followRow);
    layout->addWidget(lblSummary_);
    layout->addWidget(note);
    layout->addLayout(plan);
    layout->addLayout(first);
    layout->addWidget(lblCompare_);
    // The rate's terms beside the extras, so that they cost the table no height.
    // What the extras save below them: the whole width with a fixed rate (a
    // wrapped sentence moves no field), beside the taller terms of an adjustable one.
    auto* extrasAndRate = new QGridLayout;
    extrasAndRate->addWidget(extras, 0, 0);
    extrasAndRate->addWidget(lblSavings_, 1, 0, Qt::AlignTop);
    extrasAndRate->addWidget(armPanel_, 0, 1, 2, 1);
    extrasAndRate->setColumnStretch(0, 1);
    extrasAndRate->setRowStretch(1, 1);
    layout->addLayout(extrasAndRate);
    layout->addWidget(lblLargest_);
    layout->addWidget(lblMessage_);
    layout->addWidget(split, 1);
    layout->addLayout(view);
    layout->addWidget(lblTotals_);
    layout->addWidget(lblCost_);
    layout->addLayout(renewal);
    layout->addWidget(lblReconcile_);
    layout->addLayout(buttonRow(tr("&Print..."), tr("Copy the selected rows, or all rows, for a spreadsheet (Ctrl+C)")));
    addCopyShortcut();
    copyFromView(table_);
    addHelpShortcut("actScheduleHelp");

    setTabOrder(edtYears_, cboFrequency_);
    setTabOrder(cboFrequency_, cboCompounding_);
    setTabOrder(cboCompounding_, cboProgram_);
    setTabOrder(cboProgram_, edtInsurance_);
    setTabOrder(edtInsurance_, edtFirst_);
    setTabOrder(edtFirst_, cboApplied_);
    setTabOrder(cboApplied_, edtExtra_);
    setTabOrder(edtExtra_, edtExtraFrom_);
    setTabOrder(edtExtraFrom_, edtLump_);
    setTabOrder(edtLump_, edtLumpMonth_);
    setTabOrder(edtLumpMonth_, edtPayOffBy_);
    setTabOrder(edtPayOffBy_, btnPayOff_);
    // The answers in words, between the choices and the chart: Tab reads them.
    for (QLabel* answer : {lblPayoff_, lblCompare_, lblSavings_})
        answer->setFocusPolicy(Qt::TabFocus);
    setTabOrder(btnPayOff_, lblPayoff_);
    setTabOrder(lblPayoff_, lblCompare_);
    setTabOrder(lblCompare_, lblSavings_);
    setTabOrder(lblSavings_, armPanel_);
    setTabOrder(armPanel_, chart_);
    setTabOrder(chart_, table_);
    setTabOrder(table_, chkYearly_);
    setTabOrder(chkYearly_, edtRenewal_);

    connect(document_, &ScheduleDocument::changed, this, &ScheduleWindow::showDocument);
    document_->keepExtras(choices); // the settings file's: named as kept until changed
    showDocument();

    // Each box hands the document what it shows; the document hears its own
    // showing back as no change, and a change of the user's takes the note on
    // saved values away.
    const auto edited = [this](bool changed) {
        if (changed)
            dismissSavedValuesNote();
    };
    connect(edtYears_, &QSpinBox::valueChanged, this, [=, this](int years) { edited(document_->setYears(years)); });
    connect(cboFrequency_, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        if (index >= 0 && index < int(std::size(kFrequencies)))
            edited(document_->setFrequency(kFrequencies[index]));
    });
    connect(cboCompounding_, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        if (index >= 0 && index < int(std::size(kCompoundings)))
            edited(document_->setCompounding(kCompoundings[index]));
    });
    connect(cboApplied_, &QComboBox::currentIndexChanged, this, [=, this](int index) {
        if (index >= 0)
            edited(document_->setAccrual(index == 1 ? Accrual::AppliedMonthly : Accrual::WithEachPayment));
    });
    connect(edtFirst_, &QDateEdit::dateChanged, this,
            [=, this](const QDate& date) { edited(document_->chooseFirstDay(dayOf(date))); });
    connect(edtExtra_, &AmountSpinBox::amountChanged, this,
            [=, this](Cents amount) { edited(document_->setExtraMonthly(amount)); });
    connect(edtExtraFrom_, &QSpinBox::valueChanged, this,
            [=, this](int payment) { edited(document_->setExtraFrom(payment)); });
    connect(edtLump_, &AmountSpinBox::amountChanged, this, [=, this](Cents amount) { edited(document_->setLump(amount)); });
    connect(edtLumpMonth_, &QSpinBox::valueChanged, this,
            [=, this](int payment) { edited(document_->setLumpMonth(payment)); });
    connect(chkYearly_, &QCheckBox::toggled, this, [=, this](bool yearly) { edited(document_->setYearly(yearly)); });
    connect(edtRenewal_, &QSpinBox::valueChanged, this,
            [=, this](int years) { edited(document_->setRenewalYears(years)); });
    // The date to pay off by is the search's, not the document's.
    connect(edtPayOffBy_, &QDateEdit::dateChanged, this, &ScheduleWindow::dismissSavedValuesNote);
    connect(btnPayOff_, &QPushButton::clicked, this, &ScheduleWindow::dismissSavedValuesNote);
    connect(btnPayOff_, &QPushButton::clicked, this, &ScheduleWindow::fillPayOffExtra);
    connect(cboProgram_, &QComboBox::activated, this, [this](int index) {
        if (!this->plan() || index < 0 || index >= int(std::size(kLoanPrograms)))
            return;
        dismissSavedValuesNote();
        this->plan()->setProgram(kLoanPrograms[index]); // heard back in showPlan
    });
    connect(edtInsurance_, &QDoubleSpinBox::valueChanged, this, &ScheduleWindow::insuranceEdited);
    connect(armPanel_, &AdjustableRatePanel::changed, this, &ScheduleWindow::adjustableEdited);
    showChoices();

    resize(900, 820);
}

void ScheduleWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    pending_.emplace(values, regional);
    if (isVisible())
        applyWorksheet();
}

void ScheduleWindow::showEvent(QShowEvent* event)
{
    applyWorksheet();
    QWidget::showEvent(event);
}

void ScheduleWindow::applyWorksheet()
{
    if (!pending_)
        return;
    const auto [values, regional] = *std::exchange(pending_, std::nullopt);
    for (AmountSpinBox* box : {edtExtra_, edtLump_})
        box->setRegional(regional);
    document_->setWorksheet(values, regional);
}

void ScheduleWindow::showPlan()
{
    const PlanValues& p = plan()->values();
    cboProgram_->setCurrentIndex(int(std::find(std::begin(kLoanPrograms), std::end(kLoanPrograms), p.program)
                                     - std::begin(kLoanPrograms)));
    // The box shows the plan's premium; what it shows is the plan's, so setting it edits nothing back.
    edtInsurance_->setValue(p.mortgageInsurance.toDouble());
    document_->setPlan(p);
    showPlanFields();
}

// The program and premium take nothing while this schedule's payments or rate
// leave them out; a premium is a conventional loan's alone.
void ScheduleWindow::showPlanFields()
{
    const bool choosable = document_->planChoosable();
    cboProgram_->setEnabled(choosable);
    edtInsurance_->setEnabled(choosable && document_->plan().program == LoanProgram::Conventional);
}

void ScheduleWindow::insuranceEdited()
{
    const Percent typed = Percent::nearest(edtInsurance_->value()).value_or(Percent());
    if (!plan() || typed == plan()->values().mortgageInsurance)
        return;
    dismissSavedValuesNote();
    plan()->setMortgageInsurance(typed);
}

void ScheduleWindow::followWorksheetAgain()
{
    document_->followWorksheetTerm();
    // The appraised value is the plan's: every window gives it up, and the home is worth its price again.
    if (plan())
        plan()->setAppraisedValue(std::nullopt);
    showChoices();
}

void ScheduleWindow::showFollowing()
{
    QStringList lines;
    if (document_->keptYears())
        lines << tr("Term: %1 years, this window's own; the worksheet says %2.")
                     .arg(document_->chosenYears())
                     .arg(document_->worksheetYears());
    if (document_->planValueUsed())
        lines << tr("Home value: %1, this window's own; the worksheet's price is %2.")
                     .arg(document_->money(*document_->plan().value),
                          document_->money(centsAsShown(document_->worksheet().SalesPrice)));
    if (const QString kept = document_->keptChoices(); !kept.isEmpty())
        lines << kept;
    if (const QString example = document_->exampleNote(); !example.isEmpty())
        lines << example;
    const QString line = lines.join(u' ');
    lblFollow_->setText(line);
    lblFollow_->setVisible(!line.isEmpty());
    btnFollow_->setVisible(document_->chosenYears() > 0 || document_->planValueUsed());
}

// The boxes show the document's choices. What they hand back is what the
// document has: no change.
void ScheduleWindow::showChoices()
{
    edtYears_->setValue(document_->shownYears());
    cboFrequency_->setCurrentIndex(int(std::find(std::begin(kFrequencies), std::end(kFrequencies),
                                                 document_->frequency())
                                       - std::begin(kFrequencies)));
    cboCompounding_->setCurrentIndex(int(std::find(std::begin(kCompoundings), std::end(kCompoundings),
                                                   document_->compounding())
                                         - std::begin(kCompoundings)));
    // Only the US kinds of paying every two weeks have a servicer's plan to choose.
    cboApplied_->setEnabled(document_->accrualChoosable());
    cboApplied_->setCurrentIndex(document_->accrualChoice() == Accrual::AppliedMonthly ? 1 : 0);
    showFirstPaymentFormat();
    edtFirst_->setDate(dateOf(document_->firstDay()));
    chkYearly_->setChecked(document_->yearly());
    edtRenewal_->setValue(document_->renewalYears());
    showFollowing();
}

// Every payment falls on a day: monthly ones on the first payment's day of each
// month. A monthly "pay off by" is a month (by its last day).
void ScheduleWindow::showFirstPaymentFormat()
{
    const bool monthly = document_->frequency() == PaymentFrequency::Monthly;
    const QString payOffBy = monthly ? yearMonthFormat(edtPayOffBy_->locale()) : dayFormat(edtPayOffBy_->locale());
    if (edtPayOffBy_->displayFormat() == payOffBy && edtFirst_->displayFormat() == dayFormat(edtFirst_->locale()))
        return;
    edtFirst_->setDisplayFormat(dayFormat(edtFirst_->locale()));
    edtPayOffBy_->setDisplayFormat(payOffBy);
    for (QDateEdit* box : {edtFirst_, edtPayOffBy_})
        box->setCurrentSection(QDateTimeEdit::NoSection);
    edtFirst_->setAccessibleName(tr("First payment day"));
}

void ScheduleWindow::noteUnread(const std::vector<std::string>& keys)
{
    // A box as the window labels it: by the label it is the buddy of, and
    // within the extra payments, by their group too.
    const auto captionOf = [this](const QWidget* box) {
        QString caption = labelOf(box);
        if (const auto* group = qobject_cast<const QGroupBox*>(box->parentWidget()))
            caption = tr("%1, %2").arg(plainCaption(group->title()), caption);
        return caption;
    };
    // The worksheet's currency format, also before the window is first shown.
    const RegionalSettings& regional = pending_ ? pending_->second : document_->regional();
    const QString noExtra = isolated(QString::fromStdString(curCents(Money(), regional)));
    const bool monthly = kFrequencies[std::max(0, cboFrequency_->currentIndex())] == PaymentFrequency::Monthly;
    // The keys in the window's order, top to bottom.
    const std::pair<const char*, UnreadValue> kValues[] = {
        {"Years", {captionOf(edtYears_), tr("follows the worksheet")}},
        {"Frequency", {captionOf(cboFrequency_), cboFrequency_->itemText(0)}},
        {"Compounding", {captionOf(cboCompounding_), cboCompounding_->itemText(0)}},
        {"FirstPayment", {captionOf(edtFirst_), monthly ? tr("next month") : tr("the 1st of next month")}},
        {"ExtraMonthly", {captionOf(edtExtra_), noExtra}},
        {"ExtraFrom", {captionOf(edtExtraFrom_), QString::number(ExtraPayments{}.monthlyFrom)}},
        {"Lump", {captionOf(edtLump_), noExtra}},
        {"LumpMonth", {captionOf(edtLumpMonth_), edtLumpMonth_->specialValueText()}},
        {"Applied", {captionOf(cboApplied_), cboApplied_->itemText(0)}},
        {"View", {plainCaption(chkYearly_->text()), tr("off")}},
        {"Renewal", {captionOf(edtRenewal_), QString::number(ScheduleOptions{}.renewalYears)}},
    };
    QList<UnreadValue> values;
    for (const auto& [key, value] : kValues)
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            values.append(value);
    showSavedValuesNote(values);
}

void ScheduleWindow::fillPayOffExtra()
{
    const QDate d = edtPayOffBy_->date();
    // A month: by its last day.
    const bool monthly = document_->frequency() == PaymentFrequency::Monthly;
    const year_month_day target = monthly ? year_month_day(year(d.year()) / month(unsigned(d.month())) / last)
                                          : dayOf(d);
    const std::optional<Cents> extra = document_->payOffExtra(target);
    if (!extra) {
        QMessageBox::information(
            this, windowTitle(),
            tr("No extra with each payment from payment %1 on pays the loan off by then: the date comes before it, "
               "or there is no schedule.")
                .arg(document_->extras().monthlyFrom));
        return;
    }
    ExtraPayments e = document_->extras();
    e.monthly = *extra;
    document_->setExtras(e);
    // What the button changed, read to a screen reader where the keyboard is.
    QStringList changed{tr("Extra with each payment: %1").arg(withoutIsolates(edtExtra_->text()))};
    for (const QLabel* answer : {lblPayoff_, lblCompare_, lblSavings_})
        if (!answer->text().isEmpty())
            changed << withoutIsolates(answer->text());
    btnPayOff_->setAccessibleDescription(changed.join(u' '));
}

std::vector<ProfileEntry> ScheduleWindow::entriesToSave(const ProfileSnapshot& loaded) const
{
    std::vector<ProfileEntry> entries = ScheduleEntries(loaded, extras());
    const std::vector<ProfileEntry> options = ScheduleOptionEntries(loaded, this->options());
    entries.insert(entries.end(), options.begin(), options.end());
    return entries;
}

std::vector<ProfileEntry> ScheduleWindow::entriesAsRead(const ProfileSnapshot& loaded) const
{
    return ScheduleTexts(LoadScheduleChoices(loaded), LoadScheduleOptions(loaded));
}

ScheduleOptions ScheduleWindow::options() const
{
    return document_->options();
}

void ScheduleWindow::setOptions(const ScheduleOptions& o)
{
    document_->setOptions(o);
    showChoices(); // also before the worksheet comes
}

const Schedule& ScheduleWindow::schedule() const
{
    return document_->withExtras();
}

const Schedule& ScheduleWindow::scheduleWithoutExtras() const
{
    return document_->withoutExtras();
}

ExtraPayments ScheduleWindow::extras() const
{
    return document_->extras();
}

void ScheduleWindow::setExtras(const ExtraPayments& extras)
{
    document_->setExtras(extras);
    showDocument(); // the boxes, even where the figures stay
}

year_month ScheduleWindow::firstMonth() const
{
    const QDate d = edtFirst_->date();
    return year(d.year()) / month(unsigned(d.month()));
}

year_month_day ScheduleWindow::firstDay() const
{
    return dayOf(edtFirst_->date());
}

void ScheduleWindow::setFirstMonth(year_month first)
{
    document_->setFirstMonth(first);
    showChoices();
}

void ScheduleWindow::showMonthDates()
{
    const int payments = document_->paymentCount();
    const auto dateOfPayment = [&](int payment) {
        return payment > payments ? tr("%1, after the term").arg(document_->when(payment))
                                  : document_->dateText(payment);
    };
    lblExtraFrom_->setText(dateOfPayment(edtExtraFrom_->value()));
    const QString notPaid = document_->lumpNotPaid();
    lblLumpMonth_->setText(!notPaid.isEmpty()             ? notPaid
                           : edtLumpMonth_->value() > 0 ? dateOfPayment(edtLumpMonth_->value())
                           : edtLump_->value() > 0      ? tr("choose the payment to add it to")
                                                        : QString());
}

void ScheduleWindow::showDocument()
{
    // Payment numbers up to the term's last (kept beyond it where chosen so),
    // raised before the boxes show the document's extras.
    const ExtraPayments& e = document_->extras();
    edtExtraFrom_->setMaximum(std::max({1, document_->paymentCount(), e.monthlyFrom}));
    edtLumpMonth_->setMaximum(std::max({1, document_->paymentCount(), e.lumpMonth}));
    edtExtra_->setAmount(e.monthly);
    edtExtraFrom_->setValue(e.monthlyFrom);
    edtLump_->setAmount(e.lump);
    edtLumpMonth_->setValue(e.lumpMonth);
    showChoices();

    showMonthDates();
    lblSummary_->setText(document_->summary());
    lblCompare_->setText(document_->comparison());
    lblCompare_->setVisible(!lblCompare_->text().isEmpty());
    const QString message = document_->message();
    lblMessage_->setText(message);
    lblMessage_->setVisible(!message.isEmpty());
    lblPayoff_->setText(document_->payoff());
    lblSavings_->setText(document_->savings());
    lblExtraYearly_->setText(document_->extraPerYear());
    lblTotals_->setText(document_->totals());
    const QStringList cost = document_->costLines();
    lblCost_->setText(cost.isEmpty() ? document_->planOff() : cost.join(u' '));
    lblCost_->setVisible(!lblCost_->text().isEmpty());
    showPlanFields();
    showFollowing();
    lblReconcile_->setText(document_->reconciliation());
    lblReconcile_->setVisible(!lblReconcile_->text().isEmpty());
    lblRenewal_->setText(document_->renewal());
    const bool adjustable = document_->adjustable().has_value();
    const QString largest = adjustable ? document_->largestPayment() : QString();
    const QString pathProblem = armPanel_->pathProblem();
    lblLargest_->setText(pathProblem.isEmpty() ? largest : pathProblem + QLatin1Char(' ') + largest);
    lblLargest_->setVisible(!lblLargest_->text().trimmed().isEmpty());
    if (armChart_)
        armChart_->setVisible(adjustable);
    // Every other letter is taken while the rate's terms show: Alt+K is then
    // their Kind's alone, and Follow the worksheet is a click or Tab away.
    btnFollow_->setText(adjustable ? withoutMnemonic(followCaption_) : followCaption_);
    // The search for an extra holds the rate changes of the extras it starts from: fixed rates only.
    btnPayOff_->setEnabled(!adjustable);
    edtPayOffBy_->setEnabled(!adjustable);
    sizeColumns();
    keepWithinScreen();
}

void ScheduleWindow::adjustableEdited()
{
    // The rate's chart is made the first time the rate is adjustable, beside the schedule's chart.
    if (!armChart_ && armPanel_->terms()) {
        armChart_ = new RatePaymentChart(*document_);
        auto* charts = findChild<QSplitter*>(QStringLiteral("splitCharts"));
        charts->addWidget(armChart_);
        charts->setCollapsible(1, false);
        charts->handle(1)->setAccessibleName(tr("Divider between the charts"));
        setTabOrder(chart_, armChart_);
        setTabOrder(armChart_, table_);
    }
    document_->setAdjustable(armPanel_->terms(), armPanel_->path(document_->paymentCount()));
    showDocument(); // the typed path's note, even where the figures stay
}

// Grown by what it comes to show (the rate's terms and chart, the path's own
// field, a longer sentence), the window keeps within its screen rather than run
// off the edge from where it stood; otherwise it stays where the user put it.
void ScheduleWindow::keepWithinScreen()
{
    if (!isVisible() || !screen() || !layout())
        return;
    layout()->activate(); // the least size of what is shown now, not at the next event
    const QSize least = minimumSize();
    if (leastSize_.isValid() && (least.width() > leastSize_.width() || least.height() > leastSize_.height()))
        placeWithin(frameGeometry(), screen()->availableGeometry());
    leastSize_ = least;
}


namespace {

// `text` with each digit as wide as its script's widest in `metrics`: as wide
// as any text of its shape can be, whatever its digits.
QString withWidestDigits(QString text, const QFontMetrics& metrics)
{
    char16_t zero = 0, widest = 0;
    for (QChar& c : text) {
        if (!c.isDigit())
            continue;
        const auto z = char16_t(c.unicode() - c.digitValue());
        if (z != zero) {
            zero = z;
            widest = zero;
            for (char16_t d = zero; d < zero + 10; ++d)
                if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(QChar(widest)))
                    widest = d;
        }
        c = QChar(widest);
    }
    return text;
}

} // namespace

// Each column as wide as the widest text it can hold in the current currency
// format: a few texts measured (ScheduleModel::widthTexts), not every cell on
// every change.
void ScheduleWindow::sizeColumns()
{
    QFont boldFont = table_->font();
    boldFont.setBold(true); // as the subtotals are drawn
    const QFontMetrics bold(boldFont);
    // Most texts come again keystroke after keystroke: each is measured once
    // per font (the cache starts again before it grows large).
    if (boldFont != columnFont_ || columnWidths_.size() > 4096) {
        columnFont_ = boldFont;
        columnWidths_.clear();
    }
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c + 1 < model_->columnCount(); ++c) {
        int widest = header->sectionSizeHint(c);
        for (const QString& text : model_->widthTexts(c)) {
            auto width = columnWidths_.constFind(text);
            if (width == columnWidths_.cend())
                width = columnWidths_.insert(text, bold.horizontalAdvance(withWidestDigits(text, bold)) + 16);
            widest = std::max(widest, *width);
        }
        header->resizeSection(c, widest);
    }
}

bool ScheduleWindow::hasReport() const
{
    return document_->lastRow().has_value();
}

QString ScheduleWindow::whyNoReport() const
{
    return document_->message();
}

QString ScheduleWindow::copyText() const
{
    std::set<int> rows;
    if (const QItemSelectionModel* selection = table_->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            rows.insert(index.row());
    return model_->tabText(QList<int>(rows.begin(), rows.end()));
}

std::string ScheduleWindow::csv() const
{
    if (model_->yearly())
        return yearlyScheduleCsv(schedule(), firstDay());
    // With the plan's premiums, the MI column as `quorvel --schedule --program/--mi` writes it; an
    // adjustable rate adds its Rate column.
    const std::optional<ProgramCosts>& program = document_->program();
    const std::vector<Cents>* premiums = program ? &program->premiums : nullptr;
    const std::vector<Rate> rates = document_->adjustable() ? document_->rates() : std::vector<Rate>();
    return scheduleCsv(schedule(), firstDay(), premiums, document_->adjustable() ? &rates : nullptr);
}

Book ScheduleWindow::book() const
{
    ScheduleInput input = document_->input();
    input.extras = document_->extras();
    Book book = scheduleBook(input, schedule(), firstDay(), model_->yearly());
    // The columns the CSV adds: the program's premiums or the adjustable rate's rates.
    if (const std::optional<ProgramCosts>& program = document_->program())
        addProgram(book, document_->programLoan(), *program);
    if (const std::optional<ArmTerms>& terms = document_->adjustable())
        addAdjustableRate(book, *terms, document_->adjustablePath(), input.rate, document_->rates());
    // The balance at renewal is on screen and in print; the CSV keeps its columns, the book takes it.
    if (const std::optional<Renewal> renewal = renewalOf(schedule(), document_->renewalYears()))
        addRenewal(book, *renewal, schedule(), firstDay());
    return book;
}

const RegionalSettings& ScheduleWindow::moneyFormat() const
{
    return document_->regional();
}

QStringList ScheduleWindow::reportSummary() const
{
    return {lblSummary_->text(), lblPayoff_->text(), lblCompare_->text(), lblMessage_->text(), lblSavings_->text(),
            lblTotals_->text(), lblRenewal_->text(), lblReconcile_->text(), lblLargest_->text()};
}

bool ScheduleWindow::drawReport(QPagedPaintDevice& device) const
{
    // The printout names the loan it is for: the home and the down payment it comes from.
    const WorksheetValues& worksheet = document_->worksheet();
    QStringList summary = reportSummary();
    summary.prepend(tr("The loan on a home of %1 with %2 down, as the worksheet has them; first payment %3.")
                        .arg(isolated(QString::fromStdString(cur(worksheet.SalesPrice, document_->regional()))),
                             isolated(QString::fromStdString(cur(worksheet.DownPayment, document_->regional()))),
                             document_->when(1)));
    return printSchedule(device, windowTitle(), summary, *chart_, *model_);
}
