// Opening the schedule, "Compare Loan Offers" and "How Much Can I Afford?" windows for the first
// time, as the user feels it: from the menu command to the painted window,
// offscreen. Each is built on first use, so each round builds it anew.
// Run: build/bench/bench_window_open   (target: median below 50 ms each)
#include "AffordWindow.h"
#include "CompareWindow.h"
#include "Main.h"
#include "QuietServices.h"
#include "QuorvelApplication.h"
#include "ScheduleWindow.h"

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

template <class Window>
static void openFirstTime(benchmark::State& state, QAction* (TfrmMain::*action)() const,
                          Window* (TfrmMain::*built)() const)
{
    QuietServices quiet;
    QTemporaryDir dir;
    TfrmMain window({quiet, quiet, quiet, quiet, quiet, {}, (dir.path() + "/quorvel.ini").toStdString(),
                     dir.path() + "/"});
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        (window.*action)()->trigger();
        Window* opened = (window.*built)();
        opened->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        delete opened;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.hide();
}

static void BM_OpenScheduleWindow(benchmark::State& state)
{
    openFirstTime(state, &TfrmMain::scheduleAction, &TfrmMain::scheduleWindow);
}
static void BM_OpenCompareWindow(benchmark::State& state)
{
    openFirstTime(state, &TfrmMain::compareAction, &TfrmMain::compareWindow);
}
static void BM_OpenAffordWindow(benchmark::State& state)
{
    openFirstTime(state, &TfrmMain::affordAction, &TfrmMain::affordWindow);
}
BENCHMARK(BM_OpenScheduleWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCompareWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenAffordWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvelApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
