#pragma once

#include "Money.h"

#include <QtTest>

// How QCOMPARE prints an amount, a rate or a percent: its plain text ("2326.42").
template <int Decimals, class Tag>
char* toString(const Fixed<Decimals, Tag>& figure)
{
    return qstrdup(figure.toText().c_str());
}
