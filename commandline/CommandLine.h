#pragma once

#include <QStringList>

#include <optional>
#include <string>

// The program's command line: --help, --version and its jobs, --schedule (the
// saved worksheet's amortization schedule as CSV) and --compare (loan offers
// side by side as CSV). Runs before any window exists and needs no display.
// Returns the exit status when the arguments asked for the command line,
// nothing when they are for the window (no arguments, or only Qt's own window
// options).
std::optional<int> runCommandLine(int argc, char** argv);

// What the command line makes of `arguments` (the program's name first, Qt's
// window options taken out): the exit status and what it writes to standard
// output and standard error. Writes nothing itself; needs a QCoreApplication.
struct CommandLineOutcome {
    int status = 0;
    std::string out, err;
};
CommandLineOutcome commandLineOutcome(const QStringList& arguments);
