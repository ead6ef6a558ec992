#include "CompareWindow.h"

#include "CompareBook.h"
#include "AdjustableOffersDialog.h"

#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>

#include "CompareChart.h"
#include "CompareModel.h"
#include "CompareSettings.h"
#include "ComparePrintModel.h"
#include "MoneyText.h"
#include "LoanPlan.h"
#include "NumericField.h"
#include "ReportPrinter.h"
#include "ReadableColours.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kNameLength = 40;
// The compounding box's items, top to bottom.
constexpr Compounding kCompoundings[] = {Compounding::WithEachPayment, Compounding::SemiAnnually,
                                         Compounding::Monthly};
const QColor kBadInput(0xff, 0xe0, 0xe0);

} // namespace

CompareWindow::CompareWindow(const CompareChoices& choices, const MaskSeparators& separators, Beeper& beeper,
                             QWidget* owner)
    : ToolWindow({QStringLiteral("offers"), tr("Unable to print the comparison."), kHelpContext}, owner),
      separators_(separators), beeper_(beeper)
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare Loan Offers"));
    setAccessibleName(tr("Compare Loan Offers"));
    document_ = new CompareDocument(this);
    model_ = new CompareModel(*document_, this);

    lblSource_ = new QLabel;
    lblSource_->setObjectName(QStringLiteral("lblCompareSource"));
    lblSource_->setWordWrap(true);
    lblSource_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblSource_->setTextFormat(Qt::PlainText); // offer names are the user's text, never markup

    btnFollow_ = makeFollowButton("btnCompareFollow",
                                  tr("Take every offer's loan, rate and term, and the home value, from the worksheet again"));
    lblCost_ = makeLineLabel("lblCompareCost");

    auto* offersBox = new QWidget;
    offersBox->setObjectName(QStringLiteral("pnlOffers"));
    auto* grid = new QGridLayout(offersBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1); // the fields' own frames part them: the figures below need the room
    for (int o = 0; o < kMaxOffers; ++o)
        buildOffer(o, grid);
    auto* nameLabel = new QLabel(tr("&Name:"));
    nameLabel->setBuddy(offers_[0].name);
    grid->addWidget(nameLabel, 0, 0);
    for (int i = 0; i < InputCount; ++i) {
        auto* label = new QLabel(CompareDocument::caption(Input(i)));
        label->setBuddy(offers_[0].fields[std::size_t(i)]);
        grid->addWidget(label, 1 + i, 0, Qt::AlignTop);
    }
    btnAdd_ = new QPushButton(tr("&Add offer"));
    btnAdd_->setObjectName(QStringLiteral("btnAddOffer"));
    btnAdd_->setToolTip(tr("Add an offer to compare, up to %1").arg(kMaxOffers));
    grid->addWidget(btnAdd_, 0, 1 + kMaxOffers, Qt::AlignTop);
    btnAdjustable_ = new QPushButton(tr("Ad&justable..."));
    btnAdjustable_->setObjectName(QStringLiteral("btnAdjustableOffers"));
    btnAdjustable_->setToolTip(tr("Make an offer adjustable: its kind, margin and caps, and the index today"));
    grid->addWidget(btnAdjustable_, 1, 1 + kMaxOffers, Qt::AlignTop);
    btnLoanEstimate_ = new QPushButton(tr("Loan E&stimate..."));
    btnLoanEstimate_->setObjectName(QStringLiteral("btnLoanEstimate"));
    btnLoanEstimate_->setToolTip(tr("The adjustable offers' AIR table, Loan Terms and Projected Payments"));
    grid->addWidget(btnLoanEstimate_, 2, 1 + kMaxOffers, Qt::AlignTop);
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
    // Every offer's compounding, as --compare --compounding sets it.
    cmbCompounding_ = new QComboBox;
    cmbCompounding_->setObjectName(QStringLiteral("cmbCompareCompounding"));
    cmbCompounding_->setAccessibleName(tr("Interest compounded"));
    cmbCompounding_->addItems({tr("with each payment"), tr("semi-annually"), tr("monthly")});
    cmbCompounding_->setToolTip(tr("How every offer's rate is compounded: semi-annually for a Canadian fixed rate. "
                                   "The APR stays the US disclosure's measure."));
    auto* compoundingLabel = new QLabel(tr("Interest com&pounded:"));
    compoundingLabel->setBuddy(cmbCompounding_);
    // A row of its own under the value and the years, their fields' widths kept.
    auto* compoundingRow = new QHBoxLayout;
    compoundingRow->addWidget(compoundingLabel);
    compoundingRow->addWidget(cmbCompounding_);
    compoundingRow->addStretch(1);
    shared->addLayout(compoundingRow, 2, 0, 1, 5);
    connect(cmbCompounding_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(std::size(kCompoundings)))
            document_->setCompounding(kCompoundings[index]);
    });
    // The plan's program and dues, shared with the other tool windows.
    cmbProgram_ = new QComboBox;
    cmbProgram_->setObjectName(QStringLiteral("cmbCompareProgram"));
    cmbProgram_->setAccessibleName(tr("Loan program"));
    for (LoanProgram program : kLoanPrograms)
        cmbProgram_->addItem(QString::fromLatin1(programTitle(program)));
    cmbProgram_->setToolTip(tr("FHA, VA and USDA: the program's fee and premiums for every offer whose mortgage "
                               "insurance you have not typed here"));
    edtDues_ = makeField(kMoneyMask, tr("HOA or condo dues a month"));
    edtDues_->setObjectName(QStringLiteral("edtCompareDues"));
    auto* programLabel = new QLabel(tr("Pro&gram:"));
    programLabel->setBuddy(cmbProgram_);
    auto* duesLabel = new QLabel(tr("D&ues a month:"));
    duesLabel->setBuddy(edtDues_);
    // Beside the offers, under Add offer and the adjustable rates' buttons: they hold for every offer.
    grid->addWidget(programLabel, 3, 1 + kMaxOffers, Qt::AlignBottom);
    grid->addWidget(cmbProgram_, 4, 1 + kMaxOffers, Qt::AlignTop);
    grid->addWidget(duesLabel, 5, 1 + kMaxOffers, Qt::AlignBottom);
    grid->addWidget(edtDues_, 6, 1 + kMaxOffers, Qt::AlignTop);
    grid->addWidget(btnFollow_, 7, 1 + kMaxOffers, Qt::AlignTop);
    shared->setColumnStretch(4, 1);
    connect(cmbProgram_, &QComboBox::activated, this, [this](int index) {
        if (plan() && index >= 0 && index < int(std::size(kLoanPrograms)))
            plan()->setProgram(kLoanPrograms[index]);
    });
    connect(edtDues_, &QLineEdit::textChanged, this, [this] {
        if (!applying_ && plan())
            plan()->setDues(Money::nearest(edtDues_->value()).value_or(Money()));
    });

    connect(edtHomeValue_, &QLineEdit::textChanged, this, [this] { fieldEdited(edtHomeValue_); });
    connect(edtYearsKept_, &QLineEdit::textChanged, this, [this] { fieldEdited(edtYearsKept_); });

    lblMessage_ = makeMessageLabel();
    lblMessage_->setTextFormat(Qt::PlainText); // it names offers
    QLabel* note = makeNoteLabel(1);

    table_ = makeReportTable("tblCompare", tr("Figures of the offers"), model_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumSectionSize(QFontMetrics(table_->font()).horizontalAdvance(
                                                          QStringLiteral("$999,999,999.99 (lowest)")) + 12);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as close as the text allows (the style's least is taller): all of them fit a laptop's screen.
    table_->verticalHeader()->setMinimumSectionSize(QFontMetrics(table_->font()).height() + 3);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 3);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    copyFromView(table_);
    fitTable();

    chart_ = new CompareChart(*document_);

    lblBreakEven_ = new QLabel;
    lblBreakEven_->setObjectName(QStringLiteral("lblBreakEven"));
    lblCheapest_ = new QLabel;
    lblCheapest_->setObjectName(QStringLiteral("lblCheapest"));
    for (QLabel* l : {lblBreakEven_, lblCheapest_}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setTextFormat(Qt::PlainText);
    }

    // The inputs at the left with the picture beside them; under them every
    // figure at once, then what the figures mean. Nothing needs scrolling on
    // a 1366 x 768 screen.
    // The note on saved values that did not read, on one line over the
    // chart, which gives up its room: every figure under it keeps its place.
    auto* side = new QVBoxLayout;
    side->addWidget(note);
    side->addLayout(shared);
    side->addWidget(chart_, 1);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(offersBox);
    left->addStretch(1);
    top->addLayout(left);
    top->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->addWidget(lblSource_);
    layout->addLayout(top, 1);
    // The insurance asked for and the whole monthly cost across the window:
    // under the offers alone they would wrap into more lines than a laptop's screen has room for.
    layout->addWidget(lblCost_);
    layout->addWidget(lblMessage_);
    layout->addWidget(table_);
    layout->addWidget(lblBreakEven_);
    layout->addWidget(lblCheapest_);
    layout->addLayout(buttonRow(tr("Pr&int..."), tr("Copy the figures for a spreadsheet")));
    addCopyShortcut();
    addHelpShortcut("actCompareHelp");

    connect(btnAdd_, &QPushButton::clicked, this, &CompareWindow::addOffer);
    connect(btnAdjustable_, &QPushButton::clicked, this, &CompareWindow::showAdjustableOffers);
    connect(btnLoanEstimate_, &QPushButton::clicked, this, &CompareWindow::showLoanEstimate);

    connect(document_, &CompareDocument::changed, this, &CompareWindow::showDocument);
    document_->setChoices(choices);
    // The first offer's name, selected: typing replaces it.
    offers_[0].name->setFocus(Qt::OtherFocusReason);
    offers_[0].name->selectAll();
    resize(1300, 768); // made smaller to fit a smaller screen when placed
}

