#pragma once

#include "CommandJob.h"
#include "Book.h"

#include <QCommandLineParser>

#include <string>

// quorvel --compare: two to four loan offers side by side (payment, mortgage
// insurance, APR, finance charge, cost over the years kept, break-even) as CSV.
// The loan and the home's value not given come from the saved worksheet.
// Throws UsageError.
std::string compareCommand(const QCommandLineParser& parser);

// The job as --help lists it and the command line runs it.
const CommandJob& compareJob();
// The same comparison as a book, with each offer's inputs (--xlsx).
Book compareCommandBook(const QCommandLineParser& parser);
