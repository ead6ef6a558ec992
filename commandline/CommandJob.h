#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <string>

struct Book;

// One job of the command line, declared in its own *Command.cpp next to what
// parses its options: the option that asks for it, the options that go with
// it, what --help says of it, and what it writes to standard output.
struct CommandJob {
    QString title;                     // heading of the job's options in --help
    QString synopsis;                  // its usage line, after the program's name
    QList<QCommandLineOption> options; // the job's own option first
    QString notes;                     // its sentences in the help's closing notes
    QString noAnswer;                  // exit status 1: the answer it may not find ("no price fits"), or none
    QString noFigures;                 // exit status 2: the figures it may not work out ("no schedule"), or none
    std::string (*run)(const QCommandLineParser&);
    Book (*book)(const QCommandLineParser&); // the same figures as a spreadsheet (--xlsx)
};

// Every job writes its figures as a spreadsheet on request.
inline QCommandLineOption xlsxOption()
{
    return {QStringLiteral("xlsx"),
            QStringLiteral("Write the figures, with the inputs they come from, as a spreadsheet (.xlsx) to FILE "
                           "instead of the CSV to standard output."),
            QStringLiteral("FILE")};
}