NumericField* CompareWindow::makeField(const DisplayMask& mask, const QString& accessible)
{
    auto* f = new NumericField(mask, separators_, beeper_);
    f->setAccessibleName(accessible);
    f->setAlignment(Qt::AlignRight);
    f->setClickSelectsAll(true);
    f->setMinimumWidth(QFontMetrics(f->font()).horizontalAdvance(QStringLiteral("999,999,999.99")) + 16);
    return f;
}

QLabel* CompareWindow::makeMessage()
{
    auto* l = new QLabel;
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1")
                         .arg(readableAccent(QColor(0xa0, 0, 0), l->palette().color(QPalette::Window)).name()));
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
    for (int i = 0; i < InputCount; ++i) {
        NumericField* f = makeField(CompareDocument::mask(Input(i)), accessible[i].arg(number));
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
        connect(f, &QLineEdit::textChanged, this, [this, f] { fieldEdited(f); });
    }
    column.remove = new QPushButton(tr("Remove"));
    column.remove->setObjectName(QStringLiteral("btnRemoveOffer%1").arg(number));
    column.remove->setAccessibleName(tr("Remove offer %1").arg(number));
    grid->addWidget(column.remove, 1 + InputCount, 1 + o);
    connect(column.name, &QLineEdit::textChanged, this, [this, o](const QString& name) {
        if (!applying_)
            document_->setName(o, name);
    });
    connect(column.remove, &QPushButton::clicked, this, [this, o] { removeOffer(o); });
}

