#include "CompareWindow.h"

#include "CompareChart.h"
#include "CompareModel.h"
#include "ExportFile.h"
#include "FocusFrame.h"
#include "FramePlacement.h"
#include "MoneyText.h"
#include "NumericField.h"
#include "ReportButtons.h"
#include "ReportPrinter.h"
#include "Schedule.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono;

namespace {

constexpr DisplayMask kYearsMask{2, 0, false};     // "##"
constexpr int kNameLength = 40;
const QColor kBadInput(0xff, 0xe0, 0xe0);

constexpr int kDecimals[CompareWindow::InputCount] = {2, 4, 0, 3, 2, 3};

// A field's value as its mask shows it, as a count of its smallest units.
std::int64_t asShown(double value, int decimals)
{
    const std::string text = formatMasked(value, {18, decimals, false}, {});
    std::int64_t units = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            units = units * 10 + (c - '0');
    return text.starts_with('-') ? -units : units;
}

std::int64_t unitsOf(const NumericField* field, int decimals)
{
    return asShown(field->value(), decimals);
}

// A name on one line without tabs, for the table, the clipboard and the file.
QString cleanName(QString name)
{
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return name.trimmed();
}

year_month nextMonth()
{
    const QDate next = QDate::currentDate().addMonths(1);
    return year(next.year()) / month(unsigned(next.month()));
}

} // namespace

