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

#include "TerminationSignals.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The catalogue's tool `id`, opened from its action: the one report window there is.
ReportWindow* openWindow(WindowUnderTest& w, const QString& id)
{
    w.window.toolAction(id.toStdString())->trigger();
    const auto windows = w.window.findChildren<ReportWindow*>();
    return windows.size() == 1 && windows.front() == w.window.toolWindow(id.toStdString()) ? windows.front() : nullptr;
}

// Exports the open window's CSV, spreadsheet or PDF to `target`, or prints to it as a PDF file ("print").
template <class Window>
bool exportFrom(Window* window, const QString& format, const QString& target, QString* error)
{
    if (format == "print") {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return window->printOn(printer, error);
    }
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

// Opens the tool window the row names (the afford window with an income that
// gives it an answer).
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
        window = openWindow(*w, name);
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

// Writes `bytes` to a new file at `path`: a file the user had there before.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

// Plays the part of the user at the modal windows a command opens: each step
// is given the window on top and says whether it was the one it waited for.
// Steps run from a timer, so one may open a window of its own (press Print)
// while the next answers it.
class ModalScript {
public:
    using Step = std::function<bool(QWidget*)>;
    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) { poll(); }
    bool done() const { return next_ == steps_.size(); }

private:
    void poll()
    {
        if (done())
            return;
        QTimer::singleShot(20, &context_, [this] { poll(); });
        // The step is under way before it runs: the next one may come while it waits.
        const std::size_t step = next_++;
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible() || !steps_[step](top))
            next_ = step;
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QObject context_; // ends the polling with the script
};

// The print dialog's steps: print to the file `path`, pressing Print.
ModalScript::Step printingToFile(const QString& path, std::atomic<bool>* pressed = nullptr)
{
    return [path, pressed](QWidget* top) {
        auto* dialog = qobject_cast<QPrintDialog*>(top);
        if (!dialog)
            return false;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* fileName = dialog->findChild<QLineEdit*>("filename");
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!printers || !fileName || !buttons)
            return false;
        printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
        fileName->setText(path);
        if (pressed)
            *pressed = true;
        QTest::keyClick(fileName, Qt::Key_Return); // as the user types the name and Return
        return true;
    };
}

// A message box: its text is kept and `button` pressed (or the box closed).
ModalScript::Step answer(QString* text, QMessageBox::StandardButton button = QMessageBox::NoButton)
{
    return [text, button](QWidget* top) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box)
            return false;
        *text = box->text();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->close();
        return true;
    };
}

ModalScript::Step cancelPrinting()
{
    return [](QWidget* top) {
        if (!qobject_cast<QPrintDialog*>(top))
            return false;
        static_cast<QDialog*>(top)->reject();
        return true;
    };
}

// Whatever is on top, as a step that sends `signalNumber` to the program.
ModalScript::Step endSessionBy(int signalNumber, QString* text)
{
    return [signalNumber, text](QWidget* top) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box)
            return false;
        *text = box->text();
        ::kill(::getpid(), signalNumber);
        return true;
    };
}