void CompareWindow::fieldEdited(const NumericField* field)
{
    if (applying_)
        return;
    // The one place a field's double becomes the value of its unit, as the field shows it.
    const auto units = [field](const DisplayMask& mask) {
        return nearestUnits(field->value(), mask.decimals).value_or(0);
    };
    if (field == edtHomeValue_) {
        const Money value(units(kMoneyMask));
        document_->setHomeValue(value);
        // The value typed is the plan's: the schedule's mortgage insurance ends at 78 % of it too.
        if (plan())
            plan()->setAppraisedValue(value > Money() ? std::optional(value) : std::nullopt);
        return;
    }
    if (field == edtYearsKept_) {
        document_->setYearsKept(int(units(kYearsMask)));
        return;
    }
    for (int o = 0; o < kMaxOffers; ++o)
        for (int i = 0; i < CompareDocument::InputCount; ++i) {
            if (offers_[std::size_t(o)].fields[std::size_t(i)] != field)
                continue;
            const Input input = Input(i);
            const std::int64_t shown = units(CompareDocument::mask(input));
            switch (input) {
            case CompareDocument::RateInput: document_->setRate(o, Rate(shown)); break;
            case CompareDocument::YearsInput: document_->setYears(o, int(shown)); break;
            case CompareDocument::PointsInput:
            case CompareDocument::InsuranceInput: document_->setValue(o, input, Percent(shown)); break;
            default: document_->setValue(o, input, Money(shown));
            }
            return;
        }
}

