#pragma once

#include <QString>

// The folder of the program's own files (the help), with a trailing "/": the
// executable's folder when the help lies beside it (the build tree), else
// <executable's folder>/../share/quorvel/ (an installed program).
QString programFolder();
