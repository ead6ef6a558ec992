#include "AmountSpinBox.h"

#include "MoneyText.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

AmountSpinBox::AmountSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { emit amountChanged(amount()); });
}

void AmountSpinBox::setRegional(const RegionalSettings& regional)
{
    if (regional == regional_)
        return;
    regional_ = regional;
    setPrefix(QString()); // shows the value again in the new format
}

QString AmountSpinBox::textFromValue(double value) const
{
    return QString::fromStdString(curCents(Money::nearest(value).value_or(Money()), regional_));
}

std::optional<QString> AmountSpinBox::plainNumber(const QString& text) const
{
    QString rest = text;
    const QString symbol = QString::fromStdString(regional_.currencySymbol);
    if (!symbol.isEmpty())
        rest.remove(symbol);
    const QString thousands = QString::fromStdString(regional_.thousandsSeparator);
    const QString decimal = QString::fromStdString(regional_.decimalSeparator);
    QString plain;
    bool point = false;
    for (qsizetype i = 0; i < rest.size();) {
        if (!decimal.isEmpty() && QStringView(rest).mid(i).startsWith(decimal)) {
            if (point)
                return std::nullopt;
            point = true;
            plain += u'.';
            i += decimal.size();
        } else if (!thousands.isEmpty() && QStringView(rest).mid(i).startsWith(thousands)) {
            i += thousands.size();
        } else if (rest.at(i).isSpace() || rest.at(i).category() == QChar::Other_Format) {
            ++i; // blanks, and the invisible marks that keep a right-to-left amount in order
        } else if (rest.at(i).isDigit() && rest.at(i).digitValue() >= 0) {
            plain += QChar(u'0' + rest.at(i++).digitValue()); // any script's digits, as the worksheet's fields take
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

double AmountSpinBox::valueFromText(const QString& text) const
{
    return plainNumber(text).value_or(QString()).toDouble();
}

QValidator::State AmountSpinBox::validate(QString& text, int&) const
{
    const std::optional<QString> plain = plainNumber(text);
    if (!plain)
        return QValidator::Invalid;
    const qsizetype point = plain->indexOf(u'.');
    if (point >= 0 && plain->size() - point - 1 > decimals())
        return QValidator::Invalid;
    if (plain->isEmpty())
        return QValidator::Acceptable; // cleared: nothing, as an empty field of the worksheet reads
    if (*plain == QLatin1String("."))
        return QValidator::Intermediate;
    return plain->toDouble() <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}

void AmountSpinBox::focusOutEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusOutEvent(event);
    if (plainNumber(text()).value_or(QStringLiteral("x")).isEmpty())
        lineEdit()->setText(textFromValue(value())); // left empty: shows the 0 it reads
}

void AmountSpinBox::keyPressEvent(QKeyEvent* event)
{
    // The "." key types the decimal separator where "." means nothing else.
    const QString decimal = QString::fromStdString(regional_.decimalSeparator);
    if (event->text() == QLatin1String(".") && !decimal.isEmpty() && decimal != QLatin1String(".")
        && regional_.thousandsSeparator != ".") {
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), decimal, event->isAutoRepeat());
        QDoubleSpinBox::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

Cents AmountSpinBox::amount() const
{
    return Money::nearest(value()).value_or(Money());
}

void AmountSpinBox::setAmount(Cents amount)
{
    if (amount != this->amount())
        setValue(amount.toDouble());
}
