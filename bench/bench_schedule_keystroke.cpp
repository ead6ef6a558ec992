// One keystroke in the schedule window's extra payment over a long schedule
// (50 years paid weekly, some 2,600 rows), from the key to the repainted
// window, offscreen; and the window's first opening. Instruction counts under
// callgrind (the machine is shared):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench_schedule_keystroke [keystrokes]
// counts only the keystrokes; with "open" only the first opening of that long
// schedule, with "open-defaults" of the worksheet's own with a saved [Schedule]
// section holding only defaults, with "open-none" of the same without one. Run
// plainly it prints the milliseconds per keystroke.
#include "Main.h"
#include "QuietServices.h"
#include "QuorvelApplication.h"
#include "ToolWindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvelApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "";
    const bool opening = std::strncmp(mode, "open", 4) == 0;
    const int keystrokes = argc > 1 && !opening ? std::atoi(argv[1]) : 10;
    QuietServices quiet;
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath("quorvel.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        ini.write("[GeneralValues]\nRun=1\n[LastValues]\nterm=30\n");
        if (std::strcmp(mode, "open-defaults") == 0)
            ini.write("[Schedule]\nExtraMonthly=0.00\nExtraFrom=1\nLump=0.00\nLumpMonth=0\nYears=0\n"
                      "Frequency=monthly\nCompounding=payment\nFirstPayment=\nView=monthly\n");
        else if (std::strcmp(mode, "open-none") != 0)
            ini.write("[Schedule]\nYears=50\nFrequency=weekly\n");
    }
    TfrmMain window({quiet, quiet, quiet, quiet, quiet, {}, dir.filePath("quorvel.ini").toStdString(),
                     dir.path() + "/"});
    window.show();
    QCoreApplication::processEvents();
    if (opening)
        CALLGRIND_START_INSTRUMENTATION;
    window.toolAction("schedule")->trigger();
    ToolWindow* schedule = window.toolWindow("schedule");
    schedule->repaint();
    QCoreApplication::processEvents();
    if (opening) {
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }
    auto* extra = schedule->findChild<QAbstractSpinBox*>("edtExtraMonthly");
    auto* table = schedule->findChild<QTableView*>("tblSchedule");
    if (!extra || !table)
        return 1;
    std::printf("%d rows\n", table->model()->rowCount());
    extra->setFocus();
    extra->selectAll();
    QElapsedTimer timer;
    timer.start();
    CALLGRIND_START_INSTRUMENTATION;
    for (int k = 0; k < keystrokes; ++k) {
        // 1 and 2 by turns over the whole text: each keystroke another extra.
        extra->selectAll();
        const bool one = k % 2 == 0;
        QKeyEvent press(QEvent::KeyPress, one ? Qt::Key_1 : Qt::Key_2, Qt::NoModifier, one ? "1" : "2");
        QKeyEvent release(QEvent::KeyRelease, one ? Qt::Key_1 : Qt::Key_2, Qt::NoModifier, one ? "1" : "2");
        QCoreApplication::sendEvent(extra, &press);
        QCoreApplication::sendEvent(extra, &release);
        QCoreApplication::processEvents(); // the repaint the user sees
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("%.2f ms per keystroke\n", double(timer.nsecsElapsed()) / 1e6 / keystrokes);
    return 0;
}
