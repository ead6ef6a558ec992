#pragma once

#include "Affordability.h"
#include "Book.h"

// The highest price as a spreadsheet: the income or budget, debts, limits,
// rate, term, down payment, taxes, insurance, dues and mortgage insurance it
// was found for, then its figures under the afford window's captions. The
// answer's ok() must hold.
Book affordabilityBook(const AffordInput& input, const Affordability& answer);
