#pragma once

#include "CommandJob.h"
#include "Book.h"

#include <QCommandLineParser>

#include <string>

// quorvel --schedule: the amortization schedule of the saved worksheet (or of
// the given loan, rate and term) as CSV. Throws UsageError or MathError.
std::string scheduleCommand(const QCommandLineParser& parser);

// The job as --help lists it and the command line runs it.
const CommandJob& scheduleJob();
// The same schedule as a book, with the inputs it was built from (--xlsx).
Book scheduleCommandBook(const QCommandLineParser& parser);