void CompareWindow::addOffer()
{
    const int o = document_->offerCount();
    document_->addOffer();
    if (o >= document_->offerCount())
        return;
    offers_[std::size_t(o)].name->setFocus(Qt::OtherFocusReason);
    offers_[std::size_t(o)].name->selectAll(); // typing names it
}

void CompareWindow::removeOffer(int offer)
{
    document_->removeOffer(offer);
}

void CompareWindow::showOfferCount()
{
    for (int o = 0; o < kMaxOffers; ++o) {
        const OfferColumn& column = offers_[std::size_t(o)];
        const bool shown = o < document_->offerCount();
        column.name->setVisible(shown);
        column.remove->setVisible(shown);
        column.remove->setEnabled(document_->offerCount() > kMinOffers);
        for (NumericField* f : column.fields)
            f->setVisible(shown);
        if (!shown)
            for (QLabel* l : column.messages)
                l->hide();
    }
    btnAdd_->setEnabled(document_->offerCount() < kMaxOffers);
}

std::vector<ProfileEntry> CompareWindow::entriesToSave(const ProfileSnapshot& loaded) const
{
    if (!used())
        return {};
    return CompareEntriesToSave(loaded, choices());
}

std::vector<ProfileEntry> CompareWindow::entriesAsRead(const ProfileSnapshot& loaded) const
{
    if (!used())
        return {};
    return CompareEntries(loaded, LoadCompareChoices(loaded));
}

void CompareWindow::showPlan()
{
    const PlanValues& p = plan()->values();
    {
        const QScopedValueRollback guard(applying_, true);
        cmbProgram_->setCurrentIndex(int(p.program));
        if (Money::nearest(edtDues_->value()).value_or(Money()) != p.hoa)
            edtDues_->setValue(p.hoa.toDouble());
    }
    document_->setPlan(p);
}

void CompareWindow::followWorksheetAgain()
{
    document_->followWorksheetAgain();
    // The appraised value typed here or in an earlier run is the plan's: every window gives it up.
    if (plan())
        plan()->setAppraisedValue(std::nullopt);
}

void CompareWindow::noteUnread(const std::vector<std::string>& keys)
{
    showSavedValuesNote(document_->unreadValues(keys));
}

void CompareWindow::showWorksheet(const WorksheetValues& values, const RegionalSettings& regional)
{
    document_->setWorksheet(values, regional);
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

void CompareWindow::showMessage(NumericField* field, QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty() && field->isVisibleTo(this));
    field->setBackground(text.isEmpty() ? Qt::white : kBadInput);
    field->setAccessibleDescription(text);
}

