#include "ProfileFile.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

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

    void newFilesAreReadableByAll()
    {
        const mode_t old = ::umask(077);
        ProfileFile file(path().toStdString());
        file.writeString("S", "k", "v");
        ::umask(old);
        struct stat info {};
        QCOMPARE(::stat(path().toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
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

    // As root every folder is writable: the write is tried as "nobody" then.
    void readOnlyFolderLeavesTheFileAlone()
    {
        QTemporaryDir shared;
        const QString file = shared.filePath("quorvel.ini");
        writeAll(file, "[S]\nk=old\n");
        QVERIFY(::chmod(shared.path().toLocal8Bit().constData(), 0555) == 0);
        ::chmod(file.toLocal8Bit().constData(), 0666);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0 && ::setuid(65534) != 0)
                ::_exit(3);
            ProfileFile profile(file.toStdString());
            try {
                profile.writeString("S", "k", "new");
            } catch (const ProfileWriteError& e) {
                ::_exit(std::string(e.what()) == "Unable to write to " + file.toStdString() ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::chmod(shared.path().toLocal8Bit().constData(), 0755);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(readAll(file), QByteArray("[S]\nk=old\n"));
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
