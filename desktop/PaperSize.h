#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

// The paper the user prints on, as the system says it: the locale of the
// paper category (LC_ALL, else LC_PAPER, else LANG), and where none is set, the
// machine's /etc/papersize; A4 when neither says. The C locale names no paper.
QPageSize::PageSizeId systemPaperSize();

// The same from these values of LC_ALL, LC_PAPER and LANG (empty: unset) and
// the papersize file at `papersizeFile`.
QPageSize::PageSizeId paperSizeFor(const QByteArray& lcAll, const QByteArray& lcPaper, const QByteArray& lang,
                                   const QString& papersizeFile);
