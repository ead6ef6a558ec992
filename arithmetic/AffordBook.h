#pragma once

#include "Affordability.h"
#include "Book.h"
#include "CanadianAffordability.h"

// The highest price as a spreadsheet: the income or budget, debts, limits,
// rate, term, down payment, taxes, insurance, dues and mortgage insurance it
// was found for, then its figures under the afford window's captions. The
// answer's ok() must hold. With a program other than conventional or savings,
// the program, savings and closing costs among the inputs and the financed
// fee, closing costs, cash to close and the limit that sets the price among
// the figures, as the CSV adds them. With an adjustable rate, `input.rate` is
// the qualifying rate: the start rate, the terms, the index and the
// qualifying rate among the inputs and both payments among the figures.
Book affordabilityBook(const AffordInput& input, const Affordability& answer,
                       const std::optional<AffordAdjustable>& adjustable = std::nullopt);

// The Canadian answer as a spreadsheet: the income, debts, GDS and TDS limits,
// rate, compounding, amortization, down payment, taxes, heating, condo fees
// and qualifying rate, then every figure of the Canadian CSV (the insured
// loan, the payment at the contract rate and at the qualifying rate, the
// premium, the GDS costs, the binding limit, GDS and TDS) under the window's
// captions. The answer's ok() must hold.
Book canadianAffordabilityBook(const CanadianAffordInput& input, const CanadianAffordability& answer);
