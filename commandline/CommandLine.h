#pragma once

#include <optional>

// The program's command line: --help, --version and --schedule (the saved
// worksheet's amortization schedule as CSV on standard output). Runs before any
// window exists and needs no display. Returns the exit status when the
// arguments asked for the command line, nothing when they are for the window
// (no arguments, or only Qt's own window options).
std::optional<int> runCommandLine(int argc, char** argv);
