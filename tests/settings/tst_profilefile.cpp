#include "FileBytes.h"
#include "ProfileFile.h"

#include <QDir>
#include <QStringEncoder>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two worksheets that differ in every key, to tell a mixed file from either.
std::vector<ProfileEntry> worksheet(int n)
{
    const std::string v = std::to_string(n);
    std::vector<ProfileEntry> entries;
    for (const char* key : {"SalesPrice", "Downpayment", "ActualLoan", "InterestRate", "term",
                            "AnnualTaxes", "AnnualInsurance", "MonthlyPI", "MonthlyPITI"})
        entries.push_back({"LastValues", key, v});
    entries.push_back({"GeneralValues", "Run", v});
    return entries;
}

// The worksheet number the file holds when every key agrees, else -1.
int wholeWorksheet(const ProfileFile& file)
{
    std::string first;
    for (const ProfileEntry& e : worksheet(0)) {
        const std::string value = file.readString(e.section, e.key, "missing");
        if (first.empty())
            first = value;
        if (value != first || value == "missing")
            return -1;
    }
    return std::stoi(first);
}

// The text in UTF-16 with its byte-order mark, as the platform's own tools write it.
QByteArray utf16(const QString& text, QStringEncoder::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

struct ProbeResult {
    int exitCode;
    QString output;
};

// Runs the file layer in a process of its own, with the fault variables set
// (FAULT_READ_AFTER or FAULT_WRITE_AFTER) under the fault-injecting preload.
ProbeResult probe(const QStringList& arguments, const QString& faultVariable = {}, int faultAfter = 0)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!faultVariable.isEmpty()) {
        environment.insert("LD_PRELOAD", FAULT_SHIM);
        environment.insert("FAULT_PATH", "quorvel.ini");
        environment.insert(faultVariable, QString::number(faultAfter));
    }
    process.setProcessEnvironment(environment);
    process.start(PROFILE_PROBE, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(process.readAllStandardError())};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput())};
}

// Runs `body` in a child process (as "nobody" when we are root, since root may
// write anything) and returns its exit code, or -1 when it did not exit.
template <typename Body>
int inChild(Body body, bool asNobody)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (asNobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long virtualMemoryBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stol(line.substr(7)) * 1024;
    return 0;
}

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath("quorvel.ini"); }

