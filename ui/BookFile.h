#pragma once

#include "Book.h"
#include "RegionalSettings.h"

#include <QString>

// Writes a report's book as an Excel workbook (.xlsx) to `path`, as every
// export is written: whole or not at all, never through another user's link
// (writeExportFile). Money is shown in the user's currency format, rates and
// percentages as percentages, dates as dates; a line names the program that
// made the book. False with the reason in `error` when it cannot be written.
// Needs Qt Core only: the command line writes its books with it too.
bool writeBookFile(const QString& path, const Book& book, const RegionalSettings& regional, QString* error = nullptr);

// The spreadsheet number format of money in this currency format: the
// symbol quoted, the digits grouped by thousands with two decimals, and the
// negative pattern as its own section.
std::string currencyNumberFormat(const RegionalSettings& regional);
