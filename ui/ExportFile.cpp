#include "ExportFile.h"

#include "FileDescriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Written with the system calls rather than QSaveFile: QSaveFile follows any
// link at the path, reports a full disk as "Unknown error" and ignores a
// failed sync.
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ExportFile", text);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}


// Why the link at `link` (its lstat in `linkStat`, pointing to `target`), found
// in the folder `folder` on the way to an export, is not followed; nothing when
// it may be. A link is followed only when it is this user's own (or the
// system's: root's) and does not sit in a sticky folder anyone may write to
// that belongs to someone else: only then can no one else have planted it or
// put another in its place.
std::optional<QString> refusal(const std::string& link, const struct stat& linkStat, const std::string& folder,
                               const std::string& target)
{
    const uid_t me = ::geteuid();
    struct stat holder {};
    if (::stat(folder.c_str(), &holder) != 0)
        return systemError(errno);
    if (linkStat.st_uid != me && linkStat.st_uid != 0)
        return tr("%1 is a link to %2 that another user made; it is not followed").arg(shown(link), shown(target));
    if ((holder.st_mode & S_ISVTX) && (holder.st_mode & S_IWOTH) && holder.st_uid != me)
        return tr("%1 is a link to %2 in a shared folder of another user; it is not followed")
            .arg(shown(link), shown(target));
    return std::nullopt;
}

// Where an export to `path` is written: the path with every link on the way
// followed, the folders as well as the file itself (a chain link by link),
// each checked as above. Nothing, with the reason in `error`, when a link may
// not be followed: the message names it and where it points.
std::optional<std::string> exportTarget(const std::string& path, QString* error)
{
    // The names still to walk; a link's own names go in front of them.
    std::deque<std::string> names;
    const auto push = [&names](const std::string& text) {
        std::deque<std::string> more;
        for (std::size_t begin = 0; begin <= text.size();) {
            const std::size_t slash = std::min(text.find('/', begin), text.size());
            if (slash > begin)
                more.push_back(text.substr(begin, slash - begin));
            begin = slash + 1;
        }
        names.insert(names.begin(), more.begin(), more.end());
    };
    std::string at; // walked so far, without links; empty: the root
    // push() puts its names in front: the path first, then the folder it is relative to before it.
    push(path);
    if (!path.starts_with('/')) {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd) {
            *error = systemError(errno);
            return std::nullopt;
        }
        push(cwd);
        std::free(cwd);
    }
    const auto place = [&at] { return at.empty() ? std::string("/") : at; };
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".")
            continue;
        if (name == "..") {
            at = at.empty() ? at : folderOf(at);
            at = at == "/" ? std::string() : at;
            continue;
        }
        const std::string next = at + '/' + name;
        struct stat link {};
        if (::lstat(next.c_str(), &link) != 0) {
            if (errno != ENOENT) {
                *error = systemError(errno);
                return std::nullopt;
            }
            // Nothing further exists, so no link further on: the export makes
            // the file, or says that its folder is missing.
            std::string rest = next;
            for (const std::string& more : names)
                rest += '/' + more;
            return rest;
        }
        if (!S_ISLNK(link.st_mode)) {
            at = next;
            continue;
        }
        if (++links > 40) { // the kernel's own limit on a chain
            *error = systemError(ELOOP);
            return std::nullopt;
        }
        std::string target(std::size_t(link.st_size > 0 ? link.st_size : 4095) + 1, '\0');
        const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) {
            *error = systemError(length < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.resize(std::size_t(length));
        if (const std::optional<QString> why = refusal(next, link, place(), target)) {
            *error = *why;
            return std::nullopt;
        }
        if (target.starts_with('/'))
            at.clear();
        push(target);
    }
    return place();
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// A new file beside `path`, named after it, that no one else can have made.
// Created with the mode of a new file (0666 less the umask) unless given one.
Fd createBeside(const std::string& path, std::string& name)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".export-";
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return Fd(fd);
    }
    return Fd(-1);
}

// Where an export to `path` goes, and the file already there (when `replacing`);
// nothing when it may not go there, with the reason in `error`: a link that is
// not followed, a folder, or anything else that is not a plain file (a named
// pipe would hang the export, a device would be replaced by a file).
struct ExportPlace {
    std::string target;
    bool replacing = false;
    struct stat old {};
};

std::optional<ExportPlace> exportPlace(const QString& path, QString* error)
{
    std::optional<std::string> target = exportTarget(QFile::encodeName(path).toStdString(), error);
    if (!target)
        return std::nullopt;
    ExportPlace place{std::move(*target)};
    place.replacing = ::stat(place.target.c_str(), &place.old) == 0;
    if (place.replacing && S_ISDIR(place.old.st_mode)) {
        *error = systemError(EISDIR);
        return std::nullopt;
    }
    if (place.replacing && !S_ISREG(place.old.st_mode)) {
        *error = tr("%1 is not a regular file; nothing is written to it").arg(shown(place.target));
        return std::nullopt;
    }
    return place;
}

// Why the file at `target` could not be replaced, given errno `why`: a sticky
// folder lets only a file's owner (or the folder's) replace it, which the
// system reports only as "Operation not permitted".
QString replaceFailure(int why, const ExportPlace& place)
{
    const std::string folder = folderOf(place.target);
    struct stat holder {};
    if (why == EPERM && place.replacing && place.old.st_uid != ::geteuid() && ::stat(folder.c_str(), &holder) == 0
        && (holder.st_mode & S_ISVTX))
        return tr("%1 belongs to another user, and the folder %2 protects it: only its owner may replace it")
            .arg(shown(place.target), shown(folder));
    return systemError(why);
}

} // namespace

bool canExportTo(const QString& path, QString* error)
{
    QString reason;
    if (exportPlace(path, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error)
{
    QString reason;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const std::optional<ExportPlace> place = exportPlace(path, &reason);
    if (!place)
        return fail(reason);
    const std::string& target = place->target;

    std::string temporary;
    Fd fd = createBeside(target, temporary);
    if (!fd.valid())
        return fail(systemError(errno));
    // Only data known to be on the disk counts: fdatasync before the rename.
    // A file already there keeps its mode.
    const bool written = (!place->replacing || ::fchmod(fd.get(), place->old.st_mode & 07777) == 0)
                         && writeAll(fd.get(), bytes.data(), std::size_t(bytes.size())) && ::fdatasync(fd.get()) == 0
                         && ::close(fd.release()) == 0;
    const int writeError = errno;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const QString why = written ? replaceFailure(errno, *place) : systemError(writeError);
        ::unlink(temporary.c_str());
        return fail(why);
    }
    // The rename itself made durable, as far as the folder allows.
    const Fd folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}
