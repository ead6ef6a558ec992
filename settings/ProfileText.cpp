#include "ProfileFile.h"

#include <algorithm>
#include <string_view>

namespace profile_text {

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of the file: where it starts, its text without the line ending, and
// where the next one starts. A line ends at LF, CRLF or a lone CR.
struct Line {
    std::size_t begin;
    std::string_view text;
    std::size_t next;
};

// Walks the lines of the content one by one, storing none of them: a huge
// file costs one pass and no allocation.
class LineCursor {
public:
    explicit LineCursor(std::string_view content)
        : content_(content), pos_(content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0)
    {
    }

    bool next(Line& line)
    {
        // Empty lines hold nothing to find: a run of them is skipped at once.
        while (pos_ < content_.size() && (content_[pos_] == '\n' || content_[pos_] == '\r'))
            ++pos_;
        if (pos_ >= content_.size())
            return false;
        std::size_t end = pos_;
        while (end < content_.size() && content_[end] != '\n' && content_[end] != '\r')
            ++end;
        std::size_t next = end;
        if (next < content_.size())
            next += content_[next] == '\r' && next + 1 < content_.size() && content_[next + 1] == '\n' ? 2 : 1;
        line = {pos_, content_.substr(pos_, end - pos_), next};
        pos_ = next;
        return true;
    }

    // Moves on to the next line that may be a section header (its first
    // non-blank character is "["), jumping over all other lines unread.
    void skipToHeader()
    {
        for (std::size_t at = pos_; (at = content_.find('[', at)) != std::string_view::npos; ++at) {
            std::size_t begin = at;
            while (begin > pos_ && isBlank(content_[begin - 1]))
                --begin;
            if (begin == pos_ || content_[begin - 1] == '\n' || content_[begin - 1] == '\r') {
                pos_ = begin;
                return;
            }
        }
        pos_ = content_.size();
    }

private:
    std::string_view content_;
    std::size_t pos_;
};

// The section named by a line such as "[LastValues]", or false.
bool sectionName(std::string_view line, std::string_view& name)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return false;
    line.remove_prefix(1);
    name = trimmed(line.substr(0, line.find(']')));
    return true;
}

// The key and value of a line such as "Term = 30", or false.
bool keyLine(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::string_view text = trimmed(line);
    if (text.starts_with(';'))
        return false;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = trimmed(text.substr(0, equals));
    value = trimmed(text.substr(equals + 1));
    return true;
}

// The line ending new lines get: the file's first one, LF for a file without.
std::string_view lineEndingOf(std::string_view content)
{
    const std::size_t end = content.find_first_of("\r\n");
    if (end == std::string_view::npos || content[end] == '\n')
        return "\n";
    return end + 1 < content.size() && content[end + 1] == '\n' ? "\r\n" : "\r";
}

// What ends the last line of `text` when it is not ended yet; a lone CR at
// the end of a CRLF file is completed to CRLF rather than left alone.
std::string_view endingOf(std::string_view text, std::string_view eol)
{
    if (text.empty() || text.back() == '\n')
        return {};
    if (text.back() != '\r')
        return eol;
    return eol == "\r\n" ? "\n" : "";
}

// What a write needs to know of the content, found in one pass: the section's
// header, its last non-blank line and the key's line.
struct Placement {
    bool sectionFound = false;
    bool keyFound = false;
    Line lastEntry{}; // the header, or the section's last non-blank line
    Line keyLine{};
};

// Calls `onLine` with each line of the first section named `section`.
// `onLine` returns false to stop. Returns whether the section is there.
template <typename OnLine>
bool scanSection(std::string_view content, std::string_view section, Line& header, OnLine onLine)
{
    LineCursor cursor(content);
    Line line;
    bool inSection = false;
    for (;;) {
        if (!inSection)
            cursor.skipToHeader();
        if (!cursor.next(line))
            break;
        std::string_view name;
        if (sectionName(line.text, name)) {
            if (inSection)
                return true;
            if (sameName(name, section)) {
                inSection = true;
                header = line;
            }
        } else if (inSection && !onLine(line)) {
            return true;
        }
    }
    return inSection;
}

} // namespace

bool findSpelling(const std::string& content, const std::string& section, const std::string& key,
                  std::string_view& spelling)
{
    bool found = false;
    Line header;
    scanSection(content, section, header, [&](const Line& line) {
        std::string_view name;
        if (!keyLine(line.text, name, spelling) || !sameName(name, key))
            return true;
        found = true;
        return false;
    });
    return found;
}

bool find(const std::string& content, const std::string& section, const std::string& key,
          std::string& value)
{
    std::string_view text;
    if (!findSpelling(content, section, key, text))
        return false;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    value.assign(text.substr(0, kMaxValueLength));
    return true;
}

void setValue(std::string& content, const std::string& section, const std::string& key, const std::string& value)
{
    const std::string_view eol = lineEndingOf(content);
    Placement at;
    at.sectionFound = scanSection(content, section, at.lastEntry, [&](const Line& line) {
        std::string_view name, text;
        if (keyLine(line.text, name, text) && sameName(name, key)) {
            at.keyFound = true;
            at.keyLine = line;
            return false;
        }
        if (!trimmed(line.text).empty())
            at.lastEntry = line;
        return true;
    });

    std::string added = key + "=" + value;
    if (at.keyFound) {
        // Only the line's text changes; its ending and everything else stay.
        content.replace(at.keyLine.begin, at.keyLine.text.size(), added);
        return;
    }
    // A new key goes after the section's last non-blank line; a new section
    // at the end.
    const std::size_t pos = at.sectionFound ? at.lastEntry.next : content.size();
    if (!at.sectionFound)
        added = "[" + section + "]" + std::string(eol) + added;
    added.insert(0, endingOf(std::string_view(content).substr(0, pos), eol));
    added += eol;
    content.insert(pos, added);
}

std::string withValue(const std::string& content, const std::string& section, const std::string& key,
                      const std::string& value)
{
    std::string out = content;
    setValue(out, section, key, value);
    return out;
}

} // namespace profile_text
