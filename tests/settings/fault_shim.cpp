// Preloaded (LD_PRELOAD) into a program to make its file input or output fail
// midway, the way a failing disk or network share would: read() and write() on
// a file whose path contains $FAULT_PATH fail with EIO once the file offset
// reaches $FAULT_READ_AFTER or $FAULT_WRITE_AFTER bytes; a call that would
// cross that offset is shortened to end there. With FAULT_ONCE=1 only the
// first call that fails does: the error of a moment, gone on the next try.
// FAULT_ERRNO gives the failing calls another error number (28: ENOSPC, a full
// disk). With FAULT_SYNC=1, fsync() and fdatasync() on such a file fail too:
// data the disk did not take.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

std::atomic<bool> faulted{false};

int faultErrno()
{
    const char* number = std::getenv("FAULT_ERRNO");
    return number && std::atoi(number) > 0 ? std::atoi(number) : EIO;
}

// Whether `fd` is a file whose faults are asked for.
bool faultyFile(int fd)
{
    const char* part = std::getenv("FAULT_PATH");
    if (!part || !*part)
        return false;
    const char* once = std::getenv("FAULT_ONCE");
    if (once && std::strcmp(once, "1") == 0 && faulted.load())
        return false;
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return std::strstr(target, part) != nullptr;
}

// The offset at which I/O on `fd` fails, or -1 when it does not.
long long faultOffset(int fd, const char* variable)
{
    const char* limit = std::getenv(variable);
    return limit && faultyFile(fd) ? std::atoll(limit) : -1;
}

// How many of `count` bytes may go through at the current offset; -1 with
// errno EIO (or FAULT_ERRNO) when none may.
long long allowed(int fd, std::size_t count, const char* variable)
{
    const long long at = faultOffset(fd, variable);
    if (at < 0)
        return static_cast<long long>(count);
    const off_t offset = ::lseek(fd, 0, SEEK_CUR);
    if (offset < 0 || offset >= at) {
        faulted.store(true);
        errno = faultErrno();
        return -1;
    }
    return std::min<long long>(static_cast<long long>(count), at - offset);
}

template <typename F>
F next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t count)
{
    static const auto real = next<ssize_t (*)(int, void*, std::size_t)>("read");
    const long long n = allowed(fd, count, "FAULT_READ_AFTER");
    return n < 0 ? -1 : real(fd, buffer, static_cast<std::size_t>(n));
}

extern "C" ssize_t __read_chk(int fd, void* buffer, std::size_t count, std::size_t)
{
    return read(fd, buffer, count);
}

extern "C" ssize_t write(int fd, const void* buffer, std::size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, std::size_t)>("write");
    const long long n = allowed(fd, count, "FAULT_WRITE_AFTER");
    return n < 0 ? -1 : real(fd, buffer, static_cast<std::size_t>(n));
}

// A sync of a file whose path contains $FAULT_PATH fails with FAULT_SYNC=1.
static int syncFault(int fd)
{
    const char* sync = std::getenv("FAULT_SYNC");
    if (!sync || std::strcmp(sync, "1") != 0 || !faultyFile(fd))
        return 0;
    faulted.store(true);
    errno = faultErrno();
    return -1;
}

extern "C" int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    return syncFault(fd) != 0 ? -1 : real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    return syncFault(fd) != 0 ? -1 : real(fd);
}
