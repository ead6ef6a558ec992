// Opening each tool window of the catalogue (the schedule, "Compare Loan Offers", "How Much Can
// I Afford?") for the first time, as the user feels it: from the menu command to the painted window,
// offscreen. Each is built on first use, so each round builds it anew.
// Run: build/bench/bench_window_open   (target: median below 50 ms each)
#include "Main.h"
#include "QuietServices.h"
#include "QuorvelApplication.h"
#include "ToolWindow.h"

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

static void openFirstTime(benchmark::State& state, const char* id)
{
    QuietServices quiet;
    QTemporaryDir dir;
    TfrmMain window({quiet, quiet, quiet, quiet, quiet, {}, (dir.path() + "/quorvel.ini").toStdString(),
                     dir.path() + "/"});
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.toolAction(id)->trigger();
        ToolWindow* opened = window.toolWindow(id);
        opened->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        delete opened;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.hide();
}

// One benchmark per tool window, named after it: BM_OpenScheduleWindow, ...
static void registerEveryTool()
{
    for (const ToolEntry& tool : toolCatalog()) {
        std::string name = tool.id;
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        benchmark::RegisterBenchmark(("BM_Open" + name + "Window").c_str(), openFirstTime, tool.id)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvelApplication app(argc, argv);
    registerEveryTool();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
