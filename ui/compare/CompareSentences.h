#pragma once

#include "OfferComparison.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// What the figures of a comparison mean to the buyer, in sentences: how long
// each offer's extra upfront cost takes to pay back and how long that lead
// lasts, and which offer costs least over the years kept, with its payment
// against the others'. No widgets: the window shows them, the report prints them.
struct CompareSentences {
    QString breakEven;
    QString cheapest;
};

// `comparison` must be ok(); `first` is the month of the first payment; names
// and amounts are set in as given, each isolated from the sentence's direction.
CompareSentences compareSentences(const QStringList& names, const OfferComparisonInput& input,
                                  const OfferComparison& comparison, std::chrono::year_month first,
                                  const std::function<QString(Cents)>& money);

// The monthly payment with the first month's mortgage insurance premium, if any is paid.
inline Cents paymentWithInsurance(const OfferFigures& f)
{
    return f.payment + (f.premiums > 0 ? f.premium : Money());
}
