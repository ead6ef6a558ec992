#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a file the user chose to export to, whole or not at all: the bytes go
// to a temporary file in the target's folder, are written out to the disk
// (fdatasync) and only then replace the target. On failure the target is left
// as it was, nothing is left beside it, and `error` (when given) says why, in
// the system's words ("No space left on device").
//
// A link at the path is followed only when it is the user's own and does not
// sit in another user's shared sticky folder (such as a folder in /tmp):
// another user's link is refused, naming the link and where it points, so an
// export never writes over a file the link was planted to reach.
bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);
