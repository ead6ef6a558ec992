#pragma once

#include "Money.h"
#include "RegionalSettings.h"

#include <QDoubleSpinBox>

#include <optional>

// An amount to the cent, shown in the user's currency format like every other
// amount of the program ("$1,234.56", "1.234,56 EUR"), always in the digits
// 0-9. Typing takes digits of any script and the decimal separator; where "."
// is neither that separator nor the thousands separator, the "." key types the
// decimal separator. Cleared, it reads 0.
class AmountSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit AmountSpinBox(QWidget* parent = nullptr);

    void setRegional(const RegionalSettings& regional);

    // The amount as the box shows it, to the cent; and shown.
    Cents amount() const;
    void setAmount(Cents amount);
    // The amount the box shows, once it is changed (typed, stepped or set).
    Q_SIGNAL void amountChanged(Cents amount);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text reduced to 0-9 and "." ("1234.5"), or nothing when it has other characters.
    std::optional<QString> plainNumber(const QString& text) const;

    RegionalSettings regional_;
};
