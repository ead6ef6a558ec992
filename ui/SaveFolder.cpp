#include "SaveFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString saveFolder()
{
    const QString& folder = lastFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void rememberSaveFolder(const QString& savedPath)
{
    lastFolder() = QFileInfo(savedPath).absolutePath();
}
