#include "AdjustableRatePanel.h"

#include "PercentSpinBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The kinds lenders quote: F years fixed, then every year (/1) or six months (/6).
struct Kind {
    int fixedYears, adjustMonths;
    const char* text;
};
constexpr Kind kKinds[] = {{5, 6, "5/6"}, {7, 6, "7/6"}, {10, 6, "10/6"}, {3, 6, "3/6"}, {1, 12, "1/1"},
                           {3, 12, "3/1"}, {5, 12, "5/1"}, {7, 12, "7/1"}, {10, 12, "10/1"}};

enum PathRow { IndexHeld, WorstCase, BestCase, SteadyChange, TypedIndexes };

Rate rateOf(const QDoubleSpinBox* box)
{
    return Rate::nearest(box->value()).value_or(Rate());
}

QLabel* buddy(const QString& text, QWidget* widget)
{
    auto* label = new QLabel(text);
    label->setBuddy(widget);
    return label;
}

} // namespace

AdjustableRatePanel::AdjustableRatePanel(QWidget* parent) : QGroupBox(tr("Rate"), parent)
{
    setObjectName(QStringLiteral("grpAdjustable"));
    cboRate_ = new QComboBox;
    cboRate_->setObjectName(QStringLiteral("cboRateKind"));
    cboRate_->setAccessibleName(tr("Rate"));
    cboRate_->addItems({tr("fixed"), tr("adjustable")});

    cboKind_ = new QComboBox;
    cboKind_->setObjectName(QStringLiteral("cboArmKind"));
    cboKind_->setAccessibleName(tr("Kind of adjustable rate"));
    for (const Kind& k : kKinds)
        cboKind_->addItem(QString::fromLatin1(k.text));
    cboKind_->setToolTip(tr("Years at the start rate / changes every year (1) or every six months (6)"));
    edtMargin_ = percentSpinBox("edtMargin", tr("Margin"), 0, 99.9999, 2.75);
    edtInitialCap_ = percentSpinBox("edtInitialCap", tr("Initial cap"), 0, 99.9999, 2);
    edtInitialCap_->setToolTip(tr("The most the rate moves at the first change"));
    edtPeriodicCap_ = percentSpinBox("edtPeriodicCap", tr("Periodic cap"), 0, 99.9999, 1);
    edtPeriodicCap_->setToolTip(tr("The most the rate moves at each later change"));
    edtLifetimeCap_ = percentSpinBox("edtLifetimeCap", tr("Lifetime cap"), 0, 99.9999, 5);
    edtLifetimeCap_->setToolTip(tr("The most the rate ever rises above the start rate"));
    // The lowest value stands for the note's default.
    edtFloor_ = percentSpinBox("edtFloor", tr("Floor"), -0.0001, 99.9999, -0.0001);
    edtFloor_->setSpecialValueText(tr("the margin"));
    edtCeiling_ = percentSpinBox("edtCeiling", tr("Ceiling"), -0.0001, 99.9999, -0.0001);
    edtCeiling_->setSpecialValueText(tr("start + lifetime cap"));
    cboRounding_ = new QComboBox;
    cboRounding_->setObjectName(QStringLiteral("cboRounding"));
    cboRounding_->setAccessibleName(tr("Rounding of index + margin"));
    cboRounding_->addItems({tr("nearest 1/8, a tie down"), tr("nearest 1/8, a tie up"), tr("up to the next 1/8")});

    cboPath_ = new QComboBox;
    cboPath_->setObjectName(QStringLiteral("cboArmPath"));
    cboPath_->setAccessibleName(tr("Index path"));
    cboPath_->addItems({tr("index held"), tr("worst case"), tr("best case"), tr("index rising or falling each year"),
                        tr("index at each change")});
    edtIndex_ = percentSpinBox("edtIndex", tr("Index today"), -99.9999, 99.9999, 4.3);
    edtPerYear_ = percentSpinBox("edtIndexPerYear", tr("Index change a year"), -99.9999, 99.9999, 0.25);
    edtIndexes_ = new QLineEdit;
    edtIndexes_->setObjectName(QStringLiteral("edtIndexes"));
    edtIndexes_->setAccessibleName(tr("Index at each change"));
    edtIndexes_->setPlaceholderText(tr("4.3; 4.8; 5.1 ..."));
    edtIndexes_->setToolTip(tr("The index at each change, in order, separated by semicolons; the last holds after"));
    lblPerYear_ = buddy(tr("a year:"), edtPerYear_);
    lblIndexes_ = buddy(tr("at each change:"), edtIndexes_);

    // Three label and field pairs a row, so that the terms beside the extras
    // leave the window within a laptop's screen: the kind and its rounding,
    // the caps, the bounds and today's index, then the path. The change a year
    // and the typed indexes, one shown at a time, share the path's row. Tab
    // goes along the rows in the order the fields are laid out.
    terms_ = new QWidget;
    auto* grid = new QGridLayout(terms_);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto addPair = [grid](const QString& caption, QWidget* field, int row, int pair) {
        grid->addWidget(buddy(caption, field), row, 2 * pair);
        grid->addWidget(field, row, 2 * pair + 1);
    };
    addPair(tr("&Kind:"), cboKind_, 0, 0);
    addPair(tr("Mar&gin:"), edtMargin_, 0, 1);
    addPair(tr("Rounding:"), cboRounding_, 0, 2);
    addPair(tr("Caps, first:"), edtInitialCap_, 1, 0);
    addPair(tr("later:"), edtPeriodicCap_, 1, 1);
    addPair(tr("lifetime:"), edtLifetimeCap_, 1, 2);
    addPair(tr("Floor:"), edtFloor_, 2, 0);
    addPair(tr("Ceiling:"), edtCeiling_, 2, 1);
    addPair(tr("Index &value:"), edtIndex_, 2, 2);
    grid->addWidget(buddy(tr("Pat&h:"), cboPath_), 3, 0);
    grid->addWidget(cboPath_, 3, 1, 1, 3); // its long texts span the narrow fields above
    grid->addWidget(lblPerYear_, 3, 4);
    grid->addWidget(edtPerYear_, 3, 5);
    grid->addWidget(lblIndexes_, 3, 4);
    grid->addWidget(edtIndexes_, 3, 5);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buddy(tr("&Rate:"), cboRate_));
    top->addWidget(cboRate_);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(terms_);

    for (QComboBox* box : {cboRate_, cboKind_, cboRounding_, cboPath_})
        connect(box, &QComboBox::currentIndexChanged, this, &AdjustableRatePanel::showFields);
    for (QDoubleSpinBox* box : {edtMargin_, edtInitialCap_, edtPeriodicCap_, edtLifetimeCap_, edtFloor_, edtCeiling_,
                                edtIndex_, edtPerYear_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &AdjustableRatePanel::changed);
    connect(edtIndexes_, &QLineEdit::textChanged, this, &AdjustableRatePanel::changed);
    showFields();
}

