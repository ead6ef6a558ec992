#include "PaperSize.h"

#include <QFile>
#include <QSizeF>

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <optional>

namespace {

// The countries whose paper is Letter, for a locale the system has not
// installed (glibc's own locales say the same where they are installed).
bool usesLetter(const QByteArray& territory)
{
    static const QByteArrayList letter{"US", "CA", "MX", "PR", "CO", "CR", "GT", "NI", "PA", "SV", "VE", "CL", "PH"};
    return letter.contains(territory);
}

std::optional<QPageSize::PageSizeId> paperOfSize(int widthMm, int heightMm)
{
    if (widthMm == 216 && heightMm == 279)
        return QPageSize::Letter;
    if (widthMm == 216 && heightMm == 356)
        return QPageSize::Legal;
    if (widthMm == 210 && heightMm == 297)
        return QPageSize::A4;
    const QPageSize size(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return size.id() == QPageSize::Custom ? std::nullopt : std::optional(size.id());
}

// A locale's paper ("en_CA.UTF-8", "de_DE@euro"): the system's own locale
// data where it has the locale, else its territory; nothing for C and POSIX.
std::optional<QPageSize::PageSizeId> paperOfLocale(const QByteArray& name)
{
    if (name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C."))
        return std::nullopt;
    if (const locale_t locale = ::newlocale(LC_PAPER_MASK, name.constData(), nullptr)) {
        // glibc answers these two with an integer in the pointer.
        const int height = int(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
        const int width = int(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
        ::freelocale(locale);
        if (const auto paper = paperOfSize(width, height))
            return paper;
    }
    // language[_TERRITORY][.codeset][@modifier]
    const qsizetype underscore = name.indexOf('_');
    if (underscore < 0)
        return QPageSize::A4;
    QByteArray territory = name.mid(underscore + 1);
    for (const char end : {'.', '@'})
        if (const qsizetype at = territory.indexOf(end); at >= 0)
            territory.truncate(at);
    return usesLetter(territory.toUpper()) ? QPageSize::Letter : QPageSize::A4;
}

// The name in a papersize file (libpaper's: the first line that is not a comment).
std::optional<QPageSize::PageSizeId> paperOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (int lines = 0; lines < 100 && !file.atEnd(); ++lines) {
        const QByteArray line = file.readLine(256).trimmed().toLower();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        static const QList<std::pair<QByteArray, QPageSize::PageSizeId>> names{
            {"a4", QPageSize::A4},           {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal},
            {"a3", QPageSize::A3},           {"a5", QPageSize::A5},         {"b5", QPageSize::B5},
            {"executive", QPageSize::Executive}};
        for (const auto& [known, id] : names)
            if (line == known)
                return id;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QPageSize::PageSizeId paperSizeFor(const QByteArray& lcAll, const QByteArray& lcPaper, const QByteArray& lang,
                                   const QString& papersizeFile)
{
    // The category's locale as setlocale() picks it; only when none names a paper, the machine's file.
    const QByteArray& name = !lcAll.isEmpty() ? lcAll : !lcPaper.isEmpty() ? lcPaper : lang;
    if (const auto paper = paperOfLocale(name))
        return *paper;
    return paperOfFile(papersizeFile).value_or(QPageSize::A4);
}

QPageSize::PageSizeId systemPaperSize()
{
    return paperSizeFor(qgetenv("LC_ALL"), qgetenv("LC_PAPER"), qgetenv("LANG"), QStringLiteral("/etc/papersize"));
}
