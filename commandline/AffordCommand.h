#pragma once

#include "CommandJob.h"
#include "Book.h"

#include <QCommandLineParser>

#include <string>

// quorvel --afford: the highest home price an income under debt-to-income
// limits, or a monthly budget, carries, as CSV. The rate, term, down payment,
// taxes and insurance not given come from the saved worksheet. Throws
// UsageError, or NoAnswer when no price fits.
std::string affordCommand(const QCommandLineParser& parser);

// The job as --help lists it and the command line runs it.
const CommandJob& affordJob();
// The same answer as a book, with the inputs it was found for (--xlsx).
Book affordCommandBook(const QCommandLineParser& parser);
