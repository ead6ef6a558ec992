#pragma once

#include <QCommandLineParser>

#include <string>

// quorvel --schedule: the amortization schedule of the saved worksheet (or of
// the given loan, rate and term) as CSV. Throws UsageError or MathError.
std::string scheduleCommand(const QCommandLineParser& parser);
