#pragma once

// The book `quorvel --schedule ARGUMENTS --xlsx` writes and its CSV, worked
// out in this process, and where another book first differs from it.
#include "Book.h"
#include "ScheduleCommand.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

inline void parseScheduleJob(QCommandLineParser& parser, const QStringList& arguments)
{
    parser.addOptions(scheduleJob().options);
    if (!parser.parse(QStringList{QStringLiteral("quorvel"), QStringLiteral("--schedule")} + arguments))
        qFatal("%s", qPrintable(parser.errorText()));
}

inline Book scheduleJobBook(const QStringList& arguments)
{
    QCommandLineParser parser;
    parseScheduleJob(parser, arguments);
    return scheduleJob().book(parser);
}

// The CSV `quorvel --schedule ARGUMENTS` writes.
inline std::string scheduleJobCsv(const QStringList& arguments)
{
    QCommandLineParser parser;
    parseScheduleJob(parser, arguments);
    return scheduleJob().run(parser);
}

inline QString bookCellText(const BookCell& cell)
{
    return cell.kind == BookCell::Kind::Text ? QString::fromStdString(cell.text)
                                             : QStringLiteral("%1:%2").arg(int(cell.kind)).arg(cell.units);
}

inline QString bookRowText(const BookRow& row)
{
    QStringList cells;
    for (const BookCell& cell : row)
        cells << bookCellText(cell);
    return cells.join(u'|');
}

// The first input row, column or table row where `actual` and `expected` part; empty when equal.
inline QString firstBookDifference(const Book& actual, const Book& expected)
{
    for (std::size_t i = 0; i < std::max(actual.inputs.size(), expected.inputs.size()); ++i) {
        const QString a = i < actual.inputs.size() ? bookRowText(actual.inputs[i]) : QString("(none)");
        const QString e = i < expected.inputs.size() ? bookRowText(expected.inputs[i]) : QString("(none)");
        if (a != e)
            return QStringLiteral("input %1: %2, expected %3").arg(i).arg(a, e);
    }
    if (actual.columns != expected.columns) {
        QStringList a, e;
        for (const std::string& c : actual.columns)
            a << QString::fromStdString(c);
        for (const std::string& c : expected.columns)
            e << QString::fromStdString(c);
        return QStringLiteral("columns %1, expected %2").arg(a.join(u','), e.join(u','));
    }
    for (std::size_t r = 0; r < std::max(actual.rows.size(), expected.rows.size()); ++r) {
        const QString a = r < actual.rows.size() ? bookRowText(actual.rows[r]) : QString("(none)");
        const QString e = r < expected.rows.size() ? bookRowText(expected.rows[r]) : QString("(none)");
        if (a != e)
            return QStringLiteral("row %1: %2, expected %3").arg(r).arg(a, e);
    }
    if (!(actual == expected))
        return QStringLiteral("the title or sheet");
    return {};
}
