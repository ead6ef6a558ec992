#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a file the user chose to export to, whole or not at all: the bytes go
// to a temporary file in the target's folder, are flushed and checked, and only
// then replace the target. On failure the target is left as it was, nothing is
// left beside it, and `error` (when given) says why.
bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);
