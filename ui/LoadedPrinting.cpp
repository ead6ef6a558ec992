#include "LoadedPrinting.h"

#include "ModuleBeside.h"

bool printWithLoadedPart(const ReportPrintJob& job)
{
    static PrintReportEntry* const print =
        reinterpret_cast<PrintReportEntry*>(moduleEntry(folderOfThisCode(), "quorvel-print.so", "quorvelPrintReport"));
    if (!print)
        return false;
    print(job);
    return true;
}