CompareWindow::CompareWindow(const CompareChoices& choices, const MaskSeparators& separators, Beeper& beeper,
                             QWidget* owner)
    : QWidget(owner, Qt::Window), separators_(separators), beeper_(beeper), first_(nextMonth())
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare Loan Offers"));
    setAccessibleName(tr("Compare Loan Offers"));
    model_ = new CompareModel(this);

    lblSource_ = new QLabel;
    lblSource_->setObjectName(QStringLiteral("lblCompareSource"));
    lblSource_->setWordWrap(true);
    lblSource_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* offersBox = new QGroupBox(tr("Offers"));
    auto* grid = new QGridLayout(offersBox);
    grid->setVerticalSpacing(3);
    const QString captions[InputCount] = {tr("&Loan amount:"),       tr("&Rate (% a year):"),
                                          tr("&Term (years):"),      tr("P&oints (% of the loan):"),
                                          tr("Lender &fees:"),       tr("&Mortgage insurance (% a year):")};
    for (int o = 0; o < kMaxOffers; ++o)
        buildOffer(o, grid);
    auto* nameLabel = new QLabel(tr("&Name:"));
    nameLabel->setBuddy(offers_[0].name);
    grid->addWidget(nameLabel, 0, 0);
    for (int i = 0; i < InputCount; ++i) {
        auto* label = new QLabel(captions[i]);
        label->setBuddy(offers_[0].fields[std::size_t(i)]);
        grid->addWidget(label, 1 + i, 0, Qt::AlignTop);
    }
    btnAdd_ = new QPushButton(tr("&Add offer"));
    btnAdd_->setObjectName(QStringLiteral("btnAddOffer"));
    btnAdd_->setToolTip(tr("Add an offer to compare, up to %1").arg(kMaxOffers));
    grid->addWidget(btnAdd_, 0, 1 + kMaxOffers, Qt::AlignTop);
    grid->setColumnStretch(2 + kMaxOffers, 1);

    edtHomeValue_ = makeField(kMoneyMask, tr("Home value"));
    edtHomeValue_->setObjectName(QStringLiteral("edtHomeValue"));
    edtHomeValue_->setToolTip(tr("What the home is worth: mortgage insurance ends once the balance falls to 78 % "
                                 "of it"));
    lblHomeValueMessage_ = makeMessage();
    edtYearsKept_ = makeField(kYearsMask, tr("Years you expect to keep the loan"));
    edtYearsKept_->setObjectName(QStringLiteral("edtYearsKept"));
    lblYearsKeptMessage_ = makeMessage();
    auto* shared = new QGridLayout;
    auto* homeLabel = new QLabel(tr("&Home value:"));
    homeLabel->setBuddy(edtHomeValue_);
    auto* keptLabel = new QLabel(tr("&Years you expect to keep the loan:"));
    keptLabel->setBuddy(edtYearsKept_);
    shared->addWidget(homeLabel, 0, 0);
    shared->addWidget(edtHomeValue_, 0, 1);
    shared->addWidget(lblHomeValueMessage_, 1, 1);
    shared->addWidget(keptLabel, 0, 2);
    shared->addWidget(edtYearsKept_, 0, 3);
    shared->addWidget(lblYearsKeptMessage_, 1, 3);
    shared->setColumnStretch(4, 1);
    connect(edtHomeValue_, &QLineEdit::textChanged, this, [this] {
        if (applying_)
            return;
        ownHomeValue_ = true;
        used_ = true;
        recompute();
    });
    connect(edtYearsKept_, &QLineEdit::textChanged, this, [this] {
        if (applying_)
            return;
        used_ = true;
        recompute();
    });

    lblMessage_ = new QLabel;
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setWordWrap(true);
    lblMessage_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    lblMessage_->hide();

    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("tblCompare"));
    table_->setAccessibleName(tr("Figures of the offers"));
    table_->setModel(model_);
    table_->setAlternatingRowColors(true);
    table_->setTabKeyNavigation(false);
    table_->setStyleSheet(focusFrameStyle("QTableView")); // the focus plainly visible
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumSectionSize(QFontMetrics(table_->font()).horizontalAdvance(
                                                          QStringLiteral("$999,999,999.99 (lowest)")) + 12);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 6);
    table_->installEventFilter(this); // the view's own Copy takes one cell only

    chart_ = new CompareChart;
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splitCompare"));
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);

    lblBreakEven_ = new QLabel;
    lblBreakEven_->setObjectName(QStringLiteral("lblBreakEven"));
    lblCheapest_ = new QLabel;
    lblCheapest_->setObjectName(QStringLiteral("lblCheapest"));
    for (QLabel* l : {lblBreakEven_, lblCheapest_}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSource_);
    layout->addWidget(offersBox);
    layout->addLayout(shared);
    layout->addWidget(lblMessage_);
    layout->addWidget(split, 1);
    layout->addWidget(lblBreakEven_);
    layout->addWidget(lblCheapest_);
    layout->addLayout(reportButtons(this, tr("Pr&int..."), tr("Copy the figures for a spreadsheet")));


    connect(btnAdd_, &QPushButton::clicked, this, &CompareWindow::addOffer);

    applyChoices(choices);
    // The first offer's name, selected: typing replaces it.
    offers_[0].name->setFocus(Qt::OtherFocusReason);
    offers_[0].name->selectAll();
    resize(940, 860);
}

