// The command line's part, quorvel-commandline.so: --help, --version and the
// jobs, with Qt Core alone. The program loads it when it is given arguments.
#include "CommandLine.h"

// True with the exit status in `status` when the arguments asked for the
// command line; false when they are for the window.
extern "C" __attribute__((visibility("default"))) bool quorvelCommandLine(int argc, char** argv, int* status)
{
    const std::optional<int> outcome = runCommandLine(argc, argv);
    if (outcome)
        *status = *outcome;
    return outcome.has_value();
}
