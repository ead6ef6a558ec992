#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFolder(const QString& installedData)
{
    const QDir executable(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(executable.filePath(QStringLiteral("quorvel.qch"))))
        return executable.path() + u'/';
    return QDir::cleanPath(executable.filePath(installedData)) + u'/';
}
