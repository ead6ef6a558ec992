// The schedule's and the offer comparison's exports on a disk that fills up or fails midway: each either
// writes the whole file or reports why, leaving a file already at the target
// as it was and nothing beside it. Seen on a real full filesystem (a small
// tmpfs, when run as root) and through write() failing (the fault shim,
// preloaded into this test by CTest).
#include "CompareWindow.h"
#include "ExportFile.h"
#include "QuorvelApplication.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <sys/mount.h>

namespace {

template <class Window>
Window* openWindow(WindowUnderTest& w, QAction* action)
{
    action->trigger();
    const auto windows = w.window.findChildren<Window*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// Exports the open window's CSV or PDF to `target`.
template <class Window>
bool exportFrom(Window* window, const QString& format, const QString& target, QString* error)
{
    return format == "csv" ? window->writeCsv(target, error) : window->writePdf(target, error);
}

// A small tmpfs of its own, filled to all but `free` bytes; unmounted again.
class FullDisk {
public:
    explicit FullDisk(qint64 free)
    {
        mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_)
            return;
        QFile filler(path("filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        filler.resize(filler.size() - free);
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace

class TestExportFile : public QObject {
    Q_OBJECT
private slots:
    void failedWritesLeaveTheTarget_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("format");
        // Free bytes on the disk (a tmpfs gives out whole 4 KB pages: the old
        // file takes the last one), or where write() fails. The schedule's CSV
        // is some 9 KB, the comparison's a few hundred bytes.
        QTest::addColumn<int>("room");
        for (const bool fullDisk : {true, false})
            for (const auto& [window, format, room] :
                 {std::tuple{"schedule", "csv", 4096}, {"schedule", "pdf", 4096},
                  {"compare", "csv", fullDisk ? 4096 : 64}, {"compare", "pdf", 4096}})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 %4").arg(window, format,
                                                                         fullDisk ? "on a full disk" : "with write() failing at")
                                             .arg(room)))
                    << fullDisk << QString(window) << QString(format) << room;
    }

    void failedWritesLeaveTheTarget()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, window);
        QFETCH(QString, format);
        QFETCH(int, room);
        if (!fullDisk && !qEnvironmentVariable("LD_PRELOAD").contains("fault_shim"))
            QSKIP("run through CTest, which preloads the fault shim");
        // Room for the old file's replacement only in part.
        FullDisk disk(room);
        // The fault shim knows the file by its folder's name: the temporary
        // file that takes the content has no name of its own.
        QTemporaryDir plain(QDir::tempPath() + "/export-faults-XXXXXX");
        if (fullDisk && !disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString target = fullDisk ? disk.path("export-target." + format) : plain.filePath("export-target." + format);
        const QByteArray before = "the user's earlier export\n";
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
        }
        const QStringList present = QFileInfo(target).dir().entryList(QDir::Files);

        // 15 years: a CSV of some 9 KB, small enough to sit whole in Qt's
        // write buffer until the file is committed.
        WindowWorld world;
        world.writeSettings("[LastValues]\nterm=15\n[GeneralValues]\nRun=1\n");
        WindowUnderTest w(world);
        QVERIFY(w.show());
        ScheduleWindow* schedule = window == "schedule" ? openWindow<ScheduleWindow>(w, w.window.scheduleAction()) : nullptr;
        CompareWindow* compare = window == "compare" ? openWindow<CompareWindow>(w, w.window.compareAction()) : nullptr;
        QVERIFY(schedule || compare);
        if (!fullDisk) {
            qputenv("FAULT_PATH", "/export-faults-");
            qputenv("FAULT_WRITE_AFTER", QByteArray::number(room));
        }
        QString error;
        const bool written = schedule ? exportFrom(schedule, format, target, &error)
                                      : exportFrom(compare, format, target, &error);
        qunsetenv("FAULT_PATH");
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QCOMPARE(QFileInfo(target).dir().entryList(QDir::Files), present);
    }

    // Where there is room, the whole file, and nothing beside it.
    void writesWholeFiles()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("out.csv");
        const QByteArray bytes(100000, 'x');
        QString error;
        QVERIFY(writeExportFile(target, bytes, &error));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.csv"});
    }
};

QUORVEL_TEST_MAIN(TestExportFile)
#include "tst_exportfile.moc"
