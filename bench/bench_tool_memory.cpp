// The memory the program holds while the user opens and closes the tool
// windows again and again, as over a long session: for each window, after 100
// openings to warm up (the first builds the window and loads what it needs),
// three rounds of 1,000 openings, each from the menu command to the window
// closed; the resident set (RSS) and the heap in use before and after each
// round, and the median growth per opening. What an opening keeps should level
// off: a window that kept one connection of Qt's per opening grew some 200
// bytes of heap per opening here, without end.
// Run: build/bench/bench_tool_memory   (offscreen; or with QT_QPA_PLATFORM=xcb on
// a display with a window manager, where windows come and go as on a desktop)
#include "Main.h"
#include "ToolCatalog.h"
#include "ToolWindow.h"
#include "QuietServices.h"
#include "QuorvelApplication.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace {

long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long heapInUse()
{
    ::malloc_trim(0);
    return long(::mallinfo2().uordblks);
}

constexpr int kWarmUp = 100;
constexpr int kOpenings = 1000;
constexpr int kRounds = 3;

double median(std::array<double, kRounds> values)
{
    std::sort(values.begin(), values.end());
    return values[kRounds / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on every raise() and the like.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QuorvelApplication app(argc, argv);
    QuietMainWindow quiet;
    TfrmMain& window = quiet.window;
    window.show();
    QCoreApplication::processEvents();
    std::printf("%-9s %5s %12s %12s %12s %12s\n", "window", "round", "RSS KB", "RSS KB", "heap", "heap");
    for (const ToolEntry& tool : toolCatalog()) {
        const auto openAndClose = [&] {
            window.toolAction(tool.id)->trigger();
            QCoreApplication::processEvents();
            window.toolWindow(tool.id)->close();
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < kWarmUp; ++i)
            openAndClose();
        std::array<double, kRounds> rssGrowth{}, heapGrowth{};
        for (int round = 0; round < kRounds; ++round) {
            const long rssBefore = residentKb();
            const long heapBefore = heapInUse();
            for (int i = 0; i < kOpenings; ++i)
                openAndClose();
            const long rssAfter = residentKb();
            const long heapAfter = heapInUse();
            std::printf("%-9s %5d %12ld %12ld %12ld %12ld\n", tool.id, round + 1, rssBefore, rssAfter, heapBefore,
                        heapAfter);
            rssGrowth[std::size_t(round)] = double(rssAfter - rssBefore) * 1024 / kOpenings;
            heapGrowth[std::size_t(round)] = double(heapAfter - heapBefore) / kOpenings;
        }
        std::printf("%-9s per opening (median of %d rounds): RSS %.1f bytes, heap %.1f bytes\n", tool.id, kRounds,
                    median(rssGrowth), median(heapGrowth));
    }
    window.hide();
    return 0;
}
