#pragma once

#include <QString>

// Where the save dialogs open: the folder the last file was saved to, for as
// long as the program runs; the home folder before the first save, or once
// that folder is gone.
QString saveFolder();
// Remembers the folder of `savedPath`, a file just written.
void rememberSaveFolder(const QString& savedPath);
