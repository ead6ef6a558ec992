#include "ProfileFile.h"

#include "ProfileEncoding.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What is at the path when a read or a save starts.
struct FileContent {
    // False only for a file that is there but cannot be read, wholly: a save
    // must then leave it alone, since replacing it would lose what was not read.
    bool readable = true;
    bool exists = false; // a regular file; a link or anything else counts as missing
    struct stat info {};
    std::string bytes;
};

// The file's content. A link planted at the path is never read through, and a
// file that is not a regular one reads as missing. A read error or a file too
// big for memory makes it unreadable.
FileContent readRegularFile(const std::string& path)
{
    FileContent file;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        file.readable = errno == ENOENT || errno == ELOOP;
        return file;
    }
    if (::fstat(fd.get(), &file.info) != 0) {
        file.readable = false;
        return file;
    }
    if (!S_ISREG(file.info.st_mode))
        return file;
    file.exists = true;
    try {
        std::string& content = file.bytes;
        // One byte beyond the size, so that the end shows without growing the
        // buffer; a file that grows meanwhile still reads whole.
        content.resize(static_cast<std::size_t>(file.info.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            if (done == content.size())
                content.resize(done + 65536);
            const ssize_t n = ::read(fd.get(), content.data() + done, content.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                file.readable = false;
                content.clear();
                return file;
            }
        }
        content.resize(done);
    } catch (const std::bad_alloc&) {
        file.readable = false;
        file.bytes = {};
    }
    return file;
}

bool writeAll(int fd, const std::string& content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// An exclusive lock on the folder for one read-modify-write. Another program
// holding it for more than a few seconds makes the write fail, not hang.
bool lockFolder(int folderFd)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(5);
    while (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

// A folder in the file's place (anyone may make one in the shared folder)
// would refuse every save: it is renamed aside, onto a new empty folder of
// ours, its contents kept.
bool moveFolderAside(const std::string& path)
{
    std::string aside = path + ".folder.XXXXXX";
    if (!::mkdtemp(aside.data()))
        return false;
    if (::rename(path.c_str(), aside.c_str()) == 0)
        return true;
    const int error = errno;
    ::rmdir(aside.c_str());
    errno = error;
    return false;
}

enum class Replace { Done, FolderRefused, Failed };

// Writes the content to a new temporary file beside `path` with the given mode,
// flushes it and renames it over `path`. On failure `path` is left untouched;
// FolderRefused says that the folder does not let us create or rename there.
Replace replaceFile(const std::string& path, int folderFd, const std::string& content, mode_t mode)
{
    const auto refusal = [] { return errno == EACCES || errno == EPERM ? Replace::FolderRefused : Replace::Failed; };
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return refusal();
    Replace result = Replace::Failed;
    if (::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content) && ::fsync(fd.get()) == 0
        && ::close(fd.release()) == 0) {
        result = ::rename(temp.c_str(), path.c_str()) == 0 || (errno == EISDIR && moveFolderAside(path)
                                                                && ::rename(temp.c_str(), path.c_str()) == 0)
                     ? Replace::Done
                     : refusal();
    }
    if (result != Replace::Done) {
        ::unlink(temp.c_str());
        return result;
    }
    ::fsync(folderFd); // makes the rename itself durable
    return Replace::Done;
}

// Rewrites the file that was read (`read` is its status then) in place, for a
// folder we may not create files in. The space is reserved first, so that a
// full disk refuses the save before any byte of the file changes.
bool writeInPlace(const std::string& path, const struct stat& read, const std::string& content)
{
    Fd fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now {};
    if (!fd.valid() || ::fstat(fd.get(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != read.st_dev
        || now.st_ino != read.st_ino)
        return false;
    const auto size = static_cast<off_t>(content.size());
    if (size > now.st_size && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP
        && errno != ENOSYS)
        return false;
    return ::lseek(fd.get(), 0, SEEK_SET) == 0 && writeAll(fd.get(), content) && ::ftruncate(fd.get(), size) == 0
           && ::fsync(fd.get()) == 0;
}

} // namespace

ProfileWriteError::ProfileWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path)
{
}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const
{
    FileContent file = readRegularFile(path_);
    if (!file.readable)
        return fallback;
    const profile_encoding::Decoded content = profile_encoding::decode(std::move(file.bytes));
    std::string value;
    return profile_text::find(content.text, section, key, value) ? value : fallback;
}

void ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writeStrings({{section, key, value}});
}

void ProfileFile::writeStrings(const std::vector<ProfileEntry>& entries)
{
    Fd folder(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid() || !lockFolder(folder.get()))
        throw ProfileWriteError(path_);
    FileContent current = readRegularFile(path_);
    if (!current.readable)
        throw ProfileWriteError(path_);
    // A file we may not write stays as it is, even where the folder would let
    // us replace it.
    if (current.exists && ::faccessat(folder.get(), baseNameOf(path_).c_str(), W_OK, AT_EACCESS) != 0)
        throw ProfileWriteError(path_);
    std::string content;
    try {
        profile_encoding::Decoded text = profile_encoding::decode(std::move(current.bytes));
        // Room for every line the entries may add, so the edits move bytes
        // within one buffer.
        std::size_t growth = 0;
        for (const ProfileEntry& entry : entries)
            growth += entry.section.size() + entry.key.size() + entry.value.size() + 8;
        text.text.reserve(text.text.size() + growth);
        for (const ProfileEntry& entry : entries)
            profile_text::setValue(text.text, entry.section, entry.key, entry.value);
        content = profile_encoding::encode(std::move(text));
    } catch (const std::bad_alloc&) {
        throw ProfileWriteError(path_);
    }
    // A new file is for every user of the machine; a replaced one keeps its mode.
    const mode_t mode = current.exists ? current.info.st_mode & 0777 : 0666;
    switch (replaceFile(path_, folder.get(), content, mode)) {
    case Replace::Done:
        return;
    case Replace::FolderRefused:
        if (current.exists && writeInPlace(path_, current.info, content))
            return;
        break;
    case Replace::Failed:
        break;
    }
    throw ProfileWriteError(path_);
}
