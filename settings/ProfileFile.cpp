#include "ProfileFile.h"

#include "FileDescriptor.h"
#include "ProfileEncoding.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

// What is at the path when a read or a save starts.
struct FileContent {
    // False only for a file that is there but cannot be read, wholly: a save
    // must then leave it alone, since replacing it would lose what was not read.
    bool readable = true;
    bool exists = false; // a regular file; a link or anything else counts as missing
    std::string problem; // why it is not readable
    struct stat info {};
    std::string bytes;
};

// The file's content. A link planted at the path is never read through, and a
// file that is not a regular one (a FIFO among them: never waited on) reads as
// missing; a folder cannot be read. A read error, a file beyond the size cap
// or one too big for memory makes it unreadable; a file beyond the cap is
// never read.
FileContent readRegularFile(const std::string& path)
{
    FileContent file;
    const auto fail = [&file](std::string problem) {
        file.readable = false;
        file.problem = std::move(problem);
        file.bytes = {};
        return std::move(file);
    };
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ELOOP)
            return file;
        return fail(std::strerror(errno));
    }
    if (::fstat(fd.get(), &file.info) != 0)
        return fail(std::strerror(errno));
    // Anything but a regular file (a folder, a FIFO, a device anyone may plant
    // in the shared folder) is no settings file: a save puts one in its place.
    if (!S_ISREG(file.info.st_mode))
        return file;
    file.exists = true;
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxProfileFileSize >> 20) + " MiB";
    if (file.info.st_size > kMaxProfileFileSize)
        return fail(tooLarge);
    try {
        std::string& content = file.bytes;
        // One byte beyond the size, so that the end shows without growing the
        // buffer; a file that grows meanwhile still reads whole.
        content.resize(static_cast<std::size_t>(file.info.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            if (done > static_cast<std::size_t>(kMaxProfileFileSize)) // it grew meanwhile
                return fail(tooLarge);
            if (done == content.size())
                content.resize(done + 65536);
            const ssize_t n = ::read(fd.get(), content.data() + done, content.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                return fail(std::strerror(errno));
            }
        }
        content.resize(done);
    } catch (const std::bad_alloc&) {
        return fail("it is too big for memory");
    } catch (const std::length_error&) {
        return fail("it is too big for memory");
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
bool lockFolder(int folderFd, std::chrono::milliseconds patience)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + patience;
    while (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

// What a save names its temporary file: the file's name and this, then six
// characters of mkostemp's. Distinct enough that a clean-up can never take a
// file of the user's for one.
constexpr const char* kTemporaryInfix = ".saving-";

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

// Removes the temporary files that saves killed before their rename left
// beside the file. Only a save holding the folder's lock calls this, and every
// save creates its temporary file under that lock: none of these is in use.
void removeLeftovers(int folderFd, const std::string& name)
{
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    const std::string prefix = name + kTemporaryInfix;
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view found(entry->d_name);
        struct stat info {};
        if (found.size() == prefix.size() + 6 && found.starts_with(prefix)
            && ::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// Gives the new file the old one's owner and group (root saving another
// user's file must not take it over). A user other than root cannot give a
// file away: the group is kept where it may be, and the mode keeps the file
// open to whom it was open.
bool keepOwner(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    if (::geteuid() == 0)
        return false;
    // Best effort: where the user is not in the old group, the file keeps the user's own.
    [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return true;
}

// Writes the content to a new temporary file beside `path` with the mode (and
// the owner of `old`, when there is one), flushes it and renames it over
// `path`. On failure `path` is left untouched and the temporary file removed;
// errno says why.
bool replaceFile(const std::string& path, int folderFd, const std::string& content, mode_t mode,
                 const struct stat* old)
{
    std::string temp = path + kTemporaryInfix + "XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    errno = 0;
    const bool done = (!old || keepOwner(fd.get(), *old)) && ::fchmod(fd.get(), mode) == 0
                      && writeAll(fd.get(), content) && ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0
                      && (::rename(temp.c_str(), path.c_str()) == 0
                          || (errno == EISDIR && moveFolderAside(path) && ::rename(temp.c_str(), path.c_str()) == 0));
    if (!done) {
        const int error = errno != 0 ? errno : EIO; // a short write sets none
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    ::fsync(folderFd); // makes the rename itself durable
    return true;
}

} // namespace

ProfileWriteError::ProfileWriteError(const std::string& path, std::string reason)
    : std::runtime_error("Unable to write to " + path), reason_(std::move(reason))
{
}

bool ProfileSnapshot::contains(const std::string& section, const std::string& key) const
{
    std::string value;
    return profile_text::find(*text_, section, key, value);
}

std::string ProfileSnapshot::readString(const std::string& section, const std::string& key,
                                        const std::string& fallback) const
{
    std::string value;
    return profile_text::find(*text_, section, key, value) ? value : fallback;
}

namespace {

// The key's value in `text`; none when it is not there.
std::optional<std::string> valueIn(const std::string& text, const ProfileEntry& entry)
{
    std::string value;
    if (!profile_text::find(text, entry.section, entry.key, value))
        return std::nullopt;
    return value;
}

} // namespace

bool ProfileFile::savedElsewhere(const ProfileEntry& entry, const std::vector<ProfileEntry>& asRead,
                                 const std::string& current) const
{
    if (!loadedText_)
        return false;
    const bool unchangedHere = std::any_of(asRead.begin(), asRead.end(), [&](const ProfileEntry& read) {
        return profile_text::sameName(read.section, entry.section) && profile_text::sameName(read.key, entry.key)
               && read.value == entry.value;
    });
    return unchangedHere && valueIn(current, entry) != valueIn(*loadedText_, entry);
}

std::optional<std::string> ProfileSnapshot::readSpelling(const std::string& section, const std::string& key) const
{
    std::string_view spelling;
    if (!profile_text::findSpelling(*text_, section, key, spelling))
        return std::nullopt;
    return std::string(spelling);
}

ProfileSnapshot ProfileFile::load()
{
    FileContent file = readRegularFile(path_);
    ProfileSnapshot snapshot;
    snapshot.readable_ = file.readable;
    snapshot.problem_ = std::move(file.problem);
    if (file.readable) {
        try {
            snapshot.text_ = std::make_shared<const std::string>(profile_encoding::decode(std::move(file.bytes)).text);
        } catch (const std::bad_alloc&) {
            snapshot.readable_ = false;
            snapshot.problem_ = "it is too big for memory";
        }
    }
    loadedUnreadable_ = !snapshot.readable_;
    loadProblem_ = snapshot.problem_;
    loadedText_ = snapshot.text_;
    return snapshot;
}

std::string ProfileFile::readString(const std::string& section, const std::string& key,
                                    const std::string& fallback) const
{
    return ProfileFile(path_).load().readString(section, key, fallback);
}

void ProfileFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    writeStrings({{section, key, value}});
}

void ProfileFile::writeStrings(const std::vector<ProfileEntry>& entries)
{
    writeStrings(entries, {});
}

void ProfileFile::writeStrings(const std::vector<ProfileEntry>& entries, const std::vector<ProfileEntry>& asRead)
{
    writeStrings(entries, asRead, {});
}

void ProfileFile::writeStrings(const std::vector<ProfileEntry>& entries, const std::vector<ProfileEntry>& asRead,
                               const AfterMerge& afterMerge)
{
    const auto refuse = [this](std::string reason) { return ProfileWriteError(path_, std::move(reason)); };
    if (loadedUnreadable_)
        throw refuse(loadProblem_);
    Fd folder(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        throw refuse(std::strerror(errno));
    if (!lockFolder(folder.get(), lockPatience_))
        throw refuse("another program is saving it");
    removeLeftovers(folder.get(), baseNameOf(path_));
    FileContent current = readRegularFile(path_);
    if (!current.readable)
        throw refuse(current.problem);
    // A file we may not write stays as it is, even where the folder would let
    // us replace it.
    if (current.exists && ::faccessat(folder.get(), baseNameOf(path_).c_str(), W_OK, AT_EACCESS) != 0)
        throw refuse(std::strerror(errno));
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
            if (!savedElsewhere(entry, asRead, text.text))
                profile_text::setValue(text.text, entry.section, entry.key, entry.value);
        if (afterMerge) {
            ProfileSnapshot merged;
            merged.text_ = std::make_shared<const std::string>(text.text);
            for (const ProfileEntry& entry : afterMerge(merged))
                profile_text::setValue(text.text, entry.section, entry.key, entry.value);
        }
        content = profile_encoding::encode(std::move(text));
    } catch (const std::bad_alloc&) {
        throw refuse("it is too big for memory");
    }
    // What the next read would refuse is never written: the worksheet saved
    // would not be read again, and every later save would be refused.
    if (content.size() > static_cast<std::size_t>(kMaxProfileFileSize))
        throw refuse("it would be larger than " + std::to_string(kMaxProfileFileSize >> 20) + " MiB");
    // A new file is for every user of the machine; a replaced one keeps its
    // mode, owner and group. A folder that refuses the new file refuses the
    // save: rewriting the file in place could leave half of it.
    const mode_t mode = current.exists ? current.info.st_mode & 0777 : 0666;
    if (!replaceFile(path_, folder.get(), content, mode, current.exists ? &current.info : nullptr))
        throw refuse(std::strerror(errno));
}
