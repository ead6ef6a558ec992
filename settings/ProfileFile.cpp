#include "ProfileFile.h"

#include <cerrno>
#include <chrono>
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

// The file's content; empty when it is missing, not a regular file, or a link
// (a link planted at the path is never read through). `readable` turns false
// only for a file that is there but cannot be read: replacing it would lose it.
std::string readRegularFile(const std::string& path, bool* readable = nullptr)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (readable)
        *readable = fd.valid() || errno == ENOENT || errno == ELOOP;
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n > 0)
            content.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return content;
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

// Writes the content to a new temporary file beside `path`, flushes it and
// renames it over `path`. Returns false, leaving `path` untouched, on failure.
bool replaceFile(const std::string& path, int folderFd, const std::string& content)
{
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    const bool written = ::fchmod(fd.get(), 0644) == 0 && writeAll(fd.get(), content)
                         && ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0
                         && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    ::fsync(folderFd); // makes the rename itself durable
    return true;
}

} // namespace

ProfileWriteError::ProfileWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path)
{
}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const
{
    std::string value;
    return profile_text::find(readRegularFile(path_), section, key, value) ? value : fallback;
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
    bool readable = true;
    std::string content = readRegularFile(path_, &readable);
    if (!readable)
        throw ProfileWriteError(path_);
    for (const ProfileEntry& entry : entries)
        content = profile_text::withValue(content, entry.section, entry.key, entry.value);
    if (!replaceFile(path_, folder.get(), content))
        throw ProfileWriteError(path_);
}
