#include "ExportFile.h"

#include <QSaveFile>

bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error)
{
    QSaveFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // commit() renames what reached the disk even when its last flush failed
    // (a full disk): the buffer is flushed and checked here first.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
