#pragma once

#include "ReportPrintJob.h"

// Prints with the printing part (quorvel-print.so, beside the window), loaded
// at the first print: the program's start does not bind the print library.
// False when the part cannot be loaded.
bool printWithLoadedPart(const ReportPrintJob& job);
