// The printing part, quorvel-print.so: the print dialog and printing, with the
// print library they bind, loaded by the window at the first Print.
#include "ReportPrinting.h"

extern "C" __attribute__((visibility("default"))) void quorvelPrintReport(const ReportPrintJob& job)
{
    runReportPrint(job);
}
