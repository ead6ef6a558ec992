#include "AffordWindow.h"

#include "AffordBook.h"
#include "PercentSpinBox.h"
#include "AffordChart.h"
#include "AffordDocument.h"
#include "AffordModel.h"
#include "CanadianAfford.h"
#include "BidiIsolate.h"
#include "Money.h"
#include "MoneyText.h"
#include "FieldText.h"
#include "LoanPlan.h"
#include "LocalDecimal.h"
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
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kBadInput(0xff, 0xe0, 0xe0);

// Each input's decimals: what its field shows, in units of its last decimal.
constexpr int kDecimals[AffordWindow::InputCount] = {2, 2, 2, 3, 3, 4, 0, 2, 3, 2, 3, 2, 2, 3, 2, 2, 2, 3};
// The limits' item after the US ones: Canadian lenders' rules.
constexpr int kCanadaPreset = kLimitPresets;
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
    NumericField* income = makeField(IncomeInput, kMoneyMask, "edtIncome", tr("Gross annual income, before tax"));
    NumericField* debts = makeField(DebtsInput, kMoneyMask, "edtDebts", tr("Other debts, payments a month"));
    debts->setToolTip(tr("Monthly payments on car and student loans, minimum card payments, child support or "
                         "alimony"));
    NumericField* budget = makeField(BudgetInput, kMoneyMask, "edtBudget", tr("Housing budget a month"));
    auto* budgetGrid = new QGridLayout(budgetBox);
    budgetGrid->addWidget(rbIncome_, 0, 0, 1, 2);
    budgetGrid->addWidget(buddyLabel(tr("Gross &annual income (before tax):"), income), 1, 0);
    budgetGrid->addWidget(income, 1, 1);
    budgetGrid->addWidget(buddyLabel(tr("Other debts a m&onth:"), debts), 2, 0);
    budgetGrid->addWidget(debts, 2, 1);
    budgetGrid->addWidget(rbBudget_, 3, 0, 1, 2);
    budgetGrid->addWidget(buddyLabel(tr("Housing b&udget a month:"), budget), 4, 0);
    budgetGrid->addWidget(budget, 4, 1);

    // The cash to close: the savings are a second limit beside the monthly one.
    NumericField* savings = makeField(SavingsInput, kMoneyMask, "edtSavings",
                                      tr("Savings for the down payment and closing"));
    savings->setToolTip(tr("The down payment and the closing costs must fit it; empty or 0 for no limit on the cash"));
    NumericField* closing = makeField(ClosingInput, kMoneyMask, "edtClosingCosts", tr("Closing costs"));
    NumericField* closingPercent =
        makeField(ClosingPercentInput, kPointsMask, "edtClosingPercent", tr("Closing costs, percent of the price"));
    cmbClosingKind_ = amountOrPercentBox("cmbClosingKind", tr("Closing costs as"));
    // Every Alt letter of the window is taken: these are reached by Tab, after the budget.
    budgetGrid->addWidget(buddyLabel(tr("Savings for the down payment and closing:"), savings), 5, 0);
    budgetGrid->addWidget(savings, 5, 1);
    lblClosing_ = buddyLabel(tr("Closing costs, with points:"), closing);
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
    chkHousing_ = new QCheckBox(tr("&Housing limit (%):"));
    chkHousing_->setObjectName(QStringLiteral("chkHousingLimit"));
    chkHousing_->setToolTip(tr("Clear for no limit on the housing payment alone"));
    chkTotal_ = new QCheckBox(tr("&Total limit (%):"));
    chkTotal_->setObjectName(QStringLiteral("chkTotalLimit"));
    chkTotal_->setToolTip(tr("Clear for no limit on the housing payment and other debts together"));
    NumericField* housingLimit =
        makeField(HousingLimitInput, kPointsMask, "edtHousingLimit", tr("Housing limit, percent of gross monthly income"));
    NumericField* totalLimit = makeField(TotalLimitInput, kPointsMask, "edtTotalLimit",
                                         tr("Total limit with other debts, percent of gross monthly income"));
    auto* limitsNote = new QLabel(tr("The most a lender may allow, not advice on what is wise to spend."));
    limitsNote->setWordWrap(true);
    auto* limitsGrid = new QGridLayout(limitsBox);
    limitsGrid->addWidget(buddyLabel(tr("&Limits:"), cmbPreset_), 0, 0);
    limitsGrid->addWidget(cmbPreset_, 0, 1);
    limitsGrid->addWidget(chkHousing_, 1, 0);
    limitsGrid->addWidget(housingLimit, 1, 1, Qt::AlignLeft);
    limitsGrid->addWidget(chkTotal_, 2, 0);
    limitsGrid->addWidget(totalLimit, 2, 1, Qt::AlignLeft);
    limitsGrid->addWidget(limitsNote, 3, 0, 1, 2);


    // The loan.
    auto* loanBox = new QGroupBox(tr("The loan"));
    NumericField* rate = makeField(RateInput, kRateMask, "edtAffordRate", tr("Interest rate, percent a year"));
    NumericField* years = makeField(YearsInput, kYearsMask, "edtAffordYears", tr("Term in years, 1 to 50"));
    NumericField* down = makeField(DownInput, kMoneyMask, "edtAffordDown", tr("Down payment"));
    NumericField* downPercent =
        makeField(DownPercentInput, kPointsMask, "edtAffordDownPercent", tr("Down payment, percent of the price"));
    cmbDownKind_ = amountOrPercentBox("cmbDownKind", tr("Down payment as"));
    NumericField* taxes = makeField(TaxesInput, kMoneyMask, "edtAffordTaxes", tr("Property taxes a year"));
    NumericField* taxRate =
        makeField(TaxRateInput, kPointsMask, "edtAffordTaxRate", tr("Property taxes, percent of the price a year"));
    cmbTaxKind_ = amountOrPercentBox("cmbTaxKind", tr("Property taxes as"));
    NumericField* insurance = makeField(InsuranceInput, kMoneyMask, "edtAffordInsurance", tr("Home insurance a year"));
    NumericField* dues = makeField(DuesInput, kMoneyMask, "edtDues", tr("HOA or condo dues a month"));
    NumericField* mi = makeField(InsurancePercentInput, kPointsMask, "edtMortgageInsurance",
                                 tr("Mortgage insurance, percent of the loan a year"));
    mi->setToolTip(tr("Charged while the loan is above 80 % of the price; 0 for none"));
    NumericField* heating = makeField(HeatingInput, kMoneyMask, "edtHeating", tr("Heating a month"));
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
    loanGrid->addWidget(buddyLabel(tr("&Rate (% a year):"), rate), 0, 0);
    loanGrid->addWidget(rate, 0, 1);
    loanGrid->addWidget(buddyLabel(tr("Ter&m (years):"), years), 1, 0);
    loanGrid->addWidget(years, 1, 1);
    lblDown_ = buddyLabel(tr("Do&wn payment:"), down);
    loanGrid->addWidget(lblDown_, 2, 0);
    loanGrid->addWidget(down, 2, 1);
    loanGrid->addWidget(downPercent, 2, 1);
    loanGrid->addWidget(cmbDownKind_, 2, 2);
    lblTaxes_ = buddyLabel(tr("Property ta&xes a year:"), taxes);
    loanGrid->addWidget(lblTaxes_, 3, 0);
    loanGrid->addWidget(taxes, 3, 1);
    loanGrid->addWidget(taxRate, 3, 1);
    loanGrid->addWidget(cmbTaxKind_, 3, 2);
    loanGrid->addWidget(buddyLabel(tr("Home i&nsurance a year:"), insurance), 4, 0);
    loanGrid->addWidget(insurance, 4, 1);
    loanGrid->addWidget(buddyLabel(tr("HOA or condo due&s a month:"), dues), 5, 0);
    loanGrid->addWidget(dues, 5, 1);
    loanGrid->addWidget(buddyLabel(tr("Mort&gage insurance (% a year):"), mi), 6, 0);
    loanGrid->addWidget(mi, 6, 1);
    loanGrid->addWidget(buddyLabel(tr("Loan program (con&ventional, FHA, VA, USDA):"), cmbProgram_), 7, 0);
    loanGrid->addWidget(cmbProgram_, 7, 1, 1, 2);
    loanGrid->addWidget(buddyLabel(tr("Compounding, as &quoted:"), cmbCompounding_), 8, 0);
    loanGrid->addWidget(cmbCompounding_, 8, 1, 1, 2);
    lblHeating_ = buddyLabel(tr("Heating a month (&your lender's figure):"), heating);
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
        document_->setAdjustable(edtAdjustable_->text(), edtIndex_->value());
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
    table_->setMinimumWidth(QFontMetrics(table_->font()).horizontalAdvance(
                                tr("Total ratio, with other debts") + QStringLiteral("$999,999,999.99")) + 90);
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

    connect(rbIncome_, &QRadioButton::toggled, this, [this] {
        showModes();
        if (!applying_) {
            used_ = true;
            recompute();
        }
    });
    connect(cmbPreset_, &QComboBox::activated, this, &AffordWindow::presetChosen);
    for (QCheckBox* box : {chkHousing_, chkTotal_})
        connect(box, &QCheckBox::toggled, this, [this] {
            showModes();
            if (applying_)
                return;
            used_ = true;
            const QSignalBlocker quiet(cmbPreset_);
            cmbPreset_->setCurrentIndex(limitsPreset());
            recompute();
        });
    connect(cmbCompounding_, &QComboBox::currentIndexChanged, this, [this] {
        if (applying_)
            return;
        used_ = true;
        recompute();
    });
    for (QComboBox* box : {cmbDownKind_, cmbTaxKind_, cmbClosingKind_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            showModes();
            if (applying_)
                return;
            used_ = true;
            recompute();
        });
    connect(btnUsePrice_, &QPushButton::clicked, this, &AffordWindow::usePrice);
    connect(cmbProgram_, &QComboBox::activated, this, [this] {
        used_ = true;
        if (plan())
            plan()->setProgram(shownProgram()); // heard back in showPlan
        recompute();
    });
    connect(document_, &AffordDocument::changed, this, &AffordWindow::showDocument);

    applyChoices(choices);
    // Opens in its first field, selected whole: typing replaces it.
    for (QWidget* widget : order) {
        if (auto* f = qobject_cast<NumericField*>(widget); f && f->isEnabled()) {
            f->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    resize(920, 820);
}

NumericField* AffordWindow::makeField(Input input, const DisplayMask& mask, const char* name,
                                      const QString& accessible)
{
    auto* f = new NumericField(mask, separators_, beeper_);
    f->setObjectName(QLatin1String(name));
    f->setAccessibleName(accessible);
    f->setAlignment(Qt::AlignRight);
    f->setClickSelectsAll(true);
    f->setMinimumWidth(QFontMetrics(f->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    f->setMaximumWidth(f->minimumWidth() + 40);
    fields_[std::size_t(input)] = f;
    connect(f, &QLineEdit::textChanged, this, [this, input] { userChanged(input); });
    return f;
}

template <class Unit>
Unit AffordWindow::shown(Input input) const
{
    Q_ASSERT(Unit::decimals == kDecimals[input]);
    return Unit::nearest(fields_[std::size_t(input)]->value()).value_or(Unit());
}

int AffordWindow::shownYears() const
{
    return int(nearestUnits(fields_[YearsInput]->value(), kDecimals[YearsInput]).value_or(0));
}

void AffordWindow::applyChoices(const AffordChoices& c)
{
    {
        const QScopedValueRollback guard(applying_, true);
        const auto set = [this](Input input, auto figure) {
            Q_ASSERT(decltype(figure)::decimals == kDecimals[input]);
            fields_[std::size_t(input)]->setValue(figure.toDouble());
        };
        rbIncome_->setChecked(!c.useBudget);
        rbBudget_->setChecked(c.useBudget);
        set(IncomeInput, c.income);
        set(DebtsInput, c.debts);
        set(BudgetInput, c.budget);
        chkHousing_->setChecked(c.housingLimit.has_value());
        chkTotal_->setChecked(c.totalLimit.has_value());
        set(HousingLimitInput,
            c.housingLimit.value_or(presetLimits(LimitPreset::RuleOfThumb)->housing.value_or(Percent())));
        set(TotalLimitInput, c.totalLimit.value_or(presetLimits(LimitPreset::RuleOfThumb)->total.value_or(Percent())));
        canada_ = c.canada && !c.useBudget; // the Canadian rules qualify an income
        cmbPreset_->setCurrentIndex(canada_ ? kCanadaPreset : int(presetOf(c.housingLimit, c.totalLimit)));
        cmbCompounding_->setCurrentIndex(int(std::find(std::begin(kCompoundings), std::end(kCompoundings),
                                                       c.compounding) - std::begin(kCompoundings)));
        set(HeatingInput, c.heating);
        ownValue_ = {};
        ownValue_[RateInput] = c.rate.has_value();
        ownValue_[YearsInput] = c.years.has_value();
        ownValue_[DownInput] = c.down.has_value();
        ownValue_[TaxesInput] = c.taxes.has_value();
        ownValue_[InsuranceInput] = c.insurance.has_value();
        keptValue_ = ownValue_;
        set(RateInput, c.rate.value_or(Rate()));
        fields_[YearsInput]->setValue(double(c.years.value_or(0)));
        set(DownInput, c.down.value_or(Money()));
        set(TaxesInput, c.taxes.value_or(Money()));
        set(InsuranceInput, c.insurance.value_or(Money()));
        cmbDownKind_->setCurrentIndex(c.downInPercent ? 1 : 0);
        set(DownPercentInput, c.downPercent);
        cmbTaxKind_->setCurrentIndex(c.taxesAsRate ? 1 : 0);
        set(TaxRateInput, c.taxRate);
        set(DuesInput, c.dues);
        set(InsurancePercentInput, c.mortgageInsurance);
        set(SavingsInput, c.savings);
        cmbClosingKind_->setCurrentIndex(c.closingInPercent ? 1 : 0);
        set(ClosingPercentInput, c.closingPercent);
    }
    showModes();
    followWorksheet();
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
    AffordChoices c;
    c.useBudget = rbBudget_->isChecked();
    c.income = shown<Money>(IncomeInput);
    c.debts = shown<Money>(DebtsInput);
    c.budget = shown<Money>(BudgetInput);
    c.housingLimit = chkHousing_->isChecked() ? std::optional(shown<Percent>(HousingLimitInput)) : std::nullopt;
    c.totalLimit = chkTotal_->isChecked() ? std::optional(shown<Percent>(TotalLimitInput)) : std::nullopt;
    const auto own = [this](Input input, auto unit) {
        return ownValue_[std::size_t(input)] ? std::optional(shown<decltype(unit)>(input)) : std::nullopt;
    };
    c.rate = own(RateInput, Rate());
    if (ownValue_[YearsInput])
        c.years = shownYears();
    c.downInPercent = cmbDownKind_->currentIndex() == 1;
    c.down = own(DownInput, Money());
    c.downPercent = shown<Percent>(DownPercentInput);
    c.taxesAsRate = cmbTaxKind_->currentIndex() == 1;
    c.taxes = own(TaxesInput, Money());
    c.taxRate = shown<Percent>(TaxRateInput);
    c.insurance = own(InsuranceInput, Money());
    c.dues = shown<Money>(DuesInput);
    c.mortgageInsurance = shown<Percent>(InsurancePercentInput);
    c.compounding = kCompoundings[std::max(0, cmbCompounding_->currentIndex())];
    c.canada = canada_;
    c.heating = shown<Money>(HeatingInput);
    c.savings = shown<Money>(SavingsInput);
    c.closingInPercent = cmbClosingKind_->currentIndex() == 1;
    c.closingPercent = shown<Percent>(ClosingPercentInput);
    return c;
}

void AffordWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    document_->setRegional(regional);
    followWorksheet();
}

void AffordWindow::followWorksheet()
{
    {
        const QScopedValueRollback guard(applying_, true);
        const auto follow = [this](Input input, double value) {
            if (!ownValue_[std::size_t(input)])
                fields_[std::size_t(input)]->setValue(value);
        };
        follow(RateInput, values_.InterestRate);
        follow(YearsInput, values_.Term);
        follow(DownInput, values_.DownPayment);
        follow(TaxesInput, values_.AnnualTaxes);
        follow(InsuranceInput, values_.AnnualInsurance);
    }
    recompute();
    showFollowing();
}

void AffordWindow::noteUnread(const std::vector<std::string>& keys)
{
    // The [Afford] keys of the inputs, in the window's order; the kinds come
    // after the down payment and the taxes, as their lists do.
    static constexpr std::pair<Input, const char*> kKeys[] = {
        {IncomeInput, "Income"}, {DebtsInput, "Debts"}, {BudgetInput, "Budget"}, {HousingLimitInput, "HousingLimit"},
        {TotalLimitInput, "TotalLimit"}, {RateInput, "Rate"}, {YearsInput, "Years"}, {DownInput, "Down"},
        {DownPercentInput, "DownPercent"}, {TaxesInput, "Taxes"}, {TaxRateInput, "TaxRate"},
        {InsuranceInput, "Insurance"}, {DuesInput, "HOA"}, {InsurancePercentInput, "MI"}, {HeatingInput, "Heating"},
        {SavingsInput, "Savings"}, {ClosingPercentInput, "ClosingPercent"}};
    // An input as the window labels it: its own label or check box, or the
    // label of the row it shares with its amount, and the kind chosen.
    const auto captionOf = [this](Input input) {
        if (input == HousingLimitInput)
            return plainCaption(chkHousing_->text());
        if (input == TotalLimitInput)
            return plainCaption(chkTotal_->text());
        const bool percent = input == DownPercentInput || input == TaxRateInput || input == ClosingPercentInput;
        const NumericField* labelled = input == DownPercentInput      ? fields_[DownInput]
                                       : input == TaxRateInput        ? fields_[TaxesInput]
                                       : input == ClosingPercentInput ? fields_[ClosingInput]
                                                                      : fields_[std::size_t(input)];
        QString caption = labelOf(labelled);
        if (percent)
            caption = tr("%1 (%2)").arg(caption, (input == DownPercentInput ? cmbDownKind_
                                                  : input == TaxRateInput   ? cmbTaxKind_
                                                                            : cmbClosingKind_)->itemText(1));
        return caption;
    };
    const auto listed = [&keys](const char* key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    QList<UnreadValue> values;
    // The mode and the kinds, named as their group and lists are, with the choice shown.
    const auto noteChoice = [&](const char* key, const QString& what, const QString& instead) {
        if (listed(key))
            values.append({what, instead});
    };
    if (const auto* budgetBox = qobject_cast<const QGroupBox*>(rbIncome_->parentWidget()))
        noteChoice("Mode", budgetBox->title(), plainCaption(rbIncome_->text()));
    noteChoice("Rules", cmbPreset_->accessibleName(), cmbPreset_->currentText());
    for (const auto& [input, key] : kKeys) {
        if (input == TaxesInput)
            noteChoice("DownKind", cmbDownKind_->accessibleName(), cmbDownKind_->currentText());
        if (input == InsuranceInput)
            noteChoice("TaxKind", cmbTaxKind_->accessibleName(), cmbTaxKind_->currentText());
        if (input == ClosingPercentInput)
            noteChoice("ClosingKind", cmbClosingKind_->accessibleName(), cmbClosingKind_->currentText());
        if (!listed(key))
            continue;
        const bool follows = input == RateInput || input == YearsInput || input == DownInput || input == TaxesInput
                             || input == InsuranceInput;
        if (input == HeatingInput)
            noteChoice("Compounding", cmbCompounding_->accessibleName(), cmbCompounding_->itemText(0));
        const bool amount = input == IncomeInput || input == DebtsInput || input == BudgetInput || input == DuesInput
                            || input == HeatingInput || input == SavingsInput;
        const QString instead = follows  ? tr("follows the worksheet")
                                : amount ? document_->money(shown<Money>(input))
                                         : isolated(fields_[std::size_t(input)]->text()) + QStringLiteral(" %");
        values.append({captionOf(input), instead});
    }
    showSavedValuesNote(values);
}

void AffordWindow::userChanged(Input input)
{
    if (applying_)
        return;
    ownValue_[std::size_t(input)] = true;
    keptValue_[std::size_t(input)] = false;
    used_ = true;
    // Dues and mortgage insurance are the plan's: every tool window shows what is typed here.
    if (plan() && input == DuesInput)
        plan()->setDues(shown<Money>(DuesInput));
    if (plan() && input == InsurancePercentInput)
        plan()->setMortgageInsurance(shown<Percent>(InsurancePercentInput));
    if (plan() && input == ClosingInput)
        plan()->setClosingCosts(shown<Money>(ClosingInput));
    if (input == HousingLimitInput || input == TotalLimitInput) {
        const QSignalBlocker quiet(cmbPreset_);
        cmbPreset_->setCurrentIndex(limitsPreset());
    }
    recompute();
}

// The limits' item for the limits shown; under the Canadian rules that item
// stays, whatever GDS and TDS limits are typed.
int AffordWindow::limitsPreset() const
{
    if (canada_)
        return kCanadaPreset;
    return int(presetOf(chkHousing_->isChecked() ? std::optional(shown<Percent>(HousingLimitInput)) : std::nullopt,
                        chkTotal_->isChecked() ? std::optional(shown<Percent>(TotalLimitInput)) : std::nullopt));
}

void AffordWindow::presetChosen(int index)
{
    const bool canada = index == kCanadaPreset;
    const std::optional<PresetLimits> limits =
        canada ? std::optional(PresetLimits{kGdsLimit, kTdsLimit}) : presetLimits(static_cast<LimitPreset>(index));
    // The FHA and VA limits are those programs' own: their loans come with them.
    const LoanProgram program = shownProgram();
    if (index == int(LimitPreset::Fha) && program != LoanProgram::Fha)
        cmbProgram_->setCurrentIndex(int(LoanProgram::Fha));
    if (index == int(LimitPreset::Va) && program != LoanProgram::Va && program != LoanProgram::VaSubsequent
        && program != LoanProgram::VaExempt)
        cmbProgram_->setCurrentIndex(int(LoanProgram::Va));
    if (plan() && shownProgram() != program)
        plan()->setProgram(shownProgram());
    if (canada != canada_) {
        canada_ = canada;
        used_ = true;
        // Canadian fixed rates are quoted compounded semi-annually.
        const QScopedValueRollback guard(applying_, true);
        cmbCompounding_->setCurrentIndex(canada ? 1 : 0);
    }
    if (!limits) {
        showModes();
        recompute();
        return; // Custom: the limits stay as they are, to be changed
    }
    {
        const QScopedValueRollback guard(applying_, true);
        chkHousing_->setChecked(limits->housing.has_value());
        chkTotal_->setChecked(limits->total.has_value());
        if (limits->housing)
            fields_[HousingLimitInput]->setValue(limits->housing->toDouble());
        if (limits->total)
            fields_[TotalLimitInput]->setValue(limits->total->toDouble());
    }
    used_ = true;
    showModes();
    recompute();
}

void AffordWindow::showModes()
{
    const bool byIncome = rbIncome_->isChecked();
    for (Input input : {IncomeInput, DebtsInput, HousingLimitInput, TotalLimitInput})
        fields_[std::size_t(input)]->setEnabled(byIncome);
    fields_[BudgetInput]->setEnabled(!byIncome);
    cmbPreset_->setEnabled(byIncome);
    // The Canadian rules qualify an income; home insurance and US mortgage
    // insurance are not counted, heating is.
    rbBudget_->setEnabled(!canada_);
    fields_[InsuranceInput]->setEnabled(!canada_);
    fields_[InsurancePercentInput]->setEnabled(!canada_);
    fields_[HeatingInput]->setVisible(canada_);
    lblHeating_->setVisible(canada_);
    chart_->setVisible(!canada_);
    table_->setModel(canada_ ? static_cast<QAbstractItemModel*>(canadian_) : model_);
    chkHousing_->setEnabled(byIncome);
    chkTotal_->setEnabled(byIncome);
    fields_[HousingLimitInput]->setEnabled(byIncome && chkHousing_->isChecked());
    fields_[TotalLimitInput]->setEnabled(byIncome && chkTotal_->isChecked());
    const bool downPercent = cmbDownKind_->currentIndex() == 1;
    fields_[DownInput]->setVisible(!downPercent);
    fields_[DownPercentInput]->setVisible(downPercent);
    lblDown_->setBuddy(fields_[downPercent ? DownPercentInput : DownInput]);
    const bool taxRate = cmbTaxKind_->currentIndex() == 1;
    fields_[TaxesInput]->setVisible(!taxRate);
    fields_[TaxRateInput]->setVisible(taxRate);
    lblTaxes_->setBuddy(fields_[taxRate ? TaxRateInput : TaxesInput]);
    const bool closingPercent = cmbClosingKind_->currentIndex() == 1;
    fields_[ClosingInput]->setVisible(!closingPercent);
    fields_[ClosingPercentInput]->setVisible(closingPercent);
    lblClosing_->setBuddy(fields_[closingPercent ? ClosingPercentInput : ClosingInput]);
    // The Canadian answer has no cash limit.
    for (Input input : {SavingsInput, ClosingInput, ClosingPercentInput})
        fields_[std::size_t(input)]->setEnabled(!canada_);
    cmbClosingKind_->setEnabled(!canada_);
}

void AffordWindow::recompute()
{
    if (used_)
        dismissSavedValuesNote();
    if (applying_)
        return;
    AffordInput in;
    if (rbBudget_->isChecked()) {
        in.monthlyBudget = shown<Money>(BudgetInput);
    } else {
        in.annualIncome = shown<Money>(IncomeInput);
        in.debts = shown<Money>(DebtsInput);
        in.housingLimit = chkHousing_->isChecked() ? std::optional(shown<Percent>(HousingLimitInput)) : std::nullopt;
        in.totalLimit = chkTotal_->isChecked() ? std::optional(shown<Percent>(TotalLimitInput)) : std::nullopt;
    }
    in.rate = shown<Rate>(RateInput);
    in.years = shownYears();
    in.downInPercent = cmbDownKind_->currentIndex() == 1;
    in.downPayment = shown<Money>(DownInput);
    in.downPercent = shown<Percent>(DownPercentInput);
    in.taxesAsRate = cmbTaxKind_->currentIndex() == 1;
    in.annualTaxes = shown<Money>(TaxesInput);
    in.taxRate = shown<Percent>(TaxRateInput);
    in.annualInsurance = shown<Money>(InsuranceInput);
    in.monthlyDues = shown<Money>(DuesInput);
    in.mortgageInsurance = shown<Percent>(InsurancePercentInput);
    in.compounding = kCompoundings[std::max(0, cmbCompounding_->currentIndex())];
    in.program = shownProgram();
    // Savings of 0, or none typed, set no cash limit.
    if (shown<Money>(SavingsInput) != Money())
        in.savings = shown<Money>(SavingsInput);
    in.closingAsPercent = cmbClosingKind_->currentIndex() == 1;
    in.closingCosts = shown<Money>(ClosingInput);
    in.closingPercent = shown<Percent>(ClosingPercentInput);
    fields_[InsurancePercentInput]->setEnabled(!canada_ && in.program == LoanProgram::Conventional);

    // The input that is out of range, marked in red with what it takes.
    std::array<QString, InputCount> problems{};
    const std::optional<AffordProblem> problem = affordInputProblem(in);
    if (problem) {
        using P = AffordProblem;
        switch (*problem) {
        case P::NoIncomeOrBudget:
        case P::IncomeNotPositive:
        case P::BudgetNotPositive:
            break; // the sentence asks for it
        case P::NegativeAmount:
            for (Input i : {IncomeInput, DebtsInput, BudgetInput, DownInput, TaxesInput, InsuranceInput, DuesInput,
                            SavingsInput, ClosingInput})
                if (shown<Money>(i) < Money())
                    problems[i] = tr("Enter an amount of %1 or more.").arg(document_->money(Money()));
            break;
        case P::LimitOutOfRange:
            for (Input i : {HousingLimitInput, TotalLimitInput})
                if (shown<Percent>(i) < Percent() || shown<Percent>(i) > kMaxLimitPercent)
                    problems[i] = tr("Enter a limit from 0 to 100 %.");
            break;
        case P::NoLimit:
            problems[TotalLimitInput] = tr("Choose at least one limit.");
            break;
        case P::RateOutOfRange:
            problems[RateInput] = tr("Enter a rate the worksheet takes.");
            break;
        case P::YearsOutOfRange:
            problems[YearsInput] = tr("Enter %1 to %2 whole years.").arg(kMinAffordYears).arg(kMaxAffordYears);
            break;
        case P::DownPercentOutOfRange:
            problems[DownPercentInput] = tr("Enter a down payment of 0 % or more and below 100 %.");
            break;
        case P::TaxRateOutOfRange:
            if (in.taxesAsRate && shown<Percent>(TaxRateInput) < Percent())
                problems[TaxRateInput] = tr("Enter a tax rate of 0 % or more.");
            else
                problems[ClosingPercentInput] = tr("Enter closing costs from 0 to 100 % of the price.");
            break;
        case P::MortgageInsuranceOutOfRange:
            problems[InsurancePercentInput] = tr("Enter 0 % or more (0: no mortgage insurance).");
            break;
        }
    }
    if (in.rate < Rate())
        problems[RateInput] = tr("Enter a rate of 0 % or more."); // as the comparison asks
    if (canada_ && shown<Money>(HeatingInput) < Money())
        problems[HeatingInput] = tr("Enter an amount of %1 or more.").arg(document_->money(Money()));
    QStringList messages;
    for (int i = 0; i < InputCount; ++i) {
        NumericField* f = fields_[std::size_t(i)];
        f->setBackground(problems[std::size_t(i)].isEmpty() ? Qt::white : kBadInput);
        f->setAccessibleDescription(problems[std::size_t(i)]);
        if (!problems[std::size_t(i)].isEmpty())
            messages << problems[std::size_t(i)];
    }
    lblMessage_->setText(messages.join(u' '));
    lblMessage_->setVisible(!messages.isEmpty());
    if (canada_) {
        CanadianAffordInput c;
        c.annualIncome = shown<Money>(IncomeInput);
        c.debts = in.debts;
        c.gdsLimit = in.housingLimit;
        c.tdsLimit = in.totalLimit;
        c.rate = in.rate;
        c.compounding = in.compounding;
        c.years = in.years;
        c.downInPercent = in.downInPercent;
        c.downPayment = in.downPayment;
        c.downPercent = in.downPercent;
        c.taxesAsRate = in.taxesAsRate;
        c.annualTaxes = in.annualTaxes;
        c.taxRate = in.taxRate;
        c.heating = shown<Money>(HeatingInput);
        c.condoFees = in.monthlyDues;
        canadian_->setInput(c);
    }
    document_->setInput(in);
    if (canada_)
        showDocument(); // the US answer may stay the same while the Canadian one changed
}

void AffordWindow::showDocument()
{
    if (canada_) {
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
    showFollowing();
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
        PlanValues p = plan()->values();
        p.value.reset(); // the price searched for is the value
        cost = monthlyCost(p, loan, document_->regional()).lines();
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
    WorksheetValues inputs = values_;
    inputs.SalesPrice = double(a.answer.price);
    inputs.DownPayment = a.answer.downPayment.toDouble();
    inputs.InterestRate = document_->input().rate.toDouble();
    inputs.Term = years;
    inputs.AnnualTaxes = a.answer.annualTaxes.toDouble();
    inputs.AnnualInsurance = document_->input().annualInsurance.toDouble();
    emit worksheetChosen(inputs); // the worksheet's inputs that show this price's P&I and PITI
}

LoanProgram AffordWindow::shownProgram() const
{
    const int index = cmbProgram_->currentIndex();
    return index >= 0 && index < int(std::size(kLoanPrograms)) ? kLoanPrograms[index] : LoanProgram::Conventional;
}

void AffordWindow::showPlan()
{
    const PlanValues& p = plan()->values();
    {
        const QScopedValueRollback guard(applying_, true);
        cmbProgram_->setCurrentIndex(int(p.program));
        if (shown<Money>(DuesInput) != p.hoa)
            fields_[DuesInput]->setValue(p.hoa.toDouble());
        if (shown<Percent>(InsurancePercentInput) != p.mortgageInsurance)
            fields_[InsurancePercentInput]->setValue(p.mortgageInsurance.toDouble());
        if (shown<Money>(ClosingInput) != p.closingCosts)
            fields_[ClosingInput]->setValue(p.closingCosts.toDouble());
    }
    recompute();
}

void AffordWindow::followWorksheetAgain()
{
    for (Input input : {RateInput, YearsInput, DownInput, TaxesInput, InsuranceInput}) {
        ownValue_[std::size_t(input)] = false;
        keptValue_[std::size_t(input)] = false;
    }
    used_ = true; // saved as following, so that the next run follows too
    followWorksheet();
    showDocument();
}

void AffordWindow::showFollowing()
{
    // The first value kept from an earlier run that the worksheet no longer has.
    struct Kept {
        Input input;
        QString what;
        QString own;
        QString worksheet;
    };
    const auto amount = [this](double value) { return document_->money(centsAsShown(value)); };
    const Kept kept[] = {
        {RateInput, tr("Rate"), localText(shown<Rate>(RateInput), regional_) + QStringLiteral(" %"),
         localText(Rate::nearest(values_.InterestRate).value_or(Rate()), regional_) + QStringLiteral(" %")},
        {YearsInput, tr("Term"), tr("%1 years").arg(shownYears()), QString::number(values_.Term)},
        {DownInput, tr("Down payment"), document_->money(shown<Money>(DownInput)), amount(values_.DownPayment)},
        {TaxesInput, tr("Property taxes"), document_->money(shown<Money>(TaxesInput)), amount(values_.AnnualTaxes)},
        {InsuranceInput, tr("Home insurance"), document_->money(shown<Money>(InsuranceInput)),
         amount(values_.AnnualInsurance)},
    };
    QString line;
    bool own = false;
    for (const Kept& k : kept) {
        own = own || ownValue_[std::size_t(k.input)];
        if (line.isEmpty() && keptValue_[std::size_t(k.input)] && k.own != k.worksheet
            && !(k.input == YearsInput && shownYears() == values_.Term))
            line = tr("%1: %2, this window's own; the worksheet says %3.").arg(k.what, isolated(k.own), isolated(k.worksheet));
    }
    // The worksheet's examples, never the buyer's, are said to be so.
    const WorksheetValues example;
    const bool exampleCosts = (!ownValue_[TaxesInput] || !ownValue_[InsuranceInput])
                              && values_.AnnualTaxes == example.AnnualTaxes
                              && values_.AnnualInsurance == example.AnnualInsurance;
    if (exampleCosts)
        line += (line.isEmpty() ? QString() : QStringLiteral(" "))
                + tr("The taxes and insurance are the worksheet's examples (%1 a year each): enter your own.")
                      .arg(amount(example.AnnualTaxes));
    if (line.isEmpty() && own)
        line = tr("Some of the rate, term, down payment, taxes and insurance are this window's own.");
    lblFollow_->setText(line);
    lblFollow_->setVisible(!line.isEmpty());
    btnFollow_->setVisible(own);
}

bool AffordWindow::hasReport() const
{
    return canada_ ? canadian_->answer().ok() : document_->hasAnswer();
}

QString AffordWindow::whyNoReport() const
{
    return canada_ ? canadian_->sentence() : document_->sentence();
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
    return canada_ ? canadian_->csv() : document_->csv();
}

Book AffordWindow::book() const
{
    if (canada_)
        return canadianAffordabilityBook(canadian_->input(), canadian_->answer());
    return affordabilityBook(document_->input(), document_->answer());
}

const RegionalSettings& AffordWindow::moneyFormat() const
{
    return document_->regional();
}

QStringList AffordWindow::reportSummary() const
{
    if (canada_)
        return {canadian_->inputsText(), canadian_->sentence()};
    return {document_->inputsText(), document_->sentence(), document_->adjustableSentence()};
}

bool AffordWindow::drawReport(QPagedPaintDevice& device) const
{
    // The printout names the loan the answer is: its amount, rate and term, and the home it buys.
    QStringList summary = reportSummary();
    const Affordability& answer = document_->answer();
    if (!canada_ && answer.ok())
        summary.prepend(tr("The loan: %1 at %2 for %3 years, on a home of %4 with %5 down.")
                            .arg(document_->money(answer.answer.loan), document_->rate(document_->input().rate))
                            .arg(document_->input().years)
                            .arg(document_->money(priceInCents(answer.answer.price)),
                                 document_->money(answer.answer.downPayment)));
    return printReport(device, windowTitle(), summary,
                       canada_ ? std::function<void(QPainter&, const QRectF&)>()
                               : [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                       ReportTable{canada_ ? static_cast<const QAbstractItemModel*>(canadian_) : model_, {0.65, 0.35},
                                   0, 0});
}
