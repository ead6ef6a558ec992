// The schedule's and the offer comparison's exports on a disk that fills up or fails midway: each either
// writes the whole file or reports why, leaving a file already at the target
// as it was and nothing beside it. Seen on a real full filesystem (a small
// tmpfs, when run as root) and through write() and fdatasync() failing (the
// fault shim, preloaded into this test by CTest). A print to a PDF file is as
// safe. Links another user planted where the export goes are not followed
// (a second user, made and removed here when run as root).
#include "AffordWindow.h"
#include "CompareWindow.h"
#include "ExportFile.h"
#include "QuorvelApplication.h"
#include "ScheduleWindow.h"
#include "WindowFixture.h"

#include <QPrinter>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

template <class Window>
Window* openWindow(WindowUnderTest& w, QAction* action)
{
    action->trigger();
    const auto windows = w.window.findChildren<Window*>();
    return windows.size() == 1 ? windows.front() : nullptr;
}

// Exports the open window's CSV, spreadsheet or PDF to `target`.
template <class Window>
bool exportFrom(Window* window, const QString& format, const QString& target, QString* error)
{
    return format == "csv"    ? window->writeCsv(target, error)
           : format == "xlsx" ? window->writeSpreadsheet(target, error)
                              : window->writePdf(target, error);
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

// Opens the window the row names: "schedule", "compare" or "afford" (with an
// income that gives it an answer).
struct OpenWindow {
    WindowWorld world;
    std::optional<WindowUnderTest> w;
    ReportWindow* window = nullptr;

    bool open(const QString& name)
    {
        world.writeSettings("[LastValues]\nterm=15\n[GeneralValues]\nRun=1\n[Afford]\nMode=Income\nIncome=100000.00\n");
        w.emplace(world);
        if (!w->show())
            return false;
        if (name == "schedule")
            window = openWindow<ScheduleWindow>(*w, w->window.scheduleAction());
        else if (name == "compare")
            window = openWindow<CompareWindow>(*w, w->window.compareAction());
        else
            window = openWindow<AffordWindow>(*w, w->window.affordAction());
        return window && window->hasReport();
    }
    bool write(const QString& format, const QString& target, QString* error)
    {
        return exportFrom(window, format, target, error);
    }
    bool print(QPrinter& printer, QString* error) { return window->printOn(printer, error); }
};

void addWindowAndFormatColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("format");
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The second user of the link tests, who plants links where the first exports.
constexpr const char* kPlanter = "qvexportplanter";

// Runs `body` as the planter, in a child process; true when it returned true.
template <typename Body>
bool asPlanter(Body body)
{
    const passwd* user = ::getpwnam(kPlanter);
    if (!user)
        return false;
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 && body() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
        // is some 9 KB, the comparison's and the affordability's a few hundred bytes.
        QTest::addColumn<int>("room");
        for (const bool fullDisk : {true, false})
            for (const auto& [window, format, room] :
                 {std::tuple{"schedule", "csv", 4096}, {"schedule", "pdf", 4096},
                  {"compare", "csv", fullDisk ? 4096 : 64}, {"compare", "pdf", 4096},
                  {"afford", "csv", fullDisk ? 4096 : 64}, {"afford", "pdf", 4096},
                  {"schedule", "xlsx", 4096}, {"compare", "xlsx", 4096}, {"afford", "xlsx", 4096}})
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
        OpenWindow open;
        QVERIFY(open.open(window));
        if (!fullDisk) {
            qputenv("FAULT_PATH", "/export-faults-");
            qputenv("FAULT_WRITE_AFTER", QByteArray::number(room));
            qputenv("FAULT_ERRNO", QByteArray::number(ENOSPC));
        }
        QString error;
        const bool written = open.write(format, target, &error);
        qunsetenv("FAULT_PATH");
        qunsetenv("FAULT_ERRNO");
        QVERIFY(!written);
        // The reason, as the system gives it.
        QVERIFY2(error == "No space left on device", qPrintable(error));
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QCOMPARE(QFileInfo(target).dir().entryList(QDir::Files), present);
    }

    // Data the disk did not take (fdatasync() fails): the export is a failure,
    // and the target stays as it was.
    void failedSyncLeavesTheTarget_data()
    {
        addWindowAndFormatColumns();
        for (const char* window : {"schedule", "compare", "afford"})
            for (const char* format : {"csv", "pdf", "xlsx"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, format))) << QString(window)
                                                                                        << QString(format);
    }

    void failedSyncLeavesTheTarget()
    {
        QFETCH(QString, window);
        QFETCH(QString, format);
        if (!qEnvironmentVariable("LD_PRELOAD").contains("fault_shim"))
            QSKIP("run through CTest, which preloads the fault shim");
        QTemporaryDir plain(QDir::tempPath() + "/export-faults-XXXXXX");
        const QString target = plain.filePath("export-target." + format);
        const QByteArray before = "the user's earlier export\n";
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
        }
        OpenWindow open;
        QVERIFY(open.open(window));
        qputenv("FAULT_PATH", "/export-faults-");
        qputenv("FAULT_SYNC", "1");
        QString error;
        const bool written = open.write(format, target, &error);
        qunsetenv("FAULT_PATH");
        qunsetenv("FAULT_SYNC");
        QVERIFY(!written);
        QVERIFY2(error == "Input/output error", qPrintable(error));
        QCOMPARE(bytesOf(target), before);
        QCOMPARE(QDir(plain.path()).entryList(QDir::Files), QStringList{"export-target." + format});
    }

    // Print to a file (the print dialog's PDF) on a full disk: the old file
    // stays byte for byte, and the reason is given. Where there is room, the
    // whole PDF.
    void printToFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fullDisk");
        for (const bool fullDisk : {true, false})
            for (const char* window : {"schedule", "compare", "afford"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, fullDisk ? "on a full disk" : "with room")))
                    << QString(window) << fullDisk;
    }

    void printToFile()
    {
        QFETCH(QString, window);
        QFETCH(bool, fullDisk);
        FullDisk disk(4096);
        QTemporaryDir plain;
        if (fullDisk && !disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString target = fullDisk ? disk.path("print.pdf") : plain.filePath("print.pdf");
        const QByteArray before = "%PDF-1.4 the user's earlier print\n";
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
        }
        const QStringList present = QFileInfo(target).dir().entryList(QDir::Files);
        OpenWindow open;
        QVERIFY(open.open(window));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        QString error;
        const bool printed = open.print(printer, &error);
        if (fullDisk) {
            QVERIFY(!printed);
            QVERIFY2(error == "No space left on device", qPrintable(error));
            QCOMPARE(bytesOf(target), before);
        } else {
            QVERIFY2(printed, qPrintable(error));
            const QByteArray pdf = bytesOf(target);
            QVERIFY(pdf.startsWith("%PDF-"));
            QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        }
        QCOMPARE(QFileInfo(target).dir().entryList(QDir::Files), present);
    }

    // Links at the export's path. A second user's link (in a shared sticky
    // folder, or pointing nowhere yet) is not followed: the export is refused,
    // naming the link and where it points, and the file it points to is left
    // byte for byte. A link of the user's own in a folder of the user's own is
    // followed, as a CSV linked into a synced folder expects.
    void links_data()
    {
        addWindowAndFormatColumns();
        QTest::addColumn<QString>("plant");
        for (const char* window : {"schedule", "compare", "afford"})
            for (const char* format : {"csv", "pdf", "xlsx"})
                for (const char* plant : {"another user's link in a shared folder",
                                          "another user's link pointing nowhere",
                                          "the user's own link to another user's link",
                                          "the user's own link in another user's shared folder",
                                          "the user's own link", "the user's own link pointing nowhere yet"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(window, format, plant)))
                        << QString(window) << QString(format) << QString(plant);
    }

    void links()
    {
        QFETCH(QString, window);
        QFETCH(QString, format);
        QFETCH(QString, plant);
        if (::geteuid() != 0)
            QSKIP("needs a second user: run as root");
        QVERIFY2(::getpwnam(kPlanter), "the second user could not be made");
        // The user's own folders, and a shared one (1777) of the second user's.
        QTemporaryDir home;
        QTemporaryDir synced;
        QTemporaryDir shared;
        const passwd* planter = ::getpwnam(kPlanter);
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(shared.path()).constData(), planter->pw_uid, planter->pw_gid), 0);
        const QString privateFile = home.filePath("private.txt");
        const QByteArray secret = "the user's private notes\n";
        {
            QFile file(privateFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(secret), secret.size());
        }
        const QString sharedTarget = shared.filePath("offers." + format);
        const QString ownTarget = home.filePath("offers." + format);
        const QString nowhere = home.filePath("new." + format);
        const QString syncedFile = synced.filePath("offers." + format);
        const auto link = [](const QString& to, const QString& at) {
            return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
        };
        const auto plantLink = [&](const QString& to, const QString& at) { return asPlanter([&] { return link(to, at); }); };

        QString target;      // where the user exports to
        QString refusedLink; // the link the message names; empty: followed
        QString pointsTo;    // where that link points, or where the followed link leads
        if (plant == "another user's link in a shared folder") {
            QVERIFY(plantLink(privateFile, sharedTarget));
            target = refusedLink = sharedTarget;
            pointsTo = privateFile;
        } else if (plant == "another user's link pointing nowhere") {
            QVERIFY(plantLink(nowhere, sharedTarget));
            target = refusedLink = sharedTarget;
            pointsTo = nowhere;
        } else if (plant == "the user's own link to another user's link") {
            const QString planted = shared.filePath("planted." + format);
            QVERIFY(plantLink(privateFile, planted));
            QVERIFY(link(planted, ownTarget));
            target = ownTarget;
            refusedLink = planted;
            pointsTo = privateFile;
        } else if (plant == "the user's own link in another user's shared folder") {
            QVERIFY(link(privateFile, sharedTarget));
            target = refusedLink = sharedTarget;
            pointsTo = privateFile;
        } else if (plant == "the user's own link") {
            QVERIFY(link(syncedFile, ownTarget));
            {
                QFile old(syncedFile);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("an earlier export\n");
            }
            target = ownTarget;
            pointsTo = syncedFile;
        } else {
            QVERIFY(link(syncedFile, ownTarget));
            target = ownTarget;
            pointsTo = syncedFile;
        }
        const QString linkText = QFileInfo(target).symLinkTarget();

        OpenWindow open;
        QVERIFY(open.open(window));
        QString error;
        const bool written = open.write(format, target, &error);
        QCOMPARE(bytesOf(privateFile), secret);
        QVERIFY(QFileInfo(target).isSymLink()); // the link itself stays
        QCOMPARE(QFileInfo(target).symLinkTarget(), linkText);
        if (refusedLink.isEmpty()) {
            QVERIFY2(written, qPrintable(error));
            const QByteArray bytes = bytesOf(pointsTo);
            QVERIFY(format == "pdf"    ? bytes.startsWith("%PDF-")
                    : format == "xlsx" ? bytes.startsWith("PK\x03\x04")
                                       : bytes.contains("Payment"));
        } else {
            QVERIFY(!written);
            QVERIFY2(error.contains(refusedLink) && error.contains(pointsTo), qPrintable(error));
            QVERIFY(!QFile::exists(nowhere));
        }
        // Nothing left beside the target or the file it leads to.
        for (const QTemporaryDir* dir : {&home, &synced, &shared})
            for (const QString& name : QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QVERIFY2(!name.contains(".export-"), qPrintable(name));
    }

    void initTestCase()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable("useradd").isEmpty())
            return;
        QProcess::execute("userdel", {kPlanter});
        // Another useradd at the same moment holds the user database's lock for a while.
        for (int attempt = 0; attempt < 10 && !::getpwnam(kPlanter); ++attempt) {
            if (QProcess::execute("useradd", {"--no-create-home", "--shell", "/usr/sbin/nologin", kPlanter}) != 0)
                QTest::qWait(1000);
        }
    }

    void cleanupTestCase()
    {
        if (::getpwnam(kPlanter))
            QProcess::execute("userdel", {kPlanter});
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
