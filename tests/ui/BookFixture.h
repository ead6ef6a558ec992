#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// A job's book (--xlsx) written by the program as built, with no settings
// file of its own (`appData`) and no display. True when the job succeeded.
inline bool writeJobBook(const QString& appData, const QStringList& arguments, const QString& path)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_COMMON_APPDATA", appData);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    cli.setProcessEnvironment(env);
    cli.start(QUORVEL_PROGRAM, QStringList(arguments) << "--xlsx" << path);
    return cli.waitForFinished(30000) && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}

// The parts of two .xlsx books that differ, leaving out the time each was
// made (docProps/core.xml) and the currency format, which follows each
// program's regional settings (xl/styles.xml); "unreadable" when either is
// not a book.
inline QString differingParts(const QString& a, const QString& b)
{
    QProcess python;
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "try:\n"
                             "    a, b = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2])\n"
                             "except Exception:\n"
                             "    print('unreadable'); sys.exit()\n"
                             "skip = {'docProps/core.xml', 'xl/styles.xml'}\n"
                             "names = sorted(set(a.namelist()) | set(b.namelist()))\n"
                             "print(' '.join(n for n in names if n not in skip and (n not in a.namelist() or n not in "
                             "b.namelist() or a.read(n) != b.read(n))), end='')\n",
                             a, b});
    if (!python.waitForFinished(30000))
        return "python3 did not finish";
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}
