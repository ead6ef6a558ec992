#include "ExportFile.h"

#include "FileDescriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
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


// Where an export to `path` is written: the path itself, or, where it is a
// link that may be followed, where the link leads (a chain link by link). A
// link is followed only when it is this user's own and does not sit in a
// sticky folder anyone may write to that belongs to someone else: only then
// can no one else have planted it or put another in its place. Otherwise
// nothing, with the reason in `error`, naming the link and where it points.
std::optional<std::string> exportTarget(std::string path, QString* error)
{
    const uid_t me = ::geteuid();
    for (int hop = 0; hop < 40; ++hop) { // the kernel's own limit on a chain
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        std::string target(std::size_t(link.st_size > 0 ? link.st_size : 4095) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) {
            *error = systemError(length < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        target.resize(std::size_t(length));
        const std::string folder = folderOf(path);
        struct stat holder {};
        if (::stat(folder.c_str(), &holder) != 0) {
            *error = systemError(errno);
            return std::nullopt;
        }
        const bool sharedFolder = (holder.st_mode & S_ISVTX) && (holder.st_mode & S_IWOTH) && holder.st_uid != me;
        if (link.st_uid != me) {
            *error = tr("%1 is a link to %2 that another user made; it is not followed").arg(shown(path), shown(target));
            return std::nullopt;
        }
        if (sharedFolder) {
            *error = tr("%1 is a link to %2 in a shared folder of another user; it is not followed")
                         .arg(shown(path), shown(target));
            return std::nullopt;
        }
        path = target.starts_with('/') ? target : folder + '/' + target;
    }
    *error = systemError(ELOOP);
    return std::nullopt;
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

} // namespace

bool writeExportFile(const QString& path, QByteArrayView bytes, QString* error)
{
    QString reason;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const std::optional<std::string> target = exportTarget(QFile::encodeName(path).toStdString(), &reason);
    if (!target)
        return fail(reason);
    // A file already there keeps its mode.
    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return fail(systemError(EISDIR));

    std::string temporary;
    Fd fd = createBeside(*target, temporary);
    if (!fd.valid())
        return fail(systemError(errno));
    // Only data known to be on the disk counts: fdatasync before the rename.
    const bool done = (!replacing || ::fchmod(fd.get(), old.st_mode & 07777) == 0)
                      && writeAll(fd.get(), bytes.data(), std::size_t(bytes.size())) && ::fdatasync(fd.get()) == 0
                      && ::close(fd.release()) == 0 && ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!done) {
        const int why = errno;
        ::unlink(temporary.c_str());
        return fail(systemError(why));
    }
    // The rename itself made durable, as far as the folder allows.
    const Fd folder(::open(folderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}
