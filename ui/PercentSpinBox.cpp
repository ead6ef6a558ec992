#include "PercentSpinBox.h"

#include <QDoubleSpinBox>
#include <QLocale>

namespace {

// The C locale's spin box (its digits 0-9, its "-") with the decimal
// character of the user's locale in place of ".".
class LocalDecimalSpinBox : public QDoubleSpinBox {
public:
    LocalDecimalSpinBox()
    {
        const QLocale user;
        // One character, as the fields take it; else the point.
        if (user.decimalPoint().size() == 1)
            decimal_ = user.decimalPoint().front();
        pointTypesDecimal_ = user.groupSeparator() != QLatin1String(".");
        setLocale(QLocale::c());
    }

    QString textFromValue(double value) const override
    {
        return QDoubleSpinBox::textFromValue(value).replace(u'.', decimal_);
    }

    double valueFromText(const QString& text) const override
    {
        return QDoubleSpinBox::valueFromText(asC(text));
    }

    QValidator::State validate(QString& text, int& pos) const override
    {
        if (decimal_ != u'.' && !pointTypesDecimal_ && text.contains(u'.'))
            return QValidator::Invalid;
        QString c = asC(text);
        const QValidator::State state = QDoubleSpinBox::validate(c, pos);
        text = c.replace(u'.', decimal_);
        return state;
    }

    void fixup(QString& text) const override
    {
        QString c = asC(text);
        QDoubleSpinBox::fixup(c);
        text = c.replace(u'.', decimal_);
    }

private:
    QString asC(QString text) const { return text.replace(decimal_, u'.'); }

    QChar decimal_ = u'.';
    bool pointTypesDecimal_ = true;
};

} // namespace

QDoubleSpinBox* percentSpinBox(const char* objectName, const QString& accessibleName, double low, double high,
                               double value)
{
    auto* box = new LocalDecimalSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(accessibleName);
    box->setDecimals(4);
    box->setRange(low, high);
    box->setSingleStep(0.125);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}
