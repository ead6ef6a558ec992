#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a file the user chose to export to, whole or not at all: the bytes go
// to a temporary file in the target's folder, are written out to the disk
// (fdatasync) and only then replace the target. On failure the target is left
// as it was, nothing is left beside it, and `error` (when given) says why, in
// the system's words ("No space left on device").
//
// A link anywhere on the path (the file's or one of its folders) is followed
// only when it is the user's own (or the system's) and does not sit in another
// user's shared sticky folder (such as a folder in /tmp): another user's link
// is refused, naming the link and where it points, so an export never writes
// where the link was planted to lead. Anything at the path that is not a plain
// file (a folder, a named pipe, a device) is refused too, and a file a sticky
// folder protects for its owner is named as such.
bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Whether writeExportFile would write to `path` as things stand, touching
// nothing there; false with the reason in `error` (the same words).
bool canExportTo(const QString& path, QString* error = nullptr);
