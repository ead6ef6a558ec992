#pragma once

#include <QString>

// The folder of the program's own files (the help), with a trailing "/": the
// executable's folder when the help lies beside it (the build tree), else
// `installedData`, relative to the executable's folder (an installed program:
// the window's executable lies in the library folder, its files in the data
// folder).
QString programFolder(const QString& installedData);