void CompareWindow::showDocument()
{
    const CompareDocument& d = *document_;
    {
        // The fields show the document; setting them must not edit it back.
        const QScopedValueRollback guard(applying_, true);
        for (int o = 0; o < kMaxOffers; ++o) {
            OfferColumn& column = offers_[std::size_t(o)];
            if (column.name->text() != d.name(o))
                column.name->setText(d.name(o));
            for (int i = 0; i < CompareDocument::InputCount; ++i)
                if (column.fields[std::size_t(i)]->value() != d.value(o, Input(i)))
                    column.fields[std::size_t(i)]->setValue(d.value(o, Input(i)));
        }
        if (edtHomeValue_->value() != d.homeValue())
            edtHomeValue_->setValue(d.homeValue());
        if (edtYearsKept_->value() != d.yearsKept())
            edtYearsKept_->setValue(d.yearsKept());
        const auto compounding = std::find(std::begin(kCompoundings), std::end(kCompoundings), d.compounding());
        cmbCompounding_->setCurrentIndex(int(compounding - std::begin(kCompoundings)));
    }
    if (d.used())
        dismissSavedValuesNote();
    showOfferCount();
    for (int o = 0; o < d.offerCount(); ++o)
        for (int i = 0; i < CompareDocument::InputCount; ++i)
            showMessage(offers_[std::size_t(o)].fields[std::size_t(i)], offers_[std::size_t(o)].messages[std::size_t(i)],
                        d.message(o, Input(i)));
    showMessage(edtHomeValue_, lblHomeValueMessage_, d.homeValueMessage());
    showMessage(edtYearsKept_, lblYearsKeptMessage_, d.yearsKeptMessage());
    // A value kept from an earlier run comes first, named with the worksheet's,
    // then the worksheet's examples, never the buyer's, said to be so.
    QString first = d.keptValue();
    for (const QString& line : {d.exampleValues(), d.source()})
        if (!line.isEmpty())
            first += (first.isEmpty() ? QString() : QStringLiteral(" ")) + line;
    lblSource_->setText(first + QLatin1Char(' ')
                        + tr("A loan, rate, term or home value you change here stays as you set it.")
                        + d.adjustableSentence());
    btnLoanEstimate_->setEnabled(d.hasFigures() && d.anyAdjustable());
    btnFollow_->setVisible(d.anyOwnValue());
    const QStringList cost = d.insuranceAskedFor() + d.costLines();
    lblCost_->setText(cost.join(u' '));
    lblCost_->setVisible(!cost.isEmpty());

    // The table and the chart have shown the document already.
    if (!d.hasFigures()) {
        lblMessage_->setText(d.problem());
        lblMessage_->show();
        lblBreakEven_->clear();
        lblCheapest_->clear();
        return;
    }
    lblMessage_->hide();
    lblBreakEven_->setText(d.sentences().value(0));
    lblCheapest_->setText(d.sentences().value(1));
    fitTable();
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

QString CompareWindow::copyText() const
{
    return model_->tabText();
}

Book CompareWindow::book() const
{
    std::vector<std::string> names;
    for (const QString& name : document_->names())
        names.push_back(name.toStdString());
    return comparisonBook(names, document_->input(), document_->comparison());
}

const RegionalSettings& CompareWindow::moneyFormat() const
{
    return document_->regional();
}

QStringList CompareWindow::reportSummary() const
{
    // An adjustable offer's Loan Estimate lines go on the printed page.
    return QStringList{document_->source() + document_->adjustableSentence(),
                       lblMessage_->isHidden() ? QString() : lblMessage_->text(),
                       document_->insuranceAskedFor().join(u' '), lblBreakEven_->text(), lblCheapest_->text()}
           + document_->loanEstimateLines();
}

AdjustableOffersDialog* CompareWindow::showAdjustableOffers()
{
    if (!adjustable_)
        adjustable_ = new AdjustableOffersDialog(*document_, this);
    adjustable_->show();
    adjustable_->raise();
    adjustable_->activateWindow();
    return adjustable_;
}

void CompareWindow::showLoanEstimate()
{
    const QString html = document_->loanEstimateHtml();
    if (html.isEmpty())
        return;
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgLoanEstimate"));
    dialog->setWindowTitle(tr("Loan Estimate: Adjustable Offers"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QTextBrowser;
    text->setObjectName(QStringLiteral("txtLoanEstimate"));
    text->setAccessibleName(tr("Loan Estimate lines of the adjustable offers"));
    text->setHtml(html);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(760, 620);
    dialog->show();
}

bool CompareWindow::drawReport(QPagedPaintDevice& device) const
{
    // Each offer's inputs above its figures, and what they all share.
    const ComparePrintModel table(*document_, *model_);
    const OfferComparisonInput& input = document_->input();
    QStringList summary = reportSummary();
    summary.prepend(tr("Home value %1; the offers kept %2.")
                        .arg(QString::fromStdString(curCents(input.homeValue, document_->regional())),
                             input.yearsKept == 1 ? tr("1 year") : tr("%1 years").arg(input.yearsKept)));
    return printReport(device, windowTitle(), summary,
                       [this](QPainter& p, const QRectF& area) { chart_->paint(p, area); },
                       ReportTable{&table, {}, -1, 0.3});
}