private slots:
    void init()
    {
        QFile::remove(path());
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<default>" when missing
        const QByteArray basic = "[LastValues]\nTerm=20\n[GeneralValues]\nRun=1\n";
        QTest::newRow("plain") << basic << "LastValues" << "Term" << "20";
        QTest::newRow("other section") << basic << "GeneralValues" << "Run" << "1";
        QTest::newRow("names ignore case") << basic << "lastvalues" << "TERM" << "20";
        QTest::newRow("missing key") << basic << "LastValues" << "Run" << "<default>";
        QTest::newRow("missing section") << basic << "Nothing" << "Term" << "<default>";
        QTest::newRow("blanks around names and values")
            << QByteArray("  [ LastValues ]  \n\t Term \t=  20  \n") << "LastValues" << "Term" << "20";
        QTest::newRow("quoted value") << QByteArray("[S]\nk=\"a b\"\n") << "S" << "k" << "a b";
        QTest::newRow("single-quoted value") << QByteArray("[S]\nk='a'\n") << "S" << "k" << "a";
        QTest::newRow("half-quoted value") << QByteArray("[S]\nk=\"a\n") << "S" << "k" << "\"a";
        QTest::newRow("empty value") << QByteArray("[S]\nk=\n") << "S" << "k" << "";
        QTest::newRow("first key wins") << QByteArray("[S]\nk=1\nK=2\n") << "S" << "k" << "1";
        QTest::newRow("first section wins") << QByteArray("[S]\na=1\n[s]\nk=2\n") << "S" << "k" << "<default>";
        QTest::newRow("comment skipped") << QByteArray("[S]\n;k=1\nk=2\n") << "S" << "k" << "2";
        QTest::newRow("line without =") << QByteArray("[S]\nk\nk=3\n") << "S" << "k" << "3";
        QTest::newRow("key before any section") << QByteArray("k=1\n[S]\n") << "S" << "k" << "<default>";
        QTest::newRow("CRLF") << QByteArray("[S]\r\nk=4\r\n") << "S" << "k" << "4";
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[S]\nk=5\n") << "S" << "k" << "5";
        QTest::newRow("no final newline") << QByteArray("[S]\nk=6") << "S" << "k" << "6";
        QTest::newRow("value with =") << QByteArray("[S]\nk=a=b\n") << "S" << "k" << "a=b";
        QTest::newRow("value cut at 2047")
            << QByteArray("[S]\nk=" + QByteArray(3000, 'x') + "\n") << "S" << "k" << QString(2047, 'x');
        QTest::newRow("CR-only line ends") << QByteArray("[S]\ra=1\rk=7\r[T]\rk=8\r") << "S" << "k" << "7";
        QTest::newRow("CR-only, no match past the section")
            << QByteArray("[S]\ra=1\r[T]\rk=8\r") << "S" << "k" << "<default>";
        QTest::newRow("UTF-16LE") << utf16("[Other]\r\nx=\u00e9\r\n[S]\r\nk=9\r\n", QStringEncoder::Utf16LE)
                                  << "S" << "k" << "9";
        QTest::newRow("UTF-16BE") << utf16("[S]\r\nk=\u00e9\u20ac\r\n", QStringEncoder::Utf16BE)
                                  << "S" << "k" << "\u00e9\u20ac";
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeAll(path(), content);
        const ProfileFile file(path().toStdString());
        QCOMPARE(QString::fromStdString(file.readString(section.toStdString(), key.toStdString(), "<default>")), value);
    }

    // The value as its line spells it: what a rewrite of an untouched value writes back.
    void readSpelling_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("spelling"); // "<none>" when missing
        QTest::newRow("quotes kept, blanks around dropped") << QByteArray("[S]\n k =  \" a b \"\t\n") << QByteArray("\" a b \"");
        QTest::newRow("single quotes kept") << QByteArray("[S]\nk='a'\n") << QByteArray("'a'");
        QTest::newRow("unquoted") << QByteArray("[S]\nk=a b\r\n") << QByteArray("a b");
        QTest::newRow("not cut at 2047") << QByteArray("[S]\nk=\"" + QByteArray(3000, 'x') + "\"\n")
                                         << "\"" + QByteArray(3000, 'x') + "\"";
        QTest::newRow("bytes kept") << QByteArray("[S]\nk=\xff\xfe\n") << QByteArray("\xff\xfe");
        QTest::newRow("missing") << QByteArray("[S]\nj=1\n") << QByteArray("<none>");
    }

    void readSpelling()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, spelling);
        writeAll(path(), content);
        const std::optional<std::string> read = ProfileFile(path().toStdString()).load().readSpelling("S", "k");
        QCOMPARE(read ? QByteArray::fromStdString(*read) : QByteArray("<none>"), spelling);
    }

    void missingFileReadsDefault()
    {
        const ProfileFile file(dir_.filePath("nowhere/quorvel.ini").toStdString());
        QCOMPARE(file.readString("S", "k", "d"), std::string("d"));
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << "S" << "k" << QByteArray("[S]\nk=v\n");
        QTest::newRow("replaces only that line, with the written spelling")
            << QByteArray("; c\n[S]\nDownPayment = 1 \nother=2\n") << "s" << "Downpayment"
            << QByteArray("; c\n[S]\nDownpayment=v\nother=2\n");
        QTest::newRow("appends the key to its section")
            << QByteArray("[S]\na=1\n\n[T]\nb=2\n") << "S" << "k" << QByteArray("[S]\na=1\nk=v\n\n[T]\nb=2\n");
        QTest::newRow("appends the section")
            << QByteArray("[T]\nb=2\n") << "S" << "k" << QByteArray("[T]\nb=2\n[S]\nk=v\n");
        QTest::newRow("no final newline")
            << QByteArray("[T]\nb=2") << "T" << "k" << QByteArray("[T]\nb=2\nk=v\n");
        QTest::newRow("keeps CRLF")
            << QByteArray("[S]\r\na=1\r\nk=0\r\n") << "S" << "k" << QByteArray("[S]\r\na=1\r\nk=v\r\n");
        QTest::newRow("CRLF for appended lines")
            << QByteArray("[S]\r\na=1\r\n") << "S" << "k" << QByteArray("[S]\r\na=1\r\nk=v\r\n");
        QTest::newRow("keeps the byte-order mark")
            << QByteArray("\xEF\xBB\xBF[S]\nk=1\n") << "S" << "k" << QByteArray("\xEF\xBB\xBF[S]\nk=v\n");
        QTest::newRow("last line ends in a lone CR")
            << QByteArray("\r\n[S\r") << "S" << "k" << QByteArray("\r\n[S\r\nk=v\r\n");
        QTest::newRow("empty section header")
            << QByteArray("[S]\n[T]\n") << "S" << "k" << QByteArray("[S]\nk=v\n[T]\n");
        QTest::newRow("CR-only: key appended with CR")
            << QByteArray("[S]\ra=1\r\r[T]\rb=2\r") << "S" << "k" << QByteArray("[S]\ra=1\rk=v\r\r[T]\rb=2\r");
        QTest::newRow("CR-only: section appended with CR")
            << QByteArray("[T]\rb=2") << "S" << "k" << QByteArray("[T]\rb=2\r[S]\rk=v\r");
        QTest::newRow("CR first: later LF lines kept, new ones CR")
            << QByteArray("[T]\rb=2\n") << "T" << "k" << QByteArray("[T]\rb=2\nk=v\r");
        const QString foreign = "[Other]\r\nname=Z\u00fcrich \u20ac\r\n";
        QTest::newRow("UTF-16LE: value replaced, written back as UTF-16LE")
            << utf16(foreign + "[S]\r\nk=1\r\nz=2\r\n", QStringEncoder::Utf16LE) << "S" << "k"
            << utf16(foreign + "[S]\r\nk=v\r\nz=2\r\n", QStringEncoder::Utf16LE);
        QTest::newRow("UTF-16BE: section appended as UTF-16BE")
            << utf16(foreign, QStringEncoder::Utf16BE) << "S" << "k"
            << utf16(foreign + "[S]\r\nk=v\r\n", QStringEncoder::Utf16BE);
        // An unpaired surrogate (D800, a line of its own) and an odd last byte come
        // back as they were.
        QTest::newRow("UTF-16LE: malformed content kept")
            << QByteArray("\xFF\xFE[\0S\0]\0\n\0\x00\xD8\n\0!", 15) << "S" << "k"
            << QByteArray("\xFF\xFE[\0S\0]\0\n\0\x00\xD8\n\0k\0=\0v\0\n\0!", 23);
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            writeAll(path(), before);
        ProfileFile file(path().toStdString());
        file.writeString(section.toStdString(), key.toStdString(), "v");
        QCOMPARE(readAll(path()), after);
    }

    // The file is shared by every user of the machine: whoever creates it, all
    // may read and write it.
    void newFilesAreWritableByAll()
    {
        const mode_t old = ::umask(077);
        ProfileFile file(path().toStdString());
        file.writeString("S", "k", "v");
        ::umask(old);
        struct stat info {};
        QCOMPARE(::stat(path().toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0666));
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "missing/quorvel.ini";
        QTest::newRow("folder is a file") << "plain-file/quorvel.ini";
    }

    void refusedWrites()
    {
        QFETCH(QString, relative);
        writeAll(dir_.filePath("plain-file"), "x");
        const std::string target = dir_.filePath(relative).toStdString();
        ProfileFile file(target);
        try {
            file.writeString("S", "k", "v");
            QFAIL("no error");
        } catch (const ProfileWriteError& e) {
            QCOMPARE(QString(e.what()), "Unable to write to " + QString::fromStdString(target));
        }
        QVERIFY(!QFile::exists(QString::fromStdString(target)));
    }

    void permissions_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("written");
        QTest::newRow("read-only file in a writable folder") << 0777 << 0444 << false;
        // No rewrite in place is whole under a failing write or a kill.
        QTest::newRow("writable file in a read-only folder: refused, not torn") << 0555 << 0666 << false;
        QTest::newRow("private file: its mode kept") << 0777 << 0600 << true;
        QTest::newRow("group file: its mode kept") << 0777 << 0640 << true;
    }

    // The save runs as "nobody" when we are root (root may write anything),
    // on a file that "nobody" owns.
    void permissions()
    {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, written);
        QTemporaryDir shared;
        const QByteArray folder = shared.path().toLocal8Bit();
        const QString file = shared.filePath("quorvel.ini");
        const QByteArray before = "[Other]\nx=1\n[S]\nk=old\n";
        writeAll(file, before);
        const QByteArray name = file.toLocal8Bit();
        struct stat old {};
        QCOMPARE(::stat(name.constData(), &old), 0);
        if (::geteuid() == 0)
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(fileMode)), 0);
        QCOMPARE(::chmod(folder.constData(), static_cast<mode_t>(folderMode)), 0);
        const int result = inChild([&] {
            ProfileFile profile(file.toStdString());
            try {
                profile.writeString("S", "k", "new");
                return 0;
            } catch (const ProfileWriteError& e) {
                return std::string(e.what()) == "Unable to write to " + file.toStdString() ? 1 : 2;
            }
        }, true);
        ::chmod(folder.constData(), 0700);
        QCOMPARE(result, written ? 0 : 1);
        QCOMPARE(readAll(file), written ? QByteArray("[Other]\nx=1\n[S]\nk=new\n") : before);
        struct stat now {};
        QCOMPARE(::stat(name.constData(), &now), 0);
        QCOMPARE(int(now.st_mode & 07777), fileMode);
        if (folderMode == 0555)
            QCOMPARE(now.st_ino, old.st_ino);
    }

    // Root saving a file of another user's: the new file is still that user's,
    // with its group and mode, so that the user's own next save goes through.
    void rootKeepsTheOwner()
    {
        if (::geteuid() != 0)
            QSKIP("needs root");
        QTemporaryDir shared;
        QCOMPARE(::chmod(shared.path().toLocal8Bit().constData(), 0777), 0);
        const QString file = shared.filePath("quorvel.ini");
        const QByteArray name = file.toLocal8Bit();
        writeAll(file, "[S]\nk=old\n");
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(name.constData(), 0644), 0);
        ProfileFile(file.toStdString()).writeString("S", "k", "root");
        struct stat now {};
        QCOMPARE(::stat(name.constData(), &now), 0);
        QCOMPARE(now.st_uid, uid_t(65534));
        QCOMPARE(now.st_gid, gid_t(65534));
        QCOMPARE(int(now.st_mode & 07777), 0644);
        QCOMPARE(inChild([&] {
            try {
                ProfileFile(file.toStdString()).writeString("S", "k", "nobody");
                return 0;
            } catch (const ProfileWriteError&) {
                return 1;
            }
        }, true), 0);
        QCOMPARE(readAll(file), QByteArray("[S]\nk=nobody\n"));
    }

    // A read() or write() that fails midway: the file counts as unreadable, so
    // every key reads its default and the save is refused, leaving the file
    // byte for byte as it was. Seen through the real read() and write().
    void ioErrors_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read fails after 4 KiB") << "FAULT_READ_AFTER";
        QTest::newRow("write fails after 4 KiB") << "FAULT_WRITE_AFTER";
    }

    void ioErrors()
    {
        QFETCH(QString, fault);
        QByteArray before = "[LastValues]\nTerm=20\n";
        while (before.size() < 8000)
            before += "; padding padding padding padding padding padding\n";
        before += "[Other]\nx=1\n";
        writeAll(path(), before);
        const QString file = path();
        QCOMPARE(probe({file, "read", "LastValues", "Term"}, fault, 1 << 30).output, "20");
        const QString expected = fault == "FAULT_READ_AFTER" ? "<default>" : "20";
        QCOMPARE(probe({file, "read", "LastValues", "Term"}, fault, 4096).output, expected);
        const ProbeResult save = probe({file, "write", "LastValues", "Term", "15"}, fault, 4096);
        QCOMPARE(save.output, "Unable to write to " + file);
        QCOMPARE(save.exitCode, 2);
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(dir_.path()).entryList({"quorvel.ini*"}, QDir::Files), QStringList{"quorvel.ini"});
    }

    // A huge file planted in the shared folder: load and save stay within a
    // small multiple of its size (16 MB of blank lines used to need half a gigabyte).
    // The largest file read at all: 16 MiB.
    void hugeFileLoadsAndSavesInLittleMemory()
    {
        const std::size_t size = (16u << 20) - 4096; // room for the keys the save adds
        {
            std::ofstream out(path().toStdString(), std::ios::binary);
            out << "[LastValues]\nTerm=20\n" << std::string(size, '\n') << "[Other]\nx=1\n";
        }
        const long limit = virtualMemoryBytes() + 6 * static_cast<long>(size) + (64l << 20);
        const int result = inChild([&] {
            const rlimit cap{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            if (::setrlimit(RLIMIT_AS, &cap) != 0)
                return 3;
            try {
                ProfileFile file(path().toStdString());
                for (const ProfileEntry& e : worksheet(0))
                    (void)file.readString(e.section, e.key, "");
                file.writeStrings(worksheet(5));
                return wholeWorksheet(file) == 5 && file.readString("Other", "x", "") == "1" ? 0 : 1;
            } catch (const std::bad_alloc&) {
                return 2;
            }
        }, false);
        QCOMPARE(result, 0);
        QVERIFY(QFileInfo(path()).size() > qint64(size)); // the blank lines kept
    }

    // A settings file is a few hundred bytes. One beyond 16 MiB (a sparse
    // file anyone may plant in the shared folder) is not read at all: it reads
    // as unreadable with the reason, and the save is refused, leaving it as it
    // was. Checked in a child with room for little more than the program, so
    // reading the file into memory would show. The last row is a file that
    // becomes huge between the load and the save.
    void fileBeyondTheCapIsNotRead_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("atSave");
        QTest::newRow("16 MiB and a byte") << (qint64(16) << 20) + 1 << false;
        QTest::newRow("1 GiB") << (qint64(1) << 30) << false;
        QTest::newRow("2 GiB") << (qint64(2) << 30) << false;
        QTest::newRow("2 GiB planted after the load") << (qint64(2) << 30) << true;
    }

    void fileBeyondTheCapIsNotRead()
    {
        QFETCH(qint64, size);
        QFETCH(bool, atSave);
        const auto plant = [&] {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.resize(size));
        };
        if (atSave)
            writeAll(path(), "[LastValues]\nTerm=20\n");
        else
            plant();
        const long limit = virtualMemoryBytes() + (256l << 20);
        const int result = inChild([&] {
            const rlimit cap{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            if (::setrlimit(RLIMIT_AS, &cap) != 0)
                return 3;
            ProfileFile file(path().toStdString());
            const ProfileSnapshot snapshot = file.load();
            if (atSave) {
                if (!snapshot.readable() || snapshot.readString("LastValues", "Term", "") != "20")
                    return 4;
                plant();
            } else if (snapshot.readable() || snapshot.problem() != "it is larger than 16 MiB") {
                std::fprintf(stderr, "load: %s\n", snapshot.problem().c_str());
                return 1;
            }
            try {
                file.writeStrings(worksheet(5));
            } catch (const ProfileWriteError& e) {
                std::fprintf(stderr, "save: %s: %s\n", e.what(), e.reason().c_str());
                return e.reason() == "it is larger than 16 MiB" ? 0 : 5;
            }
            return 2;
        }, false);
        QCOMPARE(result, 0);
        struct stat after {};
        QCOMPARE(::stat(path().toLocal8Bit().constData(), &after), 0);
        QCOMPARE(qint64(after.st_size), size);
        QCOMPARE(qint64(after.st_blocks), qint64(0)); // nothing written into it
        QCOMPARE(QDir(dir_.path()).entryList({"quorvel.ini*"}, QDir::Files), QStringList{"quorvel.ini"});
    }

    // A file of exactly 16 MiB is still a settings file.
    void fileAtTheCapIsRead()
    {
        QByteArray content = "[LastValues]\nTerm=20\n";
        content += QByteArray((16 << 20) - content.size(), '\n');
        writeAll(path(), content);
        ProfileFile file(path().toStdString());
        const ProfileSnapshot snapshot = file.load();
        QVERIFY(snapshot.readable());
        QCOMPARE(snapshot.readString("LastValues", "Term", ""), std::string("20"));
        file.writeString("LastValues", "Term", "15");
        QCOMPARE(file.readString("LastValues", "Term", ""), std::string("15"));
    }

    // A save never writes what the next read would refuse: one that would take
    // a file just under the cap beyond it is refused with the reason, the file
    // left as it was (in UTF-16 too, where each added character takes two bytes).
    void saveBeyondTheCapIsRefused_data()
    {
        QTest::addColumn<bool>("utf16");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("UTF-16") << true;
    }

    void saveBeyondTheCapIsRefused()
    {
        QFETCH(bool, utf16);
        QByteArray content = utf16 ? QByteArray("\xFF\xFE") : QByteArray();
        const QByteArray head = "[GeneralValues]\nRun=1\n;";
        for (const char c : head)
            content += utf16 ? QByteArray(1, c) + '\0' : QByteArray(1, c);
        const qsizetype fill = ((16 << 20) - 100 - content.size()) / (utf16 ? 2 : 1);
        content += utf16 ? QByteArray("p\0", 2).repeated(fill) : QByteArray(fill, 'p');
        writeAll(path(), content);
        ProfileFile file(path().toStdString());
        QVERIFY(file.load().readable());
        try {
            file.writeStrings(worksheet(5));
            QFAIL("the save was not refused");
        } catch (const ProfileWriteError& error) {
            QCOMPARE(error.reason(), std::string("it would be larger than 16 MiB"));
        }
        QCOMPARE(readAll(path()), content);
        QVERIFY(ProfileFile(path().toStdString()).load().readable());
        // A change that keeps it under the cap is saved.
        file.writeString("GeneralValues", "Run", "0");
        QCOMPARE(file.readString("GeneralValues", "Run", ""), std::string("0"));
    }

    void plantedLinkIsReplacedNotFollowed()
    {
        const QString victim = dir_.filePath("victim.txt");
        writeAll(victim, "secret=1\n[S]\nk=secret\n");
        QVERIFY(QFile::link(victim, path()));
        ProfileFile file(path().toStdString());
        QCOMPARE(file.readString("S", "k", "d"), std::string("d")); // not read through
        file.writeString("S", "k", "v");
        QCOMPARE(readAll(victim), QByteArray("secret=1\n[S]\nk=secret\n"));
        QVERIFY(!QFileInfo(path()).isSymLink());
        QCOMPARE(readAll(path()), QByteArray("[S]\nk=v\n"));
    }

    void plantedFolderIsMovedAsideWhole()
    {
        QVERIFY(QDir(dir_.path()).mkpath("quorvel.ini/inner"));
        writeAll(path() + "/inner/kept.txt", "kept");
        ProfileFile file(path().toStdString());
        QCOMPARE(file.readString("S", "k", "d"), std::string("d"));
        file.writeString("S", "k", "v");
        QCOMPARE(readAll(path()), QByteArray("[S]\nk=v\n"));
        const QStringList aside = QDir(dir_.path()).entryList({"quorvel.ini.folder.*"}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(dir_.filePath(aside.first() + "/inner/kept.txt")), QByteArray("kept"));
        QVERIFY(QDir(dir_.filePath(aside.first())).removeRecursively());
    }

    void batchWritesEveryKeyOnce()
    {
        writeAll(path(), "; keep\n[Other]\nx=1\n");
        ProfileFile file(path().toStdString());
        file.writeStrings(worksheet(7));
        QCOMPARE(wholeWorksheet(file), 7);
        QVERIFY(readAll(path()).startsWith("; keep\n[Other]\nx=1\n[LastValues]\n"));
    }

    // A saver killed at random moments leaves the old or the new worksheet,
    // never a mixture or a half-written file.
    void killedSaverLeavesAWholeFile()
    {
        ProfileFile file(path().toStdString());
        file.writeStrings(worksheet(1));
        std::mt19937 random(7);
        std::uniform_int_distribution<int> delay(0, 3000);
        QElapsedTimer clock;
        clock.start();
        int kills = 0;
        for (; kills < 300 && clock.elapsed() < 8000; ++kills) {
            const pid_t child = ::fork();
            if (child == 0) {
                ProfileFile saver(path().toStdString());
                for (int n = 2;; n = n == 2 ? 3 : 2)
                    saver.writeStrings(worksheet(n));
            }
            ::usleep(static_cast<useconds_t>(delay(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const int held = wholeWorksheet(file);
            QVERIFY2(held >= 1 && held <= 3, qPrintable(QString("after kill %1: mixed file").arg(kills)));
        }
        QVERIFY(kills > 20);
        // The next save clears what the killed ones left beside the file, and
        // only that: a file of the user's with a similar name stays.
        writeAll(dir_.filePath("quorvel.ini.backup"), "mine");
        file.writeStrings(worksheet(4));
        QCOMPARE(wholeWorksheet(file), 4);
        QCOMPARE(QDir(dir_.path()).entryList({"quorvel.ini*"}, QDir::Files),
                 (QStringList{"quorvel.ini", "quorvel.ini.backup"}));
        QFile::remove(dir_.filePath("quorvel.ini.backup"));
    }

    // Two runs that loaded the same file (two windows) save in turn what they
    // show, each with the entries as it read them: a value a run did not change
    // keeps what the other saved since, in every section and for a key the
    // file did not have; a value both changed is the later save's. A run alone
    // writes every entry, as it spells it.
    void twoRunsKeepEachOthersChanges_data()
    {
        QTest::addColumn<QStringList>("first");  // "Section/Key=value" changed by the run that saves first
        QTest::addColumn<QStringList>("second"); // ... by the one that saves after it
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("a change, then none") << QStringList{"LastValues/SalesPrice=250000"} << none
                                             << QStringList{"LastValues/SalesPrice=250000", "Schedule/Lump=0"};
        QTest::newRow("none, then a change") << none << QStringList{"LastValues/SalesPrice=250000"}
                                             << QStringList{"LastValues/SalesPrice=250000", "Schedule/Lump=0"};
        QTest::newRow("the same key in both")
            << QStringList{"LastValues/SalesPrice=250000"} << QStringList{"LastValues/SalesPrice=300000"}
            << QStringList{"LastValues/SalesPrice=300000"};
        QTest::newRow("one key each, two sections")
            << QStringList{"Schedule/Lump=5000.00"} << QStringList{"LastValues/SalesPrice=300000"}
            << QStringList{"LastValues/SalesPrice=300000", "Schedule/Lump=5000.00"};
        QTest::newRow("a key the file did not have") << QStringList{"Compare/Offers=3"} << none
                                                     << QStringList{"Compare/Offers=3", "LastValues/SalesPrice=100000"};
    }

    void twoRunsKeepEachOthersChanges()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, expected);
        writeAll(path(), "[LastValues]\nSalesPrice=100000\n[Schedule]\nLump=0\n");
        const std::vector<ProfileEntry> asRead{
            {"LastValues", "SalesPrice", "100000"}, {"Schedule", "Lump", "0"}, {"Compare", "Offers", "2"}};
        const auto shown = [&](const QStringList& changes) {
            std::vector<ProfileEntry> entries = asRead;
            for (const QString& change : changes)
                for (ProfileEntry& entry : entries)
                    if (change.startsWith(QString::fromStdString(entry.section + "/" + entry.key + "=")))
                        entry.value = change.section(u'=', 1).toStdString();
            return entries;
        };
        ProfileFile one(path().toStdString());
        ProfileFile other(path().toStdString());
        one.load();
        other.load();
        one.writeStrings(shown(first), asRead);
        other.writeStrings(shown(second), asRead);
        for (const QString& value : expected) {
            const QString key = value.section(u'=', 0, 0);
            QCOMPARE(QString::fromStdString(other.readString(key.section(u'/', 0, 0).toStdString(),
                                                             key.section(u'/', 1).toStdString(), "<missing>")),
                     value.section(u'=', 1));
        }
    }

    void aRunAloneWritesEveryEntry()
    {
        writeAll(path(), "[LastValues]\nSalesPrice = 100000.00\n");
        ProfileFile file(path().toStdString());
        file.load();
        const std::vector<ProfileEntry> entries{{"LastValues", "SalesPrice", "100000"}, {"GeneralValues", "Run", "1"}};
        file.writeStrings(entries, entries);
        QCOMPARE(readAll(path()), QByteArray("[LastValues]\nSalesPrice=100000\n[GeneralValues]\nRun=1\n"));
    }

    void concurrentSaversLoseNothing()
    {
        ProfileFile file(path().toStdString());
        file.writeString("Other", "keep", "yes");
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            if (children[c] == 0) {
                ProfileFile saver(path().toStdString());
                for (int i = 0; i < 150; ++i)
                    saver.writeStrings(worksheet(10 + c));
                ::_exit(0);
            }
        }
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const int held = wholeWorksheet(file);
        QVERIFY(held == 10 || held == 11);
        QCOMPARE(file.readString("Other", "keep", "lost"), std::string("yes"));
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
