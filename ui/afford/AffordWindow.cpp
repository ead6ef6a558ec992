#include "AffordWindow.h"

#include "AffordBook.h"
#include "PercentSpinBox.h"
#include "AffordChart.h"
#include "AffordDocument.h"
#include "AffordModel.h"
#include "CanadianAfford.h"
#include "BidiIsolate.h"
#include "Money.h"
#include "FieldText.h"
#include "LoanPlan.h"
#include "MonthlyCost.h"
#include "NumericField.h"
#include "DisplayMask.h"
#include "ReportPrinter.h"
#include "SavedValuesNote.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kBadInput(0xff, 0xe0, 0xe0);

// The compounding list's items.
constexpr Compounding kCompoundings[] = {Compounding::WithEachPayment, Compounding::SemiAnnually,
                                         Compounding::Monthly};

QLabel* buddyLabel(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// A figure's unit: an amount, or a percent of the price.
QComboBox* amountOrPercentBox(const char* name, const QString& accessible)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setProperty("readsNameAndValue", true); // before anything reads it
    box->setAccessibleName(accessible);
    box->addItems({AffordWindow::tr("amount"), AffordWindow::tr("% of the price")});
    return box;
}

} // namespace

AffordWindow::AffordWindow(const AffordChoices& choices, const MaskSeparators& separators, Beeper& beeper,
                           QWidget* owner)
    : ToolWindow({QStringLiteral("afford"), tr("Unable to print the answer."), kHelpContext}, owner),
      separators_(separators), beeper_(beeper)
{
    setObjectName(QStringLiteral("frmAfford"));
    setWindowTitle(tr("How Much Can I Afford?"));
    setAccessibleName(tr("How Much Can I Afford?"));
    document_ = new AffordDocument(this);
    model_ = new AffordModel(*document_, this);
    canadian_ = new CanadianAfford(*document_, this);

    lblSource_ = new QLabel;
    lblSource_->setObjectName(QStringLiteral("lblAffordSource"));
    lblSource_->setWordWrap(true);
    lblSource_->setText(tr("The rate, term, down payment, taxes and insurance start from the worksheet and follow it "
                           "until you change them here."));
    lblSource_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFollow_ = makeLineLabel("lblAffordFollow");
    btnFollow_ = makeFollowButton("btnAffordFollow",
                                  tr("Take the rate, term, down payment, taxes and insurance from the worksheet again"));

    // Income or budget.
    auto* budgetBox = new QGroupBox(tr("Income or budget"));
    rbIncome_ = new QRadioButton(tr("&From income and debts"));
    rbIncome_->setObjectName(QStringLiteral("rbIncome"));
    rbBudget_ = new QRadioButton(tr("A monthly &budget instead"));
    rbBudget_->setObjectName(QStringLiteral("rbBudget"));
    NumericField* income = makeField(IncomeInput);
    NumericField* debts = makeField(DebtsInput);
    debts->setToolTip(tr("Monthly payments on car and student loans, minimum card payments, child support or "
                         "alimony"));
    NumericField* budget = makeField(BudgetInput);
    auto* budgetGrid = new QGridLayout(budgetBox);
    budgetGrid->addWidget(rbIncome_, 0, 0, 1, 2);
    budgetGrid->addWidget(fieldLabel(IncomeInput), 1, 0);
    budgetGrid->addWidget(income, 1, 1);
    budgetGrid->addWidget(fieldLabel(DebtsInput), 2, 0);
    budgetGrid->addWidget(debts, 2, 1);
    budgetGrid->addWidget(rbBudget_, 3, 0, 1, 2);
    budgetGrid->addWidget(fieldLabel(BudgetInput), 4, 0);
    budgetGrid->addWidget(budget, 4, 1);

    // The cash to close: the savings are a second limit beside the monthly one.
    NumericField* savings = makeField(SavingsInput);
    savings->setToolTip(tr("The down payment and the closing costs must fit it; empty or 0 for no limit on the cash"));
    NumericField* closing = makeField(ClosingInput);
    NumericField* closingPercent =
        makeField(ClosingPercentInput);
    cmbClosingKind_ = amountOrPercentBox("cmbClosingKind", tr("Closing costs as"));
    // Every Alt letter of the window is taken: these are reached by Tab, after the budget.
    budgetGrid->addWidget(fieldLabel(SavingsInput), 5, 0);
    budgetGrid->addWidget(savings, 5, 1);
    lblClosing_ = fieldLabel(ClosingInput);
    budgetGrid->addWidget(lblClosing_, 6, 0);
    budgetGrid->addWidget(closing, 6, 1);
    budgetGrid->addWidget(closingPercent, 6, 1);
    budgetGrid->addWidget(cmbClosingKind_, 6, 2);

    // The limits.
    auto* limitsBox = new QGroupBox(tr("Limits, in percent of gross monthly income"));
    cmbPreset_ = new QComboBox;
    cmbPreset_->setObjectName(QStringLiteral("cmbLimits"));
    cmbPreset_->setAccessibleName(tr("Limits"));
    cmbPreset_->addItems({tr("Rule of thumb (28 % / 36 %)"),
                          tr("Conventional loan, manual underwriting (36 % total; up to 45 % with strong credit and "
                             "reserves)"),
                          tr("Conventional loan, automated underwriting (50 % total)"), tr("FHA (31 % / 43 %)"),
                          tr("VA (41 % total)"), tr("Custom"), tr("Canada: CMHC insured, stress test")});
    cmbPreset_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPreset_->setMinimumContentsLength(30);
    for (int k = 0; k < cmbPreset_->count(); ++k)
        cmbPreset_->setItemData(k, cmbPreset_->itemText(k), Qt::ToolTipRole);
    chkHousing_ = new QCheckBox(tr(affordField(HousingLimitInput).caption));
    chkHousing_->setObjectName(QStringLiteral("chkHousingLimit"));
    chkHousing_->setToolTip(tr("Clear for no limit on the housing payment alone"));
    chkTotal_ = new QCheckBox(tr(affordField(TotalLimitInput).caption));
    chkTotal_->setObjectName(QStringLiteral("chkTotalLimit"));
    chkTotal_->setToolTip(tr("Clear for no limit on the housing payment and other debts together"));
    NumericField* housingLimit =
        makeField(HousingLimitInput);
    NumericField* totalLimit = makeField(TotalLimitInput);
    auto* limitsNote = new QLabel(tr("The most a lender may allow, not advice on what is wise to spend."));
    limitsNote->setWordWrap(true);
    auto* limitsGrid = new QGridLayout(limitsBox);
    limitsGrid->addWidget(buddyLabel(tr("&Limits:"), cmbPreset_), 0, 0);
    limitsGrid->addWidget(cmbPreset_, 0, 1, 1, 2);
    limitsGrid->addWidget(chkHousing_, 1, 0);
    limitsGrid->addWidget(housingLimit, 1, 1);
    limitsGrid->addWidget(chkTotal_, 2, 0);
    limitsGrid->addWidget(totalLimit, 2, 1);
    // Beside the limits it is about, so that the window fits a laptop's screen.
    limitsGrid->addWidget(limitsNote, 1, 2, 2, 1);
    limitsGrid->setColumnStretch(2, 1);


    // The loan.
    auto* loanBox = new QGroupBox(tr("The loan"));
    NumericField* rate = makeField(RateInput);
    NumericField* years = makeField(YearsInput);
    NumericField* down = makeField(DownInput);
    NumericField* downPercent =
        makeField(DownPercentInput);
    cmbDownKind_ = amountOrPercentBox("cmbDownKind", tr("Down payment as"));
    NumericField* taxes = makeField(TaxesInput);
    NumericField* taxRate =
        makeField(TaxRateInput);
    cmbTaxKind_ = amountOrPercentBox("cmbTaxKind", tr("Property taxes as"));
    NumericField* insurance = makeField(InsuranceInput);
    NumericField* dues = makeField(DuesInput);
    NumericField* mi = makeField(InsurancePercentInput);
    mi->setToolTip(tr("Charged while the loan is above 80 % of the price; 0 for none"));
    NumericField* heating = makeField(HeatingInput);
    heating->setToolTip(tr("Lenders use an estimate when none is known, often 100 to 200 a month"));
    cmbProgram_ = new QComboBox;
    cmbProgram_->setObjectName(QStringLiteral("cmbAffordProgram"));
    cmbProgram_->setAccessibleName(tr("Loan program"));
    for (LoanProgram program : kLoanPrograms)
        cmbProgram_->addItem(tr(programTitle(program)));
    cmbProgram_->setToolTip(tr("FHA, VA and USDA loans add their fees and premiums; a conventional loan its "
                               "mortgage insurance"));
    cmbCompounding_ = new QComboBox;
    cmbCompounding_->setObjectName(QStringLiteral("cmbAffordCompounding"));
    cmbCompounding_->setAccessibleName(tr("Interest compounded"));
    cmbCompounding_->addItems({tr("with each payment"), tr("semi-annually (Canadian fixed rate)"), tr("monthly")});
    auto* loanGrid = new QGridLayout(loanBox);
    loanGrid->addWidget(fieldLabel(RateInput), 0, 0);
    loanGrid->addWidget(rate, 0, 1);
    loanGrid->addWidget(fieldLabel(YearsInput), 1, 0);
    loanGrid->addWidget(years, 1, 1);
    lblDown_ = fieldLabel(DownInput);
    loanGrid->addWidget(lblDown_, 2, 0);
    loanGrid->addWidget(down, 2, 1);
    loanGrid->addWidget(downPercent, 2, 1);
    loanGrid->addWidget(cmbDownKind_, 2, 2);
    lblTaxes_ = fieldLabel(TaxesInput);
    loanGrid->addWidget(lblTaxes_, 3, 0);
    loanGrid->addWidget(taxes, 3, 1);
    loanGrid->addWidget(taxRate, 3, 1);
    loanGrid->addWidget(cmbTaxKind_, 3, 2);
    loanGrid->addWidget(fieldLabel(InsuranceInput), 4, 0);
    loanGrid->addWidget(insurance, 4, 1);
    loanGrid->addWidget(fieldLabel(DuesInput), 5, 0);
    loanGrid->addWidget(dues, 5, 1);
    loanGrid->addWidget(fieldLabel(InsurancePercentInput), 6, 0);
    loanGrid->addWidget(mi, 6, 1);
    loanGrid->addWidget(buddyLabel(tr("Loan program (con&ventional, FHA, VA, USDA):"), cmbProgram_), 7, 0);
    loanGrid->addWidget(cmbProgram_, 7, 1, 1, 2);
    loanGrid->addWidget(buddyLabel(tr("Compounding, as &quoted:"), cmbCompounding_), 8, 0);
    loanGrid->addWidget(cmbCompounding_, 8, 1, 1, 2);
    lblHeating_ = fieldLabel(HeatingInput);
    loanGrid->addWidget(lblHeating_, 9, 0);
    loanGrid->addWidget(heating, 9, 1);
    edtAdjustable_ = new QLineEdit;
    edtAdjustable_->setObjectName(QStringLiteral("edtAffordArm"));
    edtAdjustable_->setAccessibleName(tr("Adjustable rate, F/A:margin:caps"));
    edtAdjustable_->setPlaceholderText(tr("fixed"));
    edtAdjustable_->setToolTip(tr("An adjustable rate starting at the rate above, as lenders write it: 5/6:2.75:2/1/5. "
                                  "The price is found at the rate a lender qualifies it at. Empty: a fixed rate."));
    edtIndex_ = percentSpinBox("edtAffordIndex", tr("Index today, percent"), -99.9999, 99.9999, 4.3);
    loanGrid->addWidget(buddyLabel(tr("Ad&justable (F/A:margin:caps):"), edtAdjustable_), 10, 0);
    loanGrid->addWidget(edtAdjustable_, 10, 1);
    loanGrid->addWidget(buddyLabel(tr("Index today:"), edtIndex_), 11, 0);
    loanGrid->addWidget(edtIndex_, 11, 1);
    const auto adjustableEdited = [this] {
        document_->setAdjustable(edtAdjustable_->text(), Rate::nearest(edtIndex_->value()).value_or(Rate()));
        edtIndex_->setEnabled(document_->adjustable().has_value());
    };
    connect(edtAdjustable_, &QLineEdit::textChanged, this, adjustableEdited);
    connect(edtIndex_, &QDoubleSpinBox::valueChanged, this, adjustableEdited);
    edtIndex_->setEnabled(false);
    loanGrid->setRowStretch(12, 1);

    lblSentence_ = new QLabel;
    lblSentence_->setObjectName(QStringLiteral("lblAffordSentence"));
    lblSentence_->setWordWrap(true);
    lblSentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = lblSentence_->font();
    big.setBold(true);
    if (big.pointSizeF() > 0)
        big.setPointSizeF(big.pointSizeF() * 1.15);
    else
        big.setPixelSize(big.pixelSize() * 115 / 100);
    lblSentence_->setFont(big);
    lblMessage_ = makeMessageLabel();
    lblAdjustable_ = new QLabel;
    lblAdjustable_->setObjectName(QStringLiteral("lblAffordAdjustable"));
    lblAdjustable_->setWordWrap(true);
    lblAdjustable_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAdjustable_->hide();
    QLabel* note = makeNoteLabel();
    lblCost_ = makeLineLabel("lblAffordCost");

    table_ = makeReportTable("tblAfford", tr("The monthly breakdown"), model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(AffordModel::FigureColumn, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(AffordModel::AmountColumn, QHeaderView::ResizeToContents);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);
    copyFromView(table_);
    chart_ = new AffordChart(*document_);
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("splitAfford"));
    split->addWidget(table_);
    split->addWidget(chart_);
    // Wide enough for its longest figures' names beside the amounts, whole.
    const QFontMetrics metrics(table_->font());
    int longest = 0;
    for (const QString& figure : {AffordModel::tr("Cash to close (down payment and closing costs)"),
                                  AffordModel::tr("Principal and interest at the qualifying rate"),
                                  AffordModel::tr("Total ratio, with other debts")})
        longest = std::max(longest, metrics.horizontalAdvance(figure));
    table_->setMinimumWidth(longest + metrics.horizontalAdvance(QStringLiteral("$999,999,999.99")) + 90);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    btnUsePrice_ = new QPushButton(tr("Use This &Price"));
    btnUsePrice_->setObjectName(QStringLiteral("btnUsePrice"));
    btnUsePrice_->setToolTip(tr("Put this price, its down payment and taxes into the worksheet and work it out"));
    lblUseNote_ = new QLabel;
    lblUseNote_->setObjectName(QStringLiteral("lblUsePriceNote"));
    lblUseNote_->setWordWrap(true);
    auto* useRow = new QHBoxLayout;
    useRow->addWidget(btnUsePrice_);
    useRow->addWidget(lblUseNote_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(budgetBox);
    left->addWidget(limitsBox);
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(left, 1);
    inputs->addWidget(loanBox, 1);
    auto* followRow = new QHBoxLayout;
    followRow->addWidget(lblFollow_, 1);
    followRow->addWidget(btnFollow_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(followRow);
    layout->addWidget(lblSource_);
    layout->addWidget(note);
    layout->addLayout(inputs);
    layout->addWidget(lblSentence_);
    layout->addWidget(lblAdjustable_);
    layout->addWidget(lblMessage_);
    layout->addWidget(lblCost_);
    layout->addWidget(split, 1);
    layout->addLayout(useRow);
    layout->addLayout(buttonRow(tr("Pr&int..."), tr("Copy the figures for a spreadsheet (Ctrl+C)")));
    addCopyShortcut();
    addHelpShortcut("actAffordHelp");

    // Top to bottom, left column first.
    QWidget* order[] = {btnFollow_, rbIncome_, income, debts, rbBudget_, budget, savings, closing, closingPercent,
                        cmbClosingKind_, cmbPreset_, chkHousing_, housingLimit, chkTotal_, totalLimit, rate, years,
                        down, downPercent, cmbDownKind_, taxes, taxRate, cmbTaxKind_, insurance, dues, mi, cmbProgram_, cmbCompounding_, heating, edtAdjustable_,
                        edtIndex_, lblSentence_, table_, chart_,
                        btnUsePrice_};
    lblSentence_->setFocusPolicy(Qt::TabFocus); // the answer in words, read where Tab reaches it
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        setTabOrder(order[k], order[k + 1]);

    connect(rbIncome_, &QRadioButton::toggled, this, [this] { document_->setUseBudget(rbBudget_->isChecked()); });
    connect(cmbPreset_, &QComboBox::activated, this, &AffordWindow::presetChosen);
    connect(chkHousing_, &QCheckBox::toggled, this, [this](bool on) { document_->setLimitUsed(HousingLimitInput, on); });
    connect(chkTotal_, &QCheckBox::toggled, this, [this](bool on) { document_->setLimitUsed(TotalLimitInput, on); });
    connect(cmbCompounding_, &QComboBox::currentIndexChanged, this, [this](int index) {
        document_->setCompounding(kCompoundings[std::clamp(index, 0, int(std::size(kCompoundings)) - 1)]);
    });
    connect(cmbDownKind_, &QComboBox::currentIndexChanged, this,
            [this](int index) { document_->setDownInPercent(index == 1); });
    connect(cmbTaxKind_, &QComboBox::currentIndexChanged, this,
            [this](int index) { document_->setTaxesAsRate(index == 1); });
    connect(cmbClosingKind_, &QComboBox::currentIndexChanged, this, [this](int index) {
        document_->setClosingInPercent(index == 1);
        // The amount the percent came to is the plan's closing costs now.
        if (plan() && plan()->values().closingCosts != document_->money(ClosingInput))
            plan()->setClosingCosts(document_->money(ClosingInput));
    });
    connect(btnUsePrice_, &QPushButton::clicked, this, &AffordWindow::usePrice);
    connect(cmbProgram_, &QComboBox::activated, this, [this](int index) {
        const LoanProgram program =
            index >= 0 && index < int(std::size(kLoanPrograms)) ? kLoanPrograms[index] : LoanProgram::Conventional;
        document_->setProgram(program);
        if (plan())
            plan()->setProgram(program); // heard back in showPlan
    });
    connect(document_, &AffordDocument::changed, this, &AffordWindow::showDocument);

    document_->setChoices(choices);
    // Opens in its first field, selected whole: typing replaces it.
    for (QWidget* widget : order) {
        if (auto* f = qobject_cast<NumericField*>(widget); f && f->isEnabled()) {
            f->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    resize(920, 820);
}

NumericField* AffordWindow::makeField(Input input)
{
    const AffordField& field = affordField(input);
    auto* f = new NumericField(field.mask, separators_, beeper_);
    f->setObjectName(QLatin1String(field.objectName));
    f->setAccessibleName(tr(field.accessibleName));
    f->setAlignment(Qt::AlignRight);
    f->setClickSelectsAll(true);
    f->setMinimumWidth(QFontMetrics(f->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    f->setMaximumWidth(f->minimumWidth() + 40);
    fields_[std::size_t(input)] = f;
    connect(f, &QLineEdit::textChanged, this, [this, input] { fieldEdited(input); });
    return f;
}

QLabel* AffordWindow::fieldLabel(Input input)
{
    return buddyLabel(tr(affordField(input).caption), fields_[std::size_t(input)]);
}

// The document's value of an input, and a field's, as the field holds it.
double AffordWindow::documentValue(Input input) const
{
    switch (affordField(input).mask.decimals) {
    case Money::decimals:
        return document_->money(input).toDouble();
    case Percent::decimals:
        return document_->percent(input).toDouble();
    case Rate::decimals:
        return document_->rate().toDouble();
    }
    return document_->years();
}

void AffordWindow::fieldEdited(Input input)
{
    // The one place a field's double becomes the value of its unit.
    const double value = fields_[std::size_t(input)]->value();
    bool changed = false;
    switch (affordField(input).mask.decimals) {
    case Money::decimals:
        changed = document_->setValue(input, Money::nearest(value).value_or(Money()));
        break;
    case Percent::decimals:
        changed = document_->setValue(input, Percent::nearest(value).value_or(Percent()));
        break;
    case Rate::decimals:
        changed = document_->setRate(Rate::nearest(value).value_or(Rate()));
        break;
    default:
        changed = document_->setYears(int(nearestUnits(value, 0).value_or(0)));
    }
    if (!changed || !plan())
        return;
    // Dues, mortgage insurance and closing costs are the plan's: every tool window shows what is typed here.
    if (input == DuesInput)
        plan()->setDues(document_->money(DuesInput));
    if (input == InsurancePercentInput)
        plan()->setMortgageInsurance(document_->percent(InsurancePercentInput));
    if (input == ClosingInput)
        plan()->setClosingCosts(document_->money(ClosingInput));
}

bool AffordWindow::used() const
{
    return document_->used();
}

bool AffordWindow::canadian() const
{
    return document_->canada();
}

std::vector<ProfileEntry> AffordWindow::entriesToSave(const ProfileSnapshot& loaded) const
{
    if (!used())
        return {};
    return AffordEntriesToSave(loaded, choices());
}

std::vector<ProfileEntry> AffordWindow::entriesAsRead(const ProfileSnapshot& loaded) const
{
    if (!used())
        return {};
    return AffordEntries(LoadAffordChoices(loaded));
}

AffordChoices AffordWindow::choices() const
{
    return document_->choices();
}

void AffordWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    document_->setWorksheet(values, regional);
}

void AffordWindow::noteUnread(const std::vector<std::string>& keys)
{
    const auto listed = [&keys](const char* key) {
        return key && std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // The kind of a figure that may be a percent of the price.
    const auto kindBox = [this](Input amount) {
        return amount == DownInput ? cmbDownKind_ : amount == TaxesInput ? cmbTaxKind_ : cmbClosingKind_;
    };
    QList<UnreadValue> values;
    // The mode and the kinds, named as their group and lists are, with the choice shown.
    const auto noteChoice = [&](const char* key, const QString& what, const QString& instead) {
        if (listed(key))
            values.append({what, instead});
    };
    if (const auto* budgetBox = qobject_cast<const QGroupBox*>(rbIncome_->parentWidget()))
        noteChoice("Mode", budgetBox->title(), plainCaption(rbIncome_->text()));
    noteChoice("Rules", cmbPreset_->accessibleName(), cmbPreset_->currentText());
    // The inputs in the window's order; each kind after its amount, as its list follows it.
    for (std::size_t k = 0; k < kAffordInputs; ++k) {
        const Input input = Input(k);
        const AffordField& field = affordField(input);
        if (input == TaxesInput)
            noteChoice("DownKind", cmbDownKind_->accessibleName(), cmbDownKind_->currentText());
        if (input == InsuranceInput)
            noteChoice("TaxKind", cmbTaxKind_->accessibleName(), cmbTaxKind_->currentText());
        if (input == ClosingPercentInput)
            noteChoice("ClosingKind", cmbClosingKind_->accessibleName(), cmbClosingKind_->currentText());
        if (input == HeatingInput)
            noteChoice("Compounding", cmbCompounding_->accessibleName(), cmbCompounding_->itemText(0));
        if (!listed(field.key))
            continue;
        QString caption = plainCaption(tr(field.caption));
        if (field.amount != input) // a percent of the price, on its amount's row
            caption = tr("%1 (%2)").arg(caption, kindBox(field.amount)->itemText(1));
        const QString instead = field.followsWorksheet ? tr("follows the worksheet")
                                : field.mask.decimals == Money::decimals
                                    ? document_->money(document_->money(input))
                                    : isolated(fields_[k]->text()) + QStringLiteral(" %");
        values.append({caption, instead});
    }
    showSavedValuesNote(values);
}

void AffordWindow::presetChosen(int index)
{
    document_->chooseLimits(index);
    // The FHA and VA limits come with their programs: the plan's program too.
    if (plan() && plan()->values().program != document_->program())
        plan()->setProgram(document_->program());
}

void AffordWindow::showChoices()
{
    // The document's choices on the widgets; each widget's own signal then
    // hands the document what it already has, which changes nothing.
    const AffordDocument& d = *document_;
    rbIncome_->setChecked(!d.useBudget());
    rbBudget_->setChecked(d.useBudget());
    chkHousing_->setChecked(d.limitUsed(HousingLimitInput));
    chkTotal_->setChecked(d.limitUsed(TotalLimitInput));
    cmbPreset_->setCurrentIndex(d.limitsItem());
    cmbCompounding_->setCurrentIndex(
        int(std::find(std::begin(kCompoundings), std::end(kCompoundings), d.compounding()) - std::begin(kCompoundings)));
    cmbDownKind_->setCurrentIndex(d.downInPercent() ? 1 : 0);
    cmbTaxKind_->setCurrentIndex(d.taxesAsRate() ? 1 : 0);
    cmbClosingKind_->setCurrentIndex(d.closingInPercent() ? 1 : 0);
    cmbProgram_->setCurrentIndex(int(d.program()));
    for (std::size_t k = 0; k < kAffordInputs; ++k) {
        const int decimals = affordField(Input(k)).mask.decimals;
        const double value = documentValue(Input(k));
        if (nearestUnits(fields_[k]->value(), decimals) != nearestUnits(value, decimals))
            fields_[k]->setValue(value); // never while the user types it: it holds what was typed
    }
}

void AffordWindow::showModes()
{
    const bool byIncome = !document_->useBudget();
    const bool canada = document_->canada();
    for (Input input : {IncomeInput, DebtsInput, HousingLimitInput, TotalLimitInput})
        field(input)->setEnabled(byIncome);
    field(BudgetInput)->setEnabled(!byIncome);
    cmbPreset_->setEnabled(byIncome);
    // The Canadian rules qualify an income; home insurance and US mortgage
    // insurance are not counted, heating is.
    rbBudget_->setEnabled(!canada);
    field(InsuranceInput)->setEnabled(!canada);
    field(InsurancePercentInput)->setEnabled(!canada && document_->program() == LoanProgram::Conventional);
    field(HeatingInput)->setVisible(canada);
    lblHeating_->setVisible(canada);
    chart_->setVisible(!canada);
    table_->setModel(canada ? static_cast<QAbstractItemModel*>(canadian_) : model_);
    chkHousing_->setEnabled(byIncome);
    chkTotal_->setEnabled(byIncome);
    field(HousingLimitInput)->setEnabled(byIncome && document_->limitUsed(HousingLimitInput));
    field(TotalLimitInput)->setEnabled(byIncome && document_->limitUsed(TotalLimitInput));
    const bool downPercent = document_->downInPercent();
    field(DownInput)->setVisible(!downPercent);
    field(DownPercentInput)->setVisible(downPercent);
    lblDown_->setBuddy(field(downPercent ? DownPercentInput : DownInput));
    const bool taxRate = document_->taxesAsRate();
    field(TaxesInput)->setVisible(!taxRate);
    field(TaxRateInput)->setVisible(taxRate);
    lblTaxes_->setBuddy(field(taxRate ? TaxRateInput : TaxesInput));
    const bool closingPercent = document_->closingInPercent();
    field(ClosingInput)->setVisible(!closingPercent);
    field(ClosingPercentInput)->setVisible(closingPercent);
    lblClosing_->setBuddy(field(closingPercent ? ClosingPercentInput : ClosingInput));
    // The Canadian answer has no cash limit.
    for (Input input : {SavingsInput, ClosingInput, ClosingPercentInput})
        field(input)->setEnabled(!canada);
    cmbClosingKind_->setEnabled(!canada);
}

void AffordWindow::showDocument()
{
    if (document_->used())
        dismissSavedValuesNote();
    showChoices();
    showModes();
    // The inputs that are out of range, marked in red with what they take.
    QStringList messages;
    for (std::size_t i = 0; i < kAffordInputs; ++i) {
        const QString problem = document_->problem(Input(i));
        fields_[i]->setBackground(problem.isEmpty() ? Qt::white : kBadInput);
        fields_[i]->setAccessibleDescription(problem);
        if (!problem.isEmpty())
            messages << problem;
    }
    lblMessage_->setText(messages.join(u' '));
    lblMessage_->setVisible(!messages.isEmpty());
    showFollowing();
    if (document_->canada()) {
        canadian_->setInput(document_->canadianInput());
        lblSentence_->setText(canadian_->sentence());
        // The US answer's lines say nothing of the Canadian one.
        for (QLabel* usLine : {lblAdjustable_, lblCost_}) {
            usLine->clear();
            usLine->hide();
        }
        btnUsePrice_->setEnabled(false);
        lblUseNote_->setText(canadian_->answer().ok()
                                 ? tr("The worksheet works out a US payment, compounded with each payment: the "
                                      "Canadian price is not put there.")
                                 : QString());
        table_->resizeColumnToContents(CanadianAfford::AmountColumn);
        return;
    }
    lblSentence_->setText(document_->sentence());
    lblAdjustable_->setText(document_->adjustableSentence());
    lblAdjustable_->setVisible(!lblAdjustable_->text().isEmpty());
    const bool answer = document_->hasAnswer();
    // The answer's whole monthly cost, as the worksheet would show its PITI once this price is used.
    QStringList cost;
    if (answer && plan()) {
        const PriceFigures& f = document_->answer().answer;
        PlanLoan loan;
        loan.price = priceInCents(f.price);
        loan.baseLoan = f.loan - f.financedFee;
        loan.rate = document_->input().rate;
        loan.months = document_->input().years * 12;
        loan.payment = centsAsShown(worksheetMonthlyPI(loan.baseLoan.toDouble(), loan.rate.toDouble(), loan.months));
        loan.piti = loan.payment + f.taxesAndInsurance;
        // The document's plan, the one the table rests on: the shared plan hears a typed value only after it.
        cost = monthlyCost(document_->plan(), loan, document_->regional()).lines();
    }
    lblCost_->setText(cost.join(u' '));
    lblCost_->setVisible(!cost.isEmpty());
    const int years = document_->input().years;
    const bool worksheetTerm = years == 15 || years == 20 || years == 30;
    btnUsePrice_->setEnabled(answer && worksheetTerm);
    lblUseNote_->setText(!answer          ? QString()
                         : worksheetTerm ? tr("Puts %1, its down payment and this window's rate, term, taxes and insurance into the "
                                                "worksheet and works it out.")
                                               .arg(document_->wholeDollars(document_->answer().answer.price))
                                         : tr("The worksheet's terms are 15, 20 and 30 years: choose one of them "
                                              "to use this price there."));
    table_->resizeColumnToContents(AffordModel::AmountColumn);
}

void AffordWindow::usePrice()
{
    const Affordability& a = document_->answer();
    const int years = document_->input().years;
    if (!a.ok() || (years != 15 && years != 20 && years != 30))
        return;
    WorksheetValues inputs = document_->worksheet();
    inputs.SalesPrice = double(a.answer.price);
    inputs.DownPayment = a.answer.downPayment.toDouble();
    inputs.InterestRate = document_->input().rate.toDouble();
    inputs.Term = years;
    inputs.AnnualTaxes = a.answer.annualTaxes.toDouble();
    inputs.AnnualInsurance = document_->input().annualInsurance.toDouble();
    emit worksheetChosen(inputs); // the worksheet's inputs that show this price's P&I and PITI
}


void AffordWindow::showPlan()
{
    document_->setPlan(plan()->values());
}

void AffordWindow::followWorksheetAgain()
{
    document_->followWorksheetAgain();
}

void AffordWindow::showFollowing()
{
    const QString line = document_->followingLine();
    lblFollow_->setText(line);
    lblFollow_->setVisible(!line.isEmpty());
    btnFollow_->setVisible(document_->anyOwnValue());
    // While values are this window's own, the first line and its action say
    // which: the general line gives way, so that the window fits a laptop's screen.
    lblSource_->setVisible(!document_->anyOwnValue());
}

bool AffordWindow::hasReport() const
{
    return canadian() ? canadian_->answer().ok() : document_->hasAnswer();
}

QString AffordWindow::whyNoReport() const
{
    return canadian() ? canadian_->sentence() : document_->sentence();
}

QString AffordWindow::copyText() const
{
    QString text = QString::fromStdString(csv());
    text.replace(u',', u'\t');
    text.remove(u'\r');
    return text;
}

std::string AffordWindow::csv() const
{
    return canadian() ? canadian_->csv() : document_->csv();
}

Book AffordWindow::book() const
{
    if (canadian())
        return canadianAffordabilityBook(canadian_->input(), canadian_->answer());
    return affordabilityBook(document_->qualifyingInput(), document_->answer(), document_->adjustableFigures());
}

const RegionalSettings& AffordWindow::moneyFormat() const
{
    return document_->regional();
}

QStringList AffordWindow::reportSummary() const
{
    if (canadian())
        return {canadian_->inputsText(), canadian_->sentence()};
    return {document_->inputsText(), document_->sentence(), document_->adjustableSentence()};
}

bool AffordWindow::drawReport(QPagedPaintDevice& device) const
{
    // The printout names the loan the answer is: its amount, rate and term, and the home it buys.
    QStringList summary = reportSummary();
    const Affordability& answer = document_->answer();
    if (!canadian() && answer.ok())
        summary.prepend(tr("The loan: %1 at %2 for %3 years, on a home of %4 with %5 down.")
                            .arg(document_->money(answer.answer.loan), document_->rate(document_->input().rate))
                            .arg(document_->input().years)
                            .arg(document_->money(priceInCents(answer.answer.price)),
                                 document_->money(answer.answer.downPayment)));
    return printReport(device, windowTitle(), summary,
                       canadian() ? std::function<void(QPainter&, const QRectF&)>()
                               : [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                       ReportTable{canadian() ? static_cast<const QAbstractItemModel*>(canadian_) : model_, {0.65, 0.35},
                                   0, 0});
}