// The event loops a session end left ended are made usable again for the
// next test: the application's own loop starts afresh and ends.
void recoverFromSessionEnd()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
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
            for (const QString& window : toolIds())
                for (const QString format : {"csv", "pdf", "xlsx"}) {
                    // Short of a page only where the file is short: not the schedule's CSV, no PDF or book.
                    const int room = fullDisk || window == "schedule" || format != "csv" ? 4096 : 64;
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                 .arg(window, format, fullDisk ? "on a full disk" : "with write() failing at")
                                                 .arg(room)))
                        << fullDisk << window << format << room;
                }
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
        for (const QString& window : toolIds())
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
            for (const QString& window : toolIds())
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

    // Links at the export's path, or in its folder part. A second user's link
    // (in a shared sticky folder, in a folder open to all, or pointing nowhere
    // yet) is not followed: the export is refused, naming the link and where
    // it points, and the file it points to is left byte for byte, nothing made
    // beside it. A link of the user's own in a folder of the user's own is
    // followed, as a CSV linked into a synced folder expects.
    void links_data()
    {
        addWindowAndFormatColumns();
        QTest::addColumn<QString>("plant");
        for (const QString& window : toolIds())
            for (const char* format : {"csv", "pdf", "print", "xlsx"})
                for (const char* plant : {"another user's link in a shared folder",
                                          "another user's link pointing nowhere",
                                          "the user's own link to another user's link",
                                          "the user's own link in another user's shared folder",
                                          "the user's own link", "the user's own link pointing nowhere yet",
                                          "another user's link to a folder, in a shared folder",
                                          "another user's link to a folder, in another user's open folder",
                                          "the user's own link to a folder"})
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
        QTemporaryDir openFolder; // another user's folder anyone may write to, not sticky
        const passwd* planter = ::getpwnam(kPlanter);
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(openFolder.path()).constData(), 0777), 0);
        for (const QTemporaryDir* dir : {&shared, &openFolder})
            QCOMPARE(::chown(QFile::encodeName(dir->path()).constData(), planter->pw_uid, planter->pw_gid), 0);
        // The second user runs nothing from the build tree (the child is this
        // test, forked), but must reach the temporary folder.
        const QByteArray sharedPath = QFile::encodeName(shared.path());
        if (!asPlanter([&] { return ::access(sharedPath.constData(), W_OK | X_OK) == 0; }))
            QSKIP(qPrintable(QStringLiteral("the second user cannot reach the temporary folder %1 (a folder above it "
                                            "is closed to other users; set TMPDIR to one that is not)")
                                 .arg(QDir::tempPath())));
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
        QString linkAt;      // the link that stays as it was; empty: at the target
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
        } else if (plant == "the user's own link pointing nowhere yet") {
            QVERIFY(link(syncedFile, ownTarget));
            target = ownTarget;
            pointsTo = syncedFile;
        } else if (plant == "the user's own link to a folder") {
            linkAt = home.filePath("synced");
            QVERIFY(link(synced.path(), linkAt));
            target = linkAt + "/offers." + format;
            pointsTo = syncedFile;
        } else {
            // The folder part of the path leads into the user's own folder.
            linkAt = refusedLink = (plant.endsWith("in a shared folder") ? shared : openFolder).filePath("sub");
            QVERIFY(plantLink(home.path(), linkAt));
            target = linkAt + "/offers." + format;
            pointsTo = home.path();
        }
        if (linkAt.isEmpty())
            linkAt = target;
        const QString linkText = QFileInfo(linkAt).symLinkTarget();

        OpenWindow open;
        QVERIFY(open.open(window));
        QString error;
        const bool written = open.write(format, target, &error);
        QCOMPARE(bytesOf(privateFile), secret);
        QVERIFY(QFileInfo(linkAt).isSymLink()); // the link itself stays
        QCOMPARE(QFileInfo(linkAt).symLinkTarget(), linkText);
        if (refusedLink.isEmpty()) {
            QVERIFY2(written, qPrintable(error));
            const QByteArray bytes = bytesOf(pointsTo);
            QVERIFY(format == "csv"    ? bytes.contains("Payment")
                    : format == "xlsx" ? bytes.startsWith("PK\x03\x04")
                                       : bytes.startsWith("%PDF-"));
        } else {
            QVERIFY(!written);
            QVERIFY2(error.contains(refusedLink) && error.contains(pointsTo), qPrintable(error));
            QVERIFY(!QFile::exists(nowhere));
            QVERIFY(!QFileInfo(pointsTo).isDir() || !QFileInfo::exists(pointsTo + "/offers." + format));
        }
        // Nothing left beside the target or the file it leads to.
        for (const QTemporaryDir* dir : {&home, &synced, &shared, &openFolder})
            for (const QString& name : QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QVERIFY2(!name.contains(".export-"), qPrintable(name));
    }

    // An export over another user's file in a folder that lets only a file's
    // owner replace it (sticky) says so; the file stays as it was.
    void stickyFolderProtectsAnotherUsersFile()
    {
        if (::geteuid() != 0)
            QSKIP("needs a second user: run as root");
        QVERIFY2(::getpwnam(kPlanter), "the second user could not be made");
        QTemporaryDir shared;
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const QString target = shared.filePath("offers.csv");
        const QByteArray before = "another user's export\n";
        QVERIFY(writeFile(target, before));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0666), 0);
        // The second user exports over it, and is told why it cannot.
        QVERIFY(asPlanter([&] {
            QString error;
            const bool written = writeExportFile(target, "the second user's export\n", &error);
            if (!written && error.contains(target) && error.contains("another user") && error.contains("protects"))
                return true;
            std::fprintf(stderr, "written: %d, reason: %s\n", written, qPrintable(error));
            return false;
        }));
        QCOMPARE(bytesOf(target), before);
        QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"offers.csv"});
    }

    // The print dialog's own "overwrite?" question, and the end of a session
    // (SIGTERM, SIGHUP) while it waits: a question nobody answered is a no, and
    // the file stays byte for byte. Answered yes, the file is the new PDF.
    void printOverAFile_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("ending"); // the signal, or 0: the user answers
        QTest::addColumn<bool>("yes");
        for (const char* window : {"schedule", "compare", "afford"}) {
            QTest::newRow(qPrintable(QString(window) + ", SIGTERM")) << QString(window) << int(SIGTERM) << false;
            QTest::newRow(qPrintable(QString(window) + ", SIGHUP")) << QString(window) << int(SIGHUP) << false;
            QTest::newRow(qPrintable(QString(window) + ", answered no")) << QString(window) << 0 << false;
            QTest::newRow(qPrintable(QString(window) + ", answered yes")) << QString(window) << 0 << true;
        }
    }

    void printOverAFile()
    {
        QFETCH(QString, window);
        QFETCH(int, ending);
        QFETCH(bool, yes);
        QTemporaryDir dir;
        const QString target = dir.filePath("report.pdf");
        const QByteArray before = "%PDF-1.4 the user's earlier print\n";
        QVERIFY(writeFile(target, before));
        OpenWindow open;
        QVERIFY(open.open(window));
        // The program's own session end: the main window closes as at the end
        // of a session, and the program's event loops end.
        const TerminationSignals sessionEnd([&open](int) {
            open.w->window.endSession();
            QCoreApplication::exit(0);
        });
        QString question;
        ModalScript script({printingToFile(target),
                            ending ? endSessionBy(ending, &question)
                                   : answer(&question, yes ? QMessageBox::Yes : QMessageBox::No),
                            cancelPrinting()});
        open.window->print();
        if (ending)
            recoverFromSessionEnd();
        QVERIFY2(question.contains(target) && question.contains("already exists"), qPrintable(question));
        const QByteArray after = bytesOf(target);
        if (yes) {
            QVERIFY(after.startsWith("%PDF-") && after.trimmed().endsWith("%%EOF"));
        } else {
            QCOMPARE(after, before);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    }

    // What another user plants at the name typed in the print dialog: a named
    // pipe (which would hang the program in open()) or a link (through which a
    // file would be made in the user's folder, or which would be replaced
    // without a word). The dialog refuses the name as an export is refused,
    // touching nothing; the session could end at any time.
    void printDialogRefusesPlantedNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<int>("folderMode");
        for (const char* window : {"schedule", "compare", "afford"})
            for (const char* plant : {"named pipe", "link pointing nowhere"})
                for (const int mode : {01777, 0777})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 in a %3 folder").arg(window, plant).arg(mode, 0, 8)))
                        << QString(window) << QString(plant) << mode;
    }

    void printDialogRefusesPlantedNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, plant);
        QFETCH(int, folderMode);
        if (::geteuid() != 0)
            QSKIP("needs a second user: run as root");
        QVERIFY2(::getpwnam(kPlanter), "the second user could not be made");
        QTemporaryDir home;
        QTemporaryDir shared;
        const passwd* planter = ::getpwnam(kPlanter);
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), mode_t(folderMode)), 0);
        QCOMPARE(::chown(QFile::encodeName(shared.path()).constData(), planter->pw_uid, planter->pw_gid), 0);
        const QString target = shared.filePath("report.pdf");
        const QString aimedAt = home.filePath("x");
        const QByteArray targetBytes = QFile::encodeName(target);
        const QByteArray aimedBytes = QFile::encodeName(aimedAt);
        QVERIFY(asPlanter([&] {
            return plant == "named pipe" ? ::mkfifo(targetBytes.constData(), 0666) == 0
                                         : ::symlink(aimedBytes.constData(), targetBytes.constData()) == 0;
        }));

        OpenWindow open;
        QVERIFY(open.open(window));
        // Should anything open the pipe, a reader comes after a while so that
        // the test ends and says so.
        std::atomic<bool> pressed = false;
        std::atomic<bool> answered = false;
        std::atomic<bool> blocked = false;
        std::thread watchdog([&] {
            for (int i = 0; i < 2000 && !(pressed && answered); ++i) // 20 s, ample on a busy machine
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (pressed && !answered && plant == "named pipe") {
                blocked = true;
                const int reader = ::open(targetBytes.constData(), O_RDONLY | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (reader >= 0)
                    ::close(reader);
            }
        });
        QString message;
        ModalScript script({printingToFile(target, &pressed),
                            [&](QWidget* top) {
                                answered = true;
                                return answer(&message, QMessageBox::No)(top);
                            },
                            cancelPrinting()});
        open.window->print();
        watchdog.join();
        QVERIFY2(!blocked, "the print dialog opened the named pipe");
        QVERIFY(script.done());
        QVERIFY2(message.contains(target) && message.contains(plant == "named pipe" ? "not a regular file" : "another user"),
                 qPrintable(message));
        // The planted name stays what it was; nothing was made where it leads.
        struct stat planted {};
        QCOMPARE(::lstat(targetBytes.constData(), &planted), 0);
        QVERIFY(plant == "named pipe" ? S_ISFIFO(planted.st_mode) : S_ISLNK(planted.st_mode));
        QVERIFY(!QFileInfo::exists(aimedAt));
        QCOMPARE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"report.pdf"});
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
