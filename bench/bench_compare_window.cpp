// Opening the "Compare Loan Offers" window for the first time, as the user
// feels it: from the menu command to the painted window, offscreen. The
// window is built on first use, so each round builds it anew.
// Run: build/bench/bench_compare_window   (target: median below 50 ms)
#include "CompareWindow.h"
#include "Main.h"
#include "QuietServices.h"
#include "QuorvelApplication.h"

#include <QAction>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_OpenCompareWindow(benchmark::State& state)
{
    QuietServices quiet;
    QTemporaryDir dir;
    TfrmMain window({quiet, quiet, quiet, quiet, quiet, {}, (dir.path() + "/quorvel.ini").toStdString(),
                     dir.path() + "/"});
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.compareAction()->trigger();
        CompareWindow* compare = window.compareWindow();
        compare->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        delete compare;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    window.hide();
}
BENCHMARK(BM_OpenCompareWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvelApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
