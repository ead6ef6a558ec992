#pragma once

#include "ReportPrintJob.h"

class QPrinter;

// Printing on a printer, with the print library (Qt Print Support): built into
// the printing part, which the window loads at the first Print
// (LoadedPrinting), and into the tests that print.

// Draws a report on a printer the print dialog has set up. A print to a PDF
// file is drawn in memory and written as writePdfReport writes, whole or not
// at all, so a full disk leaves the old file and says why. False with the
// reason in `error`.
bool printReportOn(QPrinter& printer, QString* error, const std::function<bool(QPagedPaintDevice&)>& draw);
// Whether the printer prints to a file (its name then is the printer's outputFileName()).
bool printsToFile(const QPrinter& printer);
// The printer as the Print button hands it to the print dialog.
void prepareReportPrinter(QPrinter& printer, const ReportPrintJob& job);
// The print dialog, then the report printed where it says; a message when that fails.
void runReportPrint(const ReportPrintJob& job);
