#pragma once

#include "Money.h"
#include "RegionalSettings.h"

#include <QString>

// Figures written out plainly ("1234.5": no grouping, no currency) with the
// regional decimal separator in place of ".": the one spelling of an exact
// amount, rate or percent the windows show and copy outside the currency
// format.
inline QString withLocalDecimal(QString plain, const RegionalSettings& regional)
{
    return plain.replace(u'.', QString::fromStdString(regional.decimalSeparator));
}

template <int Decimals, class Tag>
QString localText(Fixed<Decimals, Tag> figure, const RegionalSettings& regional)
{
    return withLocalDecimal(QString::fromStdString(figure.toText()), regional);
}
