#pragma once

#include "Book.h"
#include "OfferComparison.h"

#include <string>
#include <vector>

// Loan offers side by side as a spreadsheet: each offer's inputs (its name,
// loan, rate, term, points, fees, loan program, mortgage insurance (empty for
// a program's offer) and compounding) with the home's value
// and the years kept, then the figures under the comparison window's
// captions, a column for each offer. `names` holds one name for each offer;
// the comparison's ok() must hold.
Book comparisonBook(const std::vector<std::string>& names, const OfferComparisonInput& input,
                    const OfferComparison& comparison);
