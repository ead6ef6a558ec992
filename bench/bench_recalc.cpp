// One recalculation as the user feels it: from the Tab that leaves a field to
// the repainted window, offscreen. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_recalc
#include "Main.h"
#include "QuietServices.h"
#include "NumericField.h"
#include "QuorvelApplication.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_TabOutAndRepaint(benchmark::State& state)
{
    QuietServices quiet;
    QTemporaryDir dir;
    TfrmMain window({quiet, quiet, quiet, quiet, quiet, {}, (dir.path() + "/quorvel.ini").toStdString(),
                     dir.path() + "/"});
    window.show();
    QCoreApplication::processEvents();
    NumericField* price = window.field(NumericFieldId::edtSalesPrice);
    double value = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        price->setFocus(Qt::TabFocusReason);
        price->setText(QString::number(value += 1));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(price, &tab); // leaves the field: Calculate
        window.repaint();
    }
    window.hide();
}
BENCHMARK(BM_TabOutAndRepaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvelApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