NumericField* CompareWindow::makeField(const DisplayMask& mask, const QString& accessible)
{
    auto* f = new NumericField(mask, separators_, beeper_);
    f->setAccessibleName(accessible);
    f->setAlignment(Qt::AlignRight);
    f->setMinimumWidth(QFontMetrics(f->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    return f;
}

QLabel* CompareWindow::makeMessage()
{
    auto* l = new QLabel;
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #a00000"));
    l->setMaximumWidth(QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 40);
    l->hide();
    return l;
}

void CompareWindow::buildOffer(int o, QGridLayout* grid)
{
    OfferColumn& column = offers_[std::size_t(o)];
    const QString number = QString::number(o + 1);
    column.name = new QLineEdit;
    column.name->setObjectName(QStringLiteral("edtOfferName%1").arg(number));
    column.name->setAccessibleName(tr("Offer %1 name").arg(number));
    column.name->setMaxLength(kNameLength);
    column.name->setMinimumWidth(QFontMetrics(column.name->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    grid->addWidget(column.name, 0, 1 + o);
    const char* const names[InputCount] = {"Loan", "Rate", "Years", "Points", "Fees", "Insurance"};
    const QString accessible[InputCount] = {tr("Offer %1 loan amount"),      tr("Offer %1 rate, percent a year"),
                                            tr("Offer %1 term in years"),    tr("Offer %1 discount points, percent of the loan"),
                                            tr("Offer %1 lender fees"),      tr("Offer %1 mortgage insurance, percent a year")};
    const DisplayMask masks[InputCount] = {kMoneyMask, kRateMask, kYearsMask, kPointsMask, kMoneyMask, kPointsMask};
    for (int i = 0; i < InputCount; ++i) {
        NumericField* f = makeField(masks[i], accessible[i].arg(number));
        f->setObjectName(QStringLiteral("edtOffer%1%2").arg(QLatin1String(names[i]), number));
        QLabel* message = makeMessage();
        message->setObjectName(QStringLiteral("lblOffer%1%2Message").arg(QLatin1String(names[i]), number));
        auto* cell = new QVBoxLayout;
        cell->setSpacing(1);
        cell->addWidget(f);
        cell->addWidget(message);
        grid->addLayout(cell, 1 + i, 1 + o, Qt::AlignTop);
        column.fields[std::size_t(i)] = f;
        column.messages[std::size_t(i)] = message;
        connect(f, &QLineEdit::textChanged, this, [this, o, i] { userChanged(o, i); });
    }
    column.remove = new QPushButton(tr("Remove"));
    column.remove->setObjectName(QStringLiteral("btnRemoveOffer%1").arg(number));
    column.remove->setAccessibleName(tr("Remove offer %1").arg(number));
    grid->addWidget(column.remove, 1 + InputCount, 1 + o);
    connect(column.name, &QLineEdit::textChanged, this, [this] {
        if (applying_)
            return;
        used_ = true;
        recompute();
    });
    connect(column.remove, &QPushButton::clicked, this, [this, o] { removeOffer(o); });
}

void CompareWindow::applyChoices(const CompareChoices& choices)
{
    {
        const QScopedValueRollback guard(applying_, true);
        count_ = std::clamp(int(choices.offers.size()), kMinOffers, kMaxOffers);
        for (int o = 0; o < kMaxOffers; ++o) {
            const OfferChoice offer = o < int(choices.offers.size()) ? choices.offers[std::size_t(o)]
                                                                      : newOffer(o + 1);
            OfferColumn& column = offers_[std::size_t(o)];
            column.name->setText(QString::fromStdString(offer.name));
            column.ownValue = {offer.loan.has_value(), offer.rate.has_value(), offer.years.has_value(),
                               true, true, true};
            column.fields[LoanInput]->setValue(double(offer.loan.value_or(0)) / 100);
            column.fields[RateInput]->setValue(double(offer.rate.value_or(0)) / 10000);
            column.fields[YearsInput]->setValue(offer.years.value_or(0));
            column.fields[PointsInput]->setValue(double(offer.points) / 1000);
            column.fields[FeesInput]->setValue(double(offer.fees) / 100);
            column.fields[InsuranceInput]->setValue(double(offer.mortgageInsurance) / 1000);
        }
        ownHomeValue_ = choices.homeValue.has_value();
        edtHomeValue_->setValue(double(choices.homeValue.value_or(0)) / 100);
        edtYearsKept_->setValue(choices.yearsKept);
    }
    showOfferCount();
    followWorksheet();
}

CompareChoices CompareWindow::choices() const
{
    CompareChoices choices;
    for (int o = 0; o < count_; ++o) {
        const OfferColumn& column = offers_[std::size_t(o)];
        OfferChoice offer;
        offer.name = cleanName(column.name->text()).toStdString();
        if (column.ownValue[LoanInput])
            offer.loan = unitsOf(column.fields[LoanInput], 2);
        if (column.ownValue[RateInput])
            offer.rate = unitsOf(column.fields[RateInput], 4);
        if (column.ownValue[YearsInput])
            offer.years = int(unitsOf(column.fields[YearsInput], 0));
        offer.points = unitsOf(column.fields[PointsInput], 3);
        offer.fees = unitsOf(column.fields[FeesInput], 2);
        offer.mortgageInsurance = unitsOf(column.fields[InsuranceInput], 3);
        choices.offers.push_back(std::move(offer));
    }
    if (ownHomeValue_)
        choices.homeValue = unitsOf(edtHomeValue_, 2);
    choices.yearsKept = int(unitsOf(edtYearsKept_, 0));
    return choices;
}

CompareWindow::OfferState CompareWindow::state(int o) const
{
    const OfferColumn& column = offers_[std::size_t(o)];
    OfferState s;
    s.name = column.name->text();
    for (int i = 0; i < InputCount; ++i)
        s.values[std::size_t(i)] = column.fields[std::size_t(i)]->value();
    s.ownValue = column.ownValue;
    return s;
}

void CompareWindow::setState(int o, const OfferState& s)
{
    OfferColumn& column = offers_[std::size_t(o)];
    const QScopedValueRollback guard(applying_, true);
    column.name->setText(s.name);
    for (int i = 0; i < InputCount; ++i)
        column.fields[std::size_t(i)]->setValue(s.values[std::size_t(i)]);
    column.ownValue = s.ownValue;
}

void CompareWindow::addOffer()
{
    if (count_ >= kMaxOffers)
        return;
    const int o = count_++;
    // A new offer starts as the worksheet's loan, with no points, fees or insurance.
    OfferState fresh;
    fresh.name = QString::fromStdString(defaultOfferName(o + 1));
    setState(o, fresh);
    used_ = true;
    showOfferCount();
    followWorksheet();
    offers_[std::size_t(o)].name->setFocus(Qt::OtherFocusReason);
    offers_[std::size_t(o)].name->selectAll(); // typing names it
}

void CompareWindow::removeOffer(int offer)
{
    if (count_ <= kMinOffers || offer < 0 || offer >= count_)
        return;
    for (int o = offer; o + 1 < count_; ++o)
        setState(o, state(o + 1));
    --count_;
    used_ = true;
    showOfferCount();
    recompute();
}

void CompareWindow::showOfferCount()
{
    for (int o = 0; o < kMaxOffers; ++o) {
        const OfferColumn& column = offers_[std::size_t(o)];
        const bool shown = o < count_;
        column.name->setVisible(shown);
        column.remove->setVisible(shown);
        column.remove->setEnabled(count_ > kMinOffers);
        for (NumericField* f : column.fields)
            f->setVisible(shown);
        if (!shown)
            for (QLabel* l : column.messages)
                l->hide();
    }
    btnAdd_->setEnabled(count_ < kMaxOffers);
}

void CompareWindow::setFirstMonth(year_month first)
{
    first_ = first;
    recompute();
}

void CompareWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    values_ = values;
    regional_ = regional;
    followWorksheet();
}

void CompareWindow::followWorksheet()
{
    {
        const QScopedValueRollback guard(applying_, true);
        for (int o = 0; o < kMaxOffers; ++o) {
            OfferColumn& column = offers_[std::size_t(o)];
            if (!column.ownValue[LoanInput])
                column.fields[LoanInput]->setValue(values_.ActualLoan);
            if (!column.ownValue[RateInput])
                column.fields[RateInput]->setValue(values_.InterestRate);
            if (!column.ownValue[YearsInput])
                column.fields[YearsInput]->setValue(values_.Term);
        }
        if (!ownHomeValue_)
            edtHomeValue_->setValue(values_.SalesPrice);
    }
    const Cents escrow = centsAsShown(values_.AnnualTaxes) + centsAsShown(values_.AnnualInsurance);
    worksheetShownWhole_ = shownWhole(values_.ActualLoan, kMoneyMask) && shownWhole(values_.SalesPrice, kMoneyMask);
    source_ = worksheetShownWhole_
                  ? tr("From the worksheet: a loan of %1 on a home of %2, taxes and insurance of %3 a year.")
                        .arg(isolated(money(centsAsShown(values_.ActualLoan))),
                             isolated(money(centsAsShown(values_.SalesPrice))), isolated(money(escrow)))
                  : tr("From the worksheet: taxes and insurance of %1 a year.").arg(isolated(money(escrow)));
    lblSource_->setText(source_ + QLatin1Char(' ')
                        + tr("A loan, rate, term or home value you change here stays as you set it."));
    recompute();
}

bool CompareWindow::followsWorksheetLoan() const
{
    for (int o = 0; o < count_; ++o)
        if (!offers_[std::size_t(o)].ownValue[LoanInput])
            return true;
    return !ownHomeValue_;
}

void CompareWindow::userChanged(int offer, int input)
{
    if (applying_)
        return;
    offers_[std::size_t(offer)].ownValue[std::size_t(input)] = true;
    used_ = true;
    recompute();
}

QString CompareWindow::money(Cents amount) const
{
    return QString::fromStdString(curCents(amount, regional_));
}

QString CompareWindow::message(int offer, Input input) const
{
    const QLabel* l = offers_[std::size_t(offer)].messages[std::size_t(input)];
    return l->isHidden() ? QString() : l->text();
}

QString CompareWindow::homeValueMessage() const
{
    return lblHomeValueMessage_->isHidden() ? QString() : lblHomeValueMessage_->text();
}

QString CompareWindow::yearsKeptMessage() const
{
    return lblYearsKeptMessage_->isHidden() ? QString() : lblYearsKeptMessage_->text();
}

bool CompareWindow::checkInputs()
{
    bool ok = true;
    const auto show = [&](NumericField* field, QLabel* label, const QString& text) {
        label->setText(text);
        label->setVisible(!text.isEmpty() && field->isVisibleTo(this));
        field->setBackground(text.isEmpty() ? Qt::white : kBadInput);
        field->setAccessibleDescription(text);
        ok = ok && text.isEmpty();
    };
    const QString years = tr("Enter %1 to %2 whole years.").arg(kMinOfferYears).arg(kMaxOfferYears);
    for (int o = 0; o < count_; ++o) {
        const OfferColumn& column = offers_[std::size_t(o)];
        const auto units = [&](Input i) { return unitsOf(column.fields[i], kDecimals[i]); };
        const std::int64_t term = units(YearsInput);
        const QString messages[InputCount] = {
            units(LoanInput) <= 0 ? tr("Enter a loan above %1.").arg(money(0)) : QString(),
            units(RateInput) < 0 ? tr("Enter a rate of 0 % or more.") : QString(),
            term < kMinOfferYears || term > kMaxOfferYears ? years : QString(),
            units(PointsInput) < 0 ? tr("Enter 0 points or more.") : QString(),
            units(FeesInput) < 0 ? tr("Enter fees of %1 or more.").arg(money(0)) : QString(),
            units(InsuranceInput) < 0 ? tr("Enter 0 % or more (0: no mortgage insurance).") : QString(),
        };
        for (int i = 0; i < InputCount; ++i)
            show(column.fields[std::size_t(i)], column.messages[std::size_t(i)], messages[i]);
    }
    show(edtHomeValue_, lblHomeValueMessage_,
         unitsOf(edtHomeValue_, 2) < 0 ? tr("Enter a value of %1 or more.").arg(money(0)) : QString());
    const std::int64_t kept = unitsOf(edtYearsKept_, 0);
    show(edtYearsKept_, lblYearsKeptMessage_, kept < 1 || kept > kMaxOfferYears ? years : QString());
    return ok;
}

QStringList CompareWindow::names() const
{
    QStringList names;
    for (int o = 0; o < count_; ++o) {
        const QString name = cleanName(offers_[std::size_t(o)].name->text());
        names << (name.isEmpty() ? QString::fromStdString(defaultOfferName(o + 1)) : name);
    }
    return names;
}

void CompareWindow::recompute()
{
    if (applying_)
        return;
    const auto fail = [this](const QString& message) {
        comparison_ = {};
        model_->clear();
        chart_->clear();
        lblMessage_->setText(message);
        lblMessage_->show();
        lblBreakEven_->clear();
        lblCheapest_->clear();
        emit recalculated();
    };
    if (!checkInputs()) {
        fail(tr("Correct the inputs marked in red to see the figures."));
        return;
    }
    if (!worksheetShownWhole_ && followsWorksheetLoan()) {
        fail(tr("The worksheet's loan or sales price is more than its fields can show: type the loan of each "
                "offer and the home value here."));
        return;
    }
    input_ = {};
    for (int o = 0; o < count_; ++o) {
        const OfferColumn& column = offers_[std::size_t(o)];
        LoanOffer offer;
        offer.loan = unitsOf(column.fields[LoanInput], 2);
        offer.rate = unitsOf(column.fields[RateInput], 4);
        offer.years = int(unitsOf(column.fields[YearsInput], 0));
        offer.points = unitsOf(column.fields[PointsInput], 3);
        offer.fees = unitsOf(column.fields[FeesInput], 2);
        offer.mortgageInsurance = unitsOf(column.fields[InsuranceInput], 3);
        input_.offers.push_back(offer);
    }
    input_.homeValue = unitsOf(edtHomeValue_, 2);
    input_.yearsKept = int(unitsOf(edtYearsKept_, 0));
    comparison_ = compareOffers(input_);

    const QStringList names = this->names();
    if (!comparison_.ok()) {
        QStringList problems;
        for (int o = 0; o < int(comparison_.offers.size()); ++o) {
            const QString name = isolated(names[o]);
            switch (comparison_.offers[std::size_t(o)].status) {
            case OfferStatus::Ok: break;
            case OfferStatus::NoLoan: problems << tr("%1 has no loan.").arg(name); break;
            case OfferStatus::NoAmountFinanced:
                problems << tr("%1: the points and fees take up the whole loan, so nothing is financed.").arg(name);
                break;
            case OfferStatus::BadTerm: problems << tr("%1: the term must be 1 to 50 years.").arg(name); break;
            case OfferStatus::Overflow:
                problems << tr("%1: these figures are too large to be worked out to the cent.").arg(name);
                break;
            case OfferStatus::NoApr:
                problems << tr("%1: these payments give no annual percentage rate.").arg(name);
                break;
            }
        }
        fail(problems.join(u' '));
        return;
    }
    lblMessage_->hide();
    const Cents escrowYear = centsAsShown(values_.AnnualTaxes) + centsAsShown(values_.AnnualInsurance);
    // A twelfth of the year's taxes and insurance, rounded half away from zero.
    const Cents escrow = (escrowYear >= 0 ? escrowYear + 6 : escrowYear - 6) / 12;
    model_->setComparison(names, input_, comparison_, escrow, first_, regional_);
    const int horizon = input_.yearsKept * 12;
    chart_->setComparison(names, comparison_, horizon, regional_);

    // Break-even of each offer against the one with the lowest upfront cost.
    const int base = comparison_.base;
    const OfferFigures& b = comparison_.offers[std::size_t(base)];
    QStringList breakEven;
    for (int o = 0; o < count_; ++o) {
        const OfferFigures& f = comparison_.offers[std::size_t(o)];
        if (o == base)
            continue;
        const QString name = isolated(names[o]);
        const QString extra = isolated(money(f.upfrontCost - b.upfrontCost));
        const QString by = input_.offers[std::size_t(o)].rate < input_.offers[std::size_t(base)].rate
                               ? tr("its lower rate")
                               : tr("its lower monthly costs");
        if (!f.breakEven) {
            breakEven << tr("%1's extra upfront cost of %2 over %3 is never paid back within %4 months.")
                             .arg(name, extra, isolated(names[base]))
                             .arg(std::max(f.months, b.months));
            continue;
        }
        const int m = *f.breakEven;
        const QString when = sentenceMonth(first_ + months(m - 1));
        if (f.upfrontCost == b.upfrontCost) {
            breakEven << tr("%1 costs no more upfront than %2; its cost so far is at or below that offer's from month "
                            "%3 (%4).")
                             .arg(name, isolated(names[base]))
                             .arg(m)
                             .arg(when);
            continue;
        }
        breakEven << (m == 1 ? tr("%1's extra upfront cost of %2 is paid back by %3 after 1 month (%4).")
                                   .arg(name, extra, by, when)
                             : tr("%1's extra upfront cost of %2 is paid back by %3 after %4 months (%5).")
                                   .arg(name, extra, by)
                                   .arg(m)
                                   .arg(when));
    }
    lblBreakEven_->setText(breakEven.join(u' '));

    const int cheapest = comparison_.cheapest;
    const OfferFigures& c = comparison_.offers[std::size_t(cheapest)];
    QStringList beats;
    for (int o = 0; o < count_; ++o) {
        if (o == cheapest)
            continue;
        const Cents more = comparison_.offers[std::size_t(o)].costAtHorizon - c.costAtHorizon;
        beats << (more == 0 ? tr("the same as %1").arg(isolated(names[o]))
                            : tr("%1 less than %2").arg(isolated(money(more)), isolated(names[o])));
    }
    const QString years = input_.yearsKept == 1 ? tr("1 year") : tr("%1 years").arg(input_.yearsKept);
    lblCheapest_->setText(tr("Kept %1, %2 costs least: %3 in upfront cost, interest and mortgage insurance, %4.")
                              .arg(years, isolated(names[cheapest]), isolated(money(c.costAtHorizon)),
                                   beats.join(QStringLiteral(", "))));
    emit recalculated();
}

QStringList CompareWindow::sentences() const
{
    return {lblBreakEven_->text(), lblCheapest_->text()};
}

void CompareWindow::placeOver(const QWidget* owner)
{
    ::placeOver(this, owner);
}

void CompareWindow::placeWithin(const QRect& owner, const QRect& available)
{
    ::placeWithin(this, owner, available);
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString CompareWindow::copyText() const
{
    return model_->tabText();
}

void CompareWindow::copy()
{
    if (refuseWithoutFigures())
        return;
    QApplication::clipboard()->setText(copyText());
}

bool CompareWindow::refuseWithoutFigures()
{
    if (hasFigures())
        return false;
    QMessageBox::information(this, windowTitle(), lblMessage_->text());
    return true;
}

QString CompareWindow::csvText() const
{
    return hasFigures() ? QString::fromStdString(comparisonCsv(input_, comparison_)) : QString();
}

bool CompareWindow::writeCsv(const QString& path, QString* error) const
{
    const std::string csv = comparisonCsv(input_, comparison_);
    return writeExportFile(path, QByteArrayView(csv.data(), qsizetype(csv.size())), error);
}

void CompareWindow::exportCsv()
{
    if (refuseWithoutFigures())
        return;
    const QString path = askSavePath(this, tr("Export CSV"), QStringLiteral("offers.csv"),
                                     tr("CSV files (*.csv);;All files (*)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writeCsv(path, &error))
        QMessageBox::warning(this, windowTitle(),
                             tr("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), error));
}

QStringList CompareWindow::reportSummary() const
{
    return {source_, lblMessage_->isHidden() ? QString() : lblMessage_->text(), lblBreakEven_->text(),
            lblCheapest_->text()};
}

bool CompareWindow::writePdf(const QString& path, QString* error) const
{
    return writePdfReport(path, windowTitle(), error, [this](QPdfWriter& pdf) {
        return printReport(pdf, windowTitle(), reportSummary(),
                           [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                           ReportTable{model_, {}, -1, 0.3});
    });
}

void CompareWindow::saveAsPdf()
{
    if (refuseWithoutFigures())
        return;
    const QString path = askSavePath(this, tr("Save as PDF"), QStringLiteral("offers.pdf"), tr("PDF files (*.pdf)"),
                                     QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writePdf(path, &error))
        QMessageBox::warning(this, windowTitle(),
                             tr("Unable to write to %1: %2").arg(QDir::toNativeSeparators(path), error));
}

void CompareWindow::print()
{
    if (refuseWithoutFigures())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setPageSize(localePaperSize());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printReport(printer, windowTitle(), reportSummary(),
                     [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                     ReportTable{model_, {}, -1, 0.3}))
        QMessageBox::warning(this, windowTitle(), tr("Unable to print the comparison."));
}
