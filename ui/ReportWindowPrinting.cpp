// The report window's printing on a given printer, for what links the
// printing library (the tests); the window itself prints through the
// printing part it loads at the first Print.
#include "ReportPrinting.h"
#include "ReportWindow.h"

bool ReportWindow::printOn(QPrinter& printer, QString* error) const
{
    return printReportOn(printer, error, printJob().draw);
}

void ReportWindow::preparePrinter(QPrinter& printer) const
{
    prepareReportPrinter(printer, printJob());
}
