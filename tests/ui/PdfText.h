#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF's first page as pdftotext (poppler-utils) reads it, on one
// line, spaces (no-break ones too) run together: a sentence wrapped on the
// page reads whole. Empty when pdftotext cannot read it.
inline QString pdfFirstPageText(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-f", "1", "-l", "1", path, "-"});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xa0), ' ').simplified();
}
