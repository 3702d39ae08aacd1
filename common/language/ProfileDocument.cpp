#include "common/language/ProfileDocument.h"

// The profile rules, as the Windows profile functions apply them:
// - A line whose first non-blank character is "[" starts a section; its name
//   runs to the first "]" (or the line's end) and the rest of the line is
//   ignored. Lines before the first section belong to no section.
// - A line whose first non-blank character is ";" is a comment. "#" is not.
// - Any other line holding "=" is a key; other lines are neither.
// - Names are trimmed and compared without regard to (ASCII) case; quotes
//   around them are kept. The first section and the first key of a name win.
// - A value loses its outer blanks, then one pair of matching quotes.
// - Blanks are spaces, tabs and vertical tabs. Lines end in CR LF, CR or LF;
//   lines written here end in CR LF. A UTF-8 byte-order mark before the first
//   line is kept but is not part of that line.

#include <algorithm>
#include <utility>

namespace kavex::language {

namespace {

constexpr std::string_view kBlanks = " \t\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreak = "\r\n";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::size_t lineBreakLength(std::string_view text)
{
    if (text.ends_with(kLineBreak))
        return 2;
    if (text.ends_with('\r') || text.ends_with('\n'))
        return 1;
    return 0;
}

// Every CR LF, CR or LF becomes one blank.
std::string withoutLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return result;
}

// A list of names as a buffer of bufferSize bytes holds it: each name ends in
// a NUL and the list in one more. When the names do not fit, the last one is
// cut so that the buffer ends in two NULs.
std::vector<std::string> cutToBuffer(std::vector<std::string_view> names, std::size_t bufferSize)
{
    std::vector<std::string> result;
    std::size_t used = 0;
    for (std::string_view name : names) {
        if (used + name.size() + 2 <= bufferSize) {
            result.emplace_back(name);
            used += name.size() + 1;
            continue;
        }
        const std::size_t room = bufferSize >= used + 2 ? bufferSize - used - 2 : 0;
        if (room > 0)
            result.emplace_back(name.substr(0, room));
        break;
    }
    return result;
}

// A name that, once written, would read back as another name or as no name.
bool isWritableSectionName(std::string_view name)
{
    return name.find(']') == std::string_view::npos;
}

bool isWritableKeyName(std::string_view name)
{
    return name.find('=') == std::string_view::npos && !name.starts_with('[') && !name.starts_with(';');
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view bytes)
{
    sections_.emplace_back();
    std::size_t position = 0;
    while (position < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", position);
        if (end == std::string_view::npos)
            end = bytes.size();
        else if (bytes.substr(end).starts_with(kLineBreak))
            end += 2;
        else
            end += 1;
        const std::string_view text = bytes.substr(position, end - position);
        const std::size_t contentStart = position == 0 && text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
        Line line = parseLine(std::string(text), contentStart);
        if (line.kind == LineKind::Section) {
            sections_.emplace_back();
            firstSection_.emplace(folded(line.name), sections_.size() - 1);
        }
        sections_.back().lines.push_back(std::move(line));
        position = end;
    }
    for (Section& section : sections_)
        indexKeys(section);
}

ProfileDocument::Line ProfileDocument::parseLine(std::string text, std::size_t contentStart)
{
    Line line;
    line.text = std::move(text);
    const std::size_t contentEnd = line.text.size() - lineBreakLength(line.text);
    const std::string_view content = std::string_view(line.text).substr(contentStart, contentEnd - contentStart);
    const std::size_t first = content.find_first_not_of(kBlanks);
    if (first == std::string_view::npos || content[first] == ';')
        return line;
    if (content[first] == '[') {
        const std::size_t close = content.find(']', first + 1);
        const std::size_t nameEnd = close == std::string_view::npos ? content.size() : close;
        line.kind = LineKind::Section;
        line.name = trimmed(content.substr(first + 1, nameEnd - first - 1));
        return line;
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
        return line;
    line.kind = LineKind::Key;
    line.name = trimmed(content.substr(0, equals));
    line.valueStart = contentStart + equals + 1;
    line.valueEnd = contentEnd;
    return line;
}

std::string ProfileDocument::folded(std::string_view name)
{
    std::string result(trimmed(name));
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

void ProfileDocument::indexKeys(Section& section)
{
    section.firstKey.clear();
    section.lastKeyLine.reset();
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        if (section.lines[i].kind != LineKind::Key)
            continue;
        section.firstKey.emplace(folded(section.lines[i].name), i);
        section.lastKeyLine = i;
    }
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view name) const
{
    const auto found = firstSection_.find(folded(name));
    return found == firstSection_.end() ? nullptr : &sections_[found->second];
}

ProfileDocument::Section* ProfileDocument::findSection(std::string_view name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::optional<std::string_view> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (found == nullptr)
        return std::nullopt;
    const auto keyLine = found->firstKey.find(folded(key));
    if (keyLine == found->firstKey.end())
        return std::nullopt;
    const Line& line = found->lines[keyLine->second];
    std::string_view text = trimmed(std::string_view(line.text).substr(line.valueStart, line.valueEnd - line.valueStart));
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

bool ProfileDocument::hasKey(std::string_view section, std::string_view key) const
{
    return value(section, key).has_value();
}

std::string ProfileDocument::read(std::string_view section, std::string_view key, std::string_view def,
                                  std::size_t bufferSize) const
{
    if (bufferSize == 0)
        return {};
    std::string_view text;
    if (const auto found = value(section, key)) {
        text = *found;
    } else {
        text = def;
        while (text.ends_with(' '))
            text.remove_suffix(1);
    }
    return std::string(text.substr(0, bufferSize - 1));
}

std::vector<std::string> ProfileDocument::sectionNames(std::size_t bufferSize) const
{
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < sections_.size(); ++i) {
        if (!sections_[i].lines.front().name.empty())
            names.push_back(sections_[i].lines.front().name);
    }
    return cutToBuffer(std::move(names), bufferSize);
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section, std::size_t bufferSize) const
{
    const Section* found = findSection(section);
    if (found == nullptr)
        return {};
    std::vector<std::string_view> names;
    for (const Line& line : found->lines) {
        if (line.kind == LineKind::Key && !line.name.empty())
            names.push_back(line.name);
    }
    return cutToBuffer(std::move(names), bufferSize);
}

bool ProfileDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName(trimmed(withoutLineBreaks(section)));
    const std::string keyName(trimmed(withoutLineBreaks(key)));
    if (!isWritableSectionName(sectionName) || !isWritableKeyName(keyName))
        return false;
    const std::string text = withoutLineBreaks(value);

    Section* found = findSection(sectionName);
    if (found == nullptr) {
        endLastLine();
        Section added;
        added.lines.push_back(parseLine("[" + sectionName + "]" + std::string(kLineBreak), 0));
        added.lines.push_back(parseLine(keyName + "=" + text + std::string(kLineBreak), 0));
        indexKeys(added);
        sections_.push_back(std::move(added));
        firstSection_.emplace(folded(sectionName), sections_.size() - 1);
        return true;
    }

    const auto keyLine = found->firstKey.find(folded(keyName));
    if (keyLine != found->firstKey.end()) {
        Line& line = found->lines[keyLine->second];
        const std::size_t breakLength = lineBreakLength(line.text);
        const std::string lineBreak = breakLength > 0 ? line.text.substr(line.text.size() - breakLength)
                                                      : std::string(kLineBreak);
        line = parseLine(line.name + "=" + text + lineBreak, 0);
        return true;
    }

    // After the section's last key, or right after its header line.
    const std::size_t at = found->lastKeyLine.value_or(0) + 1;
    std::string& previous = found->lines[at - 1].text;
    if (lineBreakLength(previous) == 0)
        previous += kLineBreak;
    found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(at),
                        parseLine(keyName + "=" + text + std::string(kLineBreak), 0));
    found->firstKey.emplace(folded(keyName), at);
    found->lastKeyLine = at;
    return true;
}

void ProfileDocument::erase(std::string_view section, std::string_view key)
{
    Section* found = findSection(section);
    if (found == nullptr)
        return;
    const auto keyLine = found->firstKey.find(folded(key));
    if (keyLine == found->firstKey.end())
        return;
    found->lines.erase(found->lines.begin() + static_cast<std::ptrdiff_t>(keyLine->second));
    indexKeys(*found);
}

void ProfileDocument::endLastLine()
{
    for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
        if (section->lines.empty())
            continue;
        std::string& text = section->lines.back().text;
        if (lineBreakLength(text) == 0)
            text += kLineBreak;
        return;
    }
}

std::string ProfileDocument::bytes() const
{
    std::size_t size = 0;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines)
            size += line.text.size();
    }
    std::string result;
    result.reserve(size);
    for (const Section& section : sections_) {
        for (const Line& line : section.lines)
            result += line.text;
    }
    return result;
}

}  // namespace kavex::language