void AdjustableRatePanel::showFields()
{
    const bool adjustable = cboRate_->currentIndex() == 1;
    terms_->setVisible(adjustable);
    const int path = cboPath_->currentIndex();
    edtIndex_->setEnabled(path != WorstCase && path != BestCase);
    lblPerYear_->setVisible(path == SteadyChange);
    edtPerYear_->setVisible(path == SteadyChange);
    lblIndexes_->setVisible(path == TypedIndexes);
    edtIndexes_->setVisible(path == TypedIndexes);
    emit changed();
}

std::optional<std::vector<Rate>> AdjustableRatePanel::typedIndexes() const
{
    // Semicolons part the figures: a decimal comma reads as a point.
    std::vector<Rate> indexes;
    for (QString part : edtIndexes_->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<Rate> rate = Rate::fromText(part.toStdString());
        if (!rate || *rate > Rate(999'999) || *rate < Rate(-999'999))
            return std::nullopt;
        indexes.push_back(*rate);
    }
    return indexes;
}

QString AdjustableRatePanel::pathProblem() const
{
    if (cboRate_->currentIndex() != 1 || cboPath_->currentIndex() != TypedIndexes)
        return {};
    const std::optional<std::vector<Rate>> indexes = typedIndexes();
    if (!indexes)
        return tr("The index at each change does not read: type percents separated by semicolons, such as "
                  "4.3; 4.8; 5.1.");
    if (indexes->empty())
        return tr("Type the index at each change, such as 4.3; 4.8; 5.1: until then the index is held at its "
                  "value.");
    return {};
}

std::optional<ArmTerms> AdjustableRatePanel::terms() const
{
    if (cboRate_->currentIndex() != 1)
        return std::nullopt;
    const Kind& kind = kKinds[std::max(0, cboKind_->currentIndex())];
    ArmTerms t;
    t.fixedYears = kind.fixedYears;
    t.adjustMonths = kind.adjustMonths;
    t.margin = rateOf(edtMargin_);
    t.initialCap = rateOf(edtInitialCap_);
    t.periodicCap = rateOf(edtPeriodicCap_);
    t.lifetimeCap = rateOf(edtLifetimeCap_);
    if (edtFloor_->value() > edtFloor_->minimum())
        t.minimum = rateOf(edtFloor_);
    if (edtCeiling_->value() > edtCeiling_->minimum())
        t.maximum = rateOf(edtCeiling_);
    t.rounding = cboRounding_->currentIndex() == 1   ? ArmRounding::NearestUp
                 : cboRounding_->currentIndex() == 2 ? ArmRounding::Up
                                                     : ArmRounding::Nearest;
    return t;
}

ArmPath AdjustableRatePanel::path(int months) const
{
    const Rate index = rateOf(edtIndex_);
    switch (cboPath_->currentIndex()) {
    case WorstCase:
        return {ArmPathKind::WorstCase};
    case BestCase:
        return {ArmPathKind::BestCase};
    case SteadyChange:
        if (const std::optional<ArmTerms> t = terms())
            return steadyIndexPath(*t, index, rateOf(edtPerYear_), months);
        break;
    case TypedIndexes:
        if (const std::optional<std::vector<Rate>> indexes = typedIndexes(); indexes && !indexes->empty())
            return {ArmPathKind::Indexes, index, *indexes};
        break;
    default:
        break;
    }
    return {ArmPathKind::IndexHeld, index};
}
