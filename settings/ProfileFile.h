#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A write to the settings file that could not be done; the message is
// "Unable to write to <path>", and reason() says why ("No space left on
// device", "Permission denied", ...).
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const std::string& path, std::string reason = {});
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// The largest settings file read at all. A worksheet takes a few hundred
// bytes; a file beyond this (one planted in the shared folder, say) would only
// cost every start and every save its reading and writing.
inline constexpr long long kMaxProfileFileSize = 16ll << 20;

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// The file's content as one load read it: every value of that load comes from
// this one reading, so a read error cannot default some keys and not others,
// and a save by another program in the meantime cannot mix two versions.
class ProfileSnapshot {
public:
    // No file: every key takes its default.
    ProfileSnapshot() = default;

    // False for a file that is there but could not be read whole; every key
    // then reads its default.
    bool readable() const { return readable_; }
    // Why it is not readable ("Input/output error", "it is larger than 16 MiB").
    const std::string& problem() const { return problem_; }
    bool contains(const std::string& section, const std::string& key) const;
    std::string readString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // The value as its line spells it: quotes and every byte kept, uncut, only
    // the blanks around it dropped; nothing when the key is not there.
    std::optional<std::string> readSpelling(const std::string& section, const std::string& key) const;

private:
    friend class ProfileFile;
    bool readable_ = true;
    std::string problem_;
    // Decoded (UTF-8 for a UTF-16 file); shared with the ProfileFile that read it.
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
};

// An INI-style profile file, read whole once per load and written in one
// replacement per save:
// - section and key names match without regard to (ASCII) case; the first
//   matching section and the first matching key in it win; blanks around names
//   and values are ignored; a wholly quoted value loses its quotes; values are
//   cut at 2047 bytes; comment lines (";") and lines without "=" are skipped;
//   lines end in LF, CRLF or a lone CR; a UTF-8 byte-order mark is skipped; a
//   file that starts with a UTF-16 byte-order mark is read as UTF-16.
// - a file that is there but cannot be read whole (a read error, larger than
//   kMaxProfileFileSize, too big for memory) reads as missing, and is never written; nor is it by a ProfileFile
//   whose load met such a file, since what it showed were defaults.
// - a write changes only that key's line (or appends the key to its section, or
//   the section to the file) and keeps every other byte; lines it adds end as
//   the file's first line does, and a UTF-16 file stays UTF-16. It replaces the
//   file atomically (a temporary file in the same folder with the old file's
//   mode, flushed, then renamed), so a crash leaves the old or the new file, and
//   a link planted at the path is replaced, never written through. A file this
//   user may not write is refused even in a writable folder, and so is a
//   writable file in a folder this user may not change: a rewrite in place
//   could leave half of it. A save that would make the file larger than
//   kMaxProfileFileSize is refused ("it would be larger than 16 MiB"): the next
//   read would refuse it. Writers serialise
//   on a lock of the folder. Loading and saving take time and memory linear in
//   the file's size.
class ProfileFile {
public:
    explicit ProfileFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // One reading of the whole file. When it finds the file unreadable, this
    // object's later writes are refused.
    ProfileSnapshot load();

    // The value, or `fallback` when the file, section or key is missing or the
    // file cannot be read: a load of its own, for one key.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;

    // Throws ProfileWriteError when the file cannot be read or written, or this
    // object's load found it unreadable; the file is then left as it was.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    // Several keys in one replacement of the file: all of them are written or none.
    void writeStrings(const std::vector<ProfileEntry>& entries);

    // The same for a program that loaded the file and saves what it shows:
    // `asRead` are the entries it would have written right after its load. An
    // entry whose value is still the one there (nothing this run changed) is
    // written only where the file holds that key as this object's load read it;
    // where another program saved the key since, its value is kept. So two
    // windows on one file lose nothing either changed, and of a value both
    // changed the later save's stays.
    void writeStrings(const std::vector<ProfileEntry>& entries, const std::vector<ProfileEntry>& asRead);

    // What a save adds once the entries are merged: called under the save's
    // lock with the file as it will be written, it returns entries written as
    // they are (values worked out from the merged ones, say).
    using AfterMerge = std::function<std::vector<ProfileEntry>(const ProfileSnapshot& merged)>;
    void writeStrings(const std::vector<ProfileEntry>& entries, const std::vector<ProfileEntry>& asRead,
                      const AfterMerge& afterMerge);

    // How long a write waits for another program's save (the folder's lock)
    // before it fails; 5 seconds unless set.
    void setLockPatience(std::chrono::milliseconds patience) { lockPatience_ = patience; }

private:
    bool savedElsewhere(const ProfileEntry& entry, const std::vector<ProfileEntry>& asRead,
                        const std::string& current) const;

    std::string path_;
    bool loadedUnreadable_ = false;
    std::string loadProblem_;
    std::shared_ptr<const std::string> loadedText_; // none: never loaded
    std::chrono::milliseconds lockPatience_{5000};
};

// The profile text operations themselves, on file content in memory.
namespace profile_text {
inline constexpr std::size_t kMaxValueLength = 2047;
// Section and key names match without regard to (ASCII) case.
bool sameName(std::string_view a, std::string_view b);
// Returns false when the section or key is not there.
bool find(const std::string& content, const std::string& section, const std::string& key,
          std::string& value);
// The value as its line spells it (see ProfileSnapshot::readSpelling), a view into `content`.
bool findSpelling(const std::string& content, const std::string& section, const std::string& key,
                  std::string_view& spelling);
// The content with key set to value, as ProfileFile::writeString describes.
std::string withValue(const std::string& content, const std::string& section,
                      const std::string& key, const std::string& value);
// The same, changing `content` itself: no copy of a large file.
void setValue(std::string& content, const std::string& section, const std::string& key,
              const std::string& value);
} // namespace profile_text
