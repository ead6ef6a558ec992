#include "PercentSpinBox.h"

#include <QDoubleSpinBox>
#include <QLocale>

QDoubleSpinBox* percentSpinBox(const char* objectName, const QString& accessibleName, double low, double high,
                               double value)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(accessibleName);
    box->setLocale(QLocale::c());
    box->setDecimals(4);
    box->setRange(low, high);
    box->setSingleStep(0.125);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}
