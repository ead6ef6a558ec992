#include "ProfileFile.h"

#include <algorithm>
#include <string_view>

namespace profile_text {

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

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// One line of the file: where it starts, its text without the line ending, and
// where the next one starts.
struct Line {
    std::size_t begin;
    std::string_view text;
    std::size_t next;
};

std::vector<Line> splitLines(std::string_view content)
{
    std::vector<Line> lines;
    std::size_t pos = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (pos < content.size()) {
        const std::size_t lf = content.find('\n', pos);
        const std::size_t end = lf == std::string_view::npos ? content.size() : lf;
        std::string_view text = content.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        lines.push_back({pos, text, lf == std::string_view::npos ? content.size() : lf + 1});
        pos = lines.back().next;
    }
    return lines;
}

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

// Where a section's lines are: [first, last) are the lines after its header.
struct SectionSpan {
    std::size_t header = 0, first = 0, last = 0;
    bool found = false;
};

SectionSpan findSection(const std::vector<Line>& lines, std::string_view section)
{
    SectionSpan span;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (!sectionName(lines[i].text, name))
            continue;
        if (span.found) {
            span.last = i;
            return span;
        }
        if (sameName(name, section)) {
            span = {i, i + 1, lines.size(), true};
        }
    }
    return span;
}

std::string lineEndingOf(std::string_view content)
{
    const std::size_t lf = content.find('\n');
    return lf != std::string_view::npos && lf > 0 && content[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Ends the last line of `text` when it is not ended yet; a lone "\r" at the end
// is completed to "\r\n" rather than doubled.
void endLastLine(std::string& text, const std::string& eol)
{
    if (text.empty() || text.back() == '\n')
        return;
    text += text.back() == '\r' ? "\n" : eol;
}

} // namespace

bool find(const std::string& content, const std::string& section, const std::string& key,
          std::string& value)
{
    const std::vector<Line> lines = splitLines(content);
    const SectionSpan span = findSection(lines, section);
    if (!span.found)
        return false;
    for (std::size_t i = span.first; i < span.last; ++i) {
        std::string_view name, text;
        if (!keyLine(lines[i].text, name, text) || !sameName(name, key))
            continue;
        if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
            text = text.substr(1, text.size() - 2);
        value.assign(text.substr(0, kMaxValueLength));
        return true;
    }
    return false;
}

std::string withValue(const std::string& content, const std::string& section, const std::string& key,
                      const std::string& value)
{
    const std::vector<Line> lines = splitLines(content);
    const std::string eol = lineEndingOf(content);
    const std::string newLine = key + "=" + value;
    const SectionSpan span = findSection(lines, section);

    if (!span.found) {
        std::string out = content;
        endLastLine(out, eol);
        return out + "[" + section + "]" + eol + newLine + eol;
    }
    std::size_t lastEntry = span.header;
    for (std::size_t i = span.first; i < span.last; ++i) {
        std::string_view name, text;
        if (keyLine(lines[i].text, name, text) && sameName(name, key)) {
            const std::size_t textEnd = lines[i].begin + lines[i].text.size();
            return content.substr(0, lines[i].begin) + newLine + content.substr(textEnd);
        }
        if (!trimmed(lines[i].text).empty())
            lastEntry = i;
    }
    // A new key goes after the section's last non-blank line.
    const Line& after = lines[lastEntry];
    std::string out = content.substr(0, after.next);
    endLastLine(out, eol);
    return out + newLine + eol + content.substr(after.next);
}

} // namespace profile_text
