#include "CompareWindow.h"

#include "CompareChart.h"
#include "CompareModel.h"
#include "CompareSentences.h"
#include "FocusFrame.h"
#include "MoneyText.h"
#include "NumericField.h"
#include "ReportPrinter.h"
#include "Schedule.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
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
    : ReportWindow({QStringLiteral("offers"), tr("Unable to print the comparison."), kHelpContext, "CompareChart"}, owner),
      separators_(separators), beeper_(beeper), first_(nextMonth())
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare Loan Offers"));
    setAccessibleName(tr("Compare Loan Offers"));
    model_ = new CompareModel(this);

    lblSource_ = new QLabel;
    lblSource_->setObjectName(QStringLiteral("lblCompareSource"));
    lblSource_->setWordWrap(true);
    lblSource_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* offersBox = new QWidget;
    offersBox->setObjectName(QStringLiteral("pnlOffers"));
    auto* grid = new QGridLayout(offersBox);
    grid->setContentsMargins(0, 0, 0, 0);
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
    edtHomeValue_->setToolTip(tr("The lower of the sales price and the appraised value: mortgage insurance ends "
                                 "once the balance falls to 78 % of it"));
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
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 4);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copyFromView(table_);
    fitTable();

    chart_ = new CompareChart;

    lblBreakEven_ = new QLabel;
    lblBreakEven_->setObjectName(QStringLiteral("lblBreakEven"));
    lblCheapest_ = new QLabel;
    lblCheapest_->setObjectName(QStringLiteral("lblCheapest"));
    for (QLabel* l : {lblBreakEven_, lblCheapest_}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // The inputs at the left with the picture beside them; under them every
    // figure at once, then what the figures mean. Nothing needs scrolling on
    // a 1366 x 768 screen.
    auto* side = new QVBoxLayout;
    side->addLayout(shared);
    side->addWidget(chart_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(offersBox, 0, Qt::AlignTop);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(lblSource_);
    layout->addLayout(top, 1);
    layout->addWidget(lblMessage_);
    layout->addWidget(table_);
    layout->addWidget(lblBreakEven_);
    layout->addWidget(lblCheapest_);
    layout->addLayout(buttonRow(tr("Pr&int..."), tr("Copy the figures for a spreadsheet")));
    addHelpShortcut("actCompareHelp");

    connect(btnAdd_, &QPushButton::clicked, this, &CompareWindow::addOffer);

    applyChoices(choices);
    // The first offer's name, selected: typing replaces it.
    offers_[0].name->setFocus(Qt::OtherFocusReason);
    offers_[0].name->selectAll();
    resize(1300, 690); // made smaller to fit a smaller screen when placed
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
    connect(column.name, &QLineEdit::textChanged, this, [this, o] {
        if (applying_)
            return;
        offers_[std::size_t(o)].nameAsRead.reset();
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
            column.nameAsRead = offer.name;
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
        offer.name = column.nameAsRead ? *column.nameAsRead : cleanName(column.name->text()).toStdString();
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
    s.nameAsRead = column.nameAsRead;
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
    column.nameAsRead = s.nameAsRead;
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
    // Mortgage insurance ends at 78 % of the home's value: without one it would run to the midpoint.
    bool insured = false;
    for (int o = 0; o < count_; ++o)
        insured = insured || unitsOf(offers_[std::size_t(o)].fields[InsuranceInput], 3) > 0;
    const std::int64_t homeValue = unitsOf(edtHomeValue_, 2);
    show(edtHomeValue_, lblHomeValueMessage_,
         homeValue < 0                 ? tr("Enter a value of %1 or more.").arg(money(0))
         : insured && homeValue == 0 ? tr("Enter the home's value: mortgage insurance ends at 78 % of it.")
                                       : QString());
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

    const CompareSentences said =
        compareSentences(names, input_, comparison_, first_, [this](Cents amount) { return money(amount); });
    lblBreakEven_->setText(said.breakEven);
    lblCheapest_->setText(said.cheapest);
    fitTable();
    emit recalculated();
}

void CompareWindow::fitTable()
{
    // Every row at once: the table is as tall as its rows, never scrolled.
    const QHeaderView* header = table_->horizontalHeader();
    const QHeaderView* rowHeader = table_->verticalHeader();
    const int headerHeight = std::max(header->sizeHint().height(), QFontMetrics(header->font()).height() + 8);
    const int rowHeight = std::max(rowHeader->defaultSectionSize(), rowHeader->minimumSectionSize());
    const int rows = model_->rowCount() > 0 ? rowHeader->length() : CompareModel::RowCount * rowHeight;
    // The frame at its widest, as the focus draws it.
    const int frame = std::max(table_->frameWidth(), 2);
    table_->setFixedHeight(headerHeight + rows + 2 * frame);
}

QStringList CompareWindow::sentences() const
{
    return {lblBreakEven_->text(), lblCheapest_->text()};
}

QString CompareWindow::copyText() const
{
    return model_->tabText();
}

QString CompareWindow::whyNoReport() const
{
    return lblMessage_->text();
}

std::string CompareWindow::csv() const
{
    return comparisonCsv(input_, comparison_);
}

QString CompareWindow::csvText() const
{
    return hasFigures() ? QString::fromStdString(csv()) : QString();
}

QStringList CompareWindow::reportSummary() const
{
    return {source_, lblMessage_->isHidden() ? QString() : lblMessage_->text(), lblBreakEven_->text(),
            lblCheapest_->text()};
}

bool CompareWindow::drawReport(QPagedPaintDevice& device) const
{
    return printReport(device, windowTitle(), reportSummary(),
                       [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                       ReportTable{model_, {}, -1, 0.3});
}
