#include "AdjustableOffersDialog.h"

#include "CompareDocument.h"
#include "PercentSpinBox.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

AdjustableOffersDialog::AdjustableOffersDialog(CompareDocument& document, QWidget* parent)
    : QDialog(parent), document_(document)
{
    static_assert(kMaxOffers == 4);
    setObjectName(QStringLiteral("dlgAdjustableOffers"));
    setWindowTitle(tr("Adjustable Offers"));
    auto* intro = new QLabel(tr("An adjustable rate starts at the offer's rate. Write it as lenders do: 5/6:2.75:2/1/5 "
                                "is 5 years at the rate, then a change every 6 months (5/1: every year) to the index "
                                "+ the 2.75 margin, moved at most 2 points at the first change, 1 at each later one, "
                                "never more than 5 above the start rate. Leave it empty for a fixed rate."));
    intro->setWordWrap(true);
    auto* grid = new QGridLayout;
    for (int o = 0; o < kMaxOffers; ++o) {
        names_[std::size_t(o)] = new QLabel;
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edtOfferArm%1").arg(o + 1));
        edit->setAccessibleName(tr("Offer %1 adjustable rate, F/A:margin:caps").arg(o + 1));
        edit->setPlaceholderText(tr("fixed"));
        names_[std::size_t(o)]->setBuddy(edit);
        terms_[std::size_t(o)] = edit;
        auto* message = new QLabel;
        message->setObjectName(QStringLiteral("lblOfferArm%1Message").arg(o + 1));
        message->setStyleSheet(QStringLiteral("color: #a00000"));
        messages_[std::size_t(o)] = message;
        grid->addWidget(names_[std::size_t(o)], o, 0);
        grid->addWidget(edit, o, 1);
        grid->addWidget(message, o, 2);
        connect(edit, &QLineEdit::textChanged, this, [this, o](const QString& text) {
            if (!applying_)
                document_.setAdjustableText(o, text);
        });
    }
    index_ = percentSpinBox("edtIndex", tr("Index today, percent"), -99.9999, 99.9999, document_.index().toDouble());
    auto* indexLabel = new QLabel(tr("&Index today:"));
    indexLabel->setBuddy(index_);
    index_->setToolTip(tr("The index the adjustable offers follow, as it stands today: their schedules, costs and "
                          "APRs hold it from the first change on (a negative index counts as 0)"));
    grid->addWidget(indexLabel, kMaxOffers, 0);
    grid->addWidget(index_, kMaxOffers, 1);
    grid->setColumnStretch(2, 1);
    connect(index_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!applying_)
            document_.setIndex(Rate::nearest(value).value_or(Rate()));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(&document_, &CompareDocument::changed, this, &AdjustableOffersDialog::showDocument);
    showDocument();
    resize(640, sizeHint().height());
}

void AdjustableOffersDialog::showDocument()
{
    const QScopedValueRollback guard(applying_, true);
    const QStringList names = document_.names();
    for (int o = 0; o < kMaxOffers; ++o) {
        const bool shown = o < document_.offerCount();
        names_[std::size_t(o)]->setVisible(shown);
        terms_[std::size_t(o)]->setVisible(shown);
        messages_[std::size_t(o)]->setVisible(shown);
        if (!shown)
            continue;
        names_[std::size_t(o)]->setText(QStringLiteral("&%1 %2:").arg(o + 1).arg(QString(names.value(o)).replace(u'&', QStringLiteral("&&"))));
        if (terms_[std::size_t(o)]->text() != document_.adjustableText(o))
            terms_[std::size_t(o)]->setText(document_.adjustableText(o));
        messages_[std::size_t(o)]->setText(document_.adjustableMessage(o));
    }
    if (index_->value() != document_.index().toDouble())
        index_->setValue(document_.index().toDouble());
}
