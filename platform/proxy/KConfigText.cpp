/*
 * Holds a KDE configuration file as its list of lines and answers every query by scanning them
 * again. parseHeader and parseEntry classify a single line each. findGroup and findEntry walk all
 * lines, tracking whether the current header names the wanted group, and return line indexes that
 * value() and setValue() then read or rewrite.
 */
#include "platform/proxy/KConfigText.h"

#include <algorithm>

namespace kavex::proxy {
namespace {

struct Header {
    QByteArray name;  // nested groups joined by \x1d, as KConfig joins them
    bool immutable = false;
};

struct EntryLine {
    QByteArray key;
    bool localised = false;
    bool immutable = false;
    QByteArray value;
};

// "[Proxy Settings]", "[Group][Nested]", "[Group][$i]"; a lone "[$i]" marks
// the whole file.
std::optional<Header> parseHeader(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    if (!text.startsWith('['))
        return std::nullopt;
    Header header;
    qsizetype start = 0;
    // Consumes adjacent bracketed parts: "[Group][Nested]" gives "Group\x1dNested", "[Group][$i]"
    // gives "Group" marked immutable, and "[$i]" alone gives an empty, immutable name. An unclosed
    // '[' or text after a ']' ends the scan, keeping the parts read so far.
    while (start < text.size() && text[start] == '[') {
        const qsizetype end = text.indexOf(']', start);
        if (end < 0)
            break;
        const QByteArray part = text.mid(start + 1, end - start - 1);
        if (part == "$i")
            header.immutable = true;
        else
            header.name += (header.name.isEmpty() ? "" : "\x1d") + part;
        start = end + 1;
    }
    return header;
}

// "key=value", "key[$i]=value" (flags), "key[de]=value" (a translation).
std::optional<EntryLine> parseEntry(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    const qsizetype equals = text.indexOf('=');
    // Blank lines, # comments, headers and lines without '=' are not entries.
    if (text.isEmpty() || text.startsWith('#') || text.startsWith('[') || equals < 0)
        return std::nullopt;
    const QByteArray keyPart = text.left(equals).trimmed();
    EntryLine entry;
    const qsizetype bracket = keyPart.indexOf('[');
    entry.key = bracket < 0 ? keyPart : keyPart.left(bracket);
    // Each bracketed option of the key is examined. One starting with '$' marks the entry
    // immutable if it holds an 'i'; any other marks a translation. "Key[de][$i]=x" is both.
    for (qsizetype start = bracket; start >= 0; start = keyPart.indexOf('[', start + 1)) {
        const qsizetype end = keyPart.indexOf(']', start);
        const QByteArray option = keyPart.mid(start + 1, end < 0 ? -1 : end - start - 1);
        if (option.startsWith('$'))
            entry.immutable = entry.immutable || option.contains('i');
        else
            entry.localised = true;
    }
    // Everything after the first '=', so "a=b=c" has the value "b=c".
    entry.value = text.mid(equals + 1).trimmed();
    return entry;
}

}  // namespace

// Splitting on '\n' alone leaves a '\r' on CRLF lines; parsing trims it, and setValue keeps it.
KConfigText::KConfigText(const QByteArray& text) : lines_(text.split('\n')) {}

std::optional<KConfigText::Group> KConfigText::findGroup(QByteArrayView group) const
{
    std::optional<Group> found;
    bool inside = false;
    // A group may have several blocks. It is immutable if any of its headers is. lastEntryLine
    // ends on the last entry of its last block, or on that block's header when the block has no
    // entries.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (const std::optional<Header> header = parseHeader(lines_[i])) {
            inside = header->name == group;
            if (inside) {
                found = found.value_or(Group{});
                found->immutable = found->immutable || header->immutable;
                found->lastEntryLine = i;
            }
        } else if (inside && parseEntry(lines_[i])) {
            found->lastEntryLine = i;
        }
    }
    return found;
}

std::optional<KConfigText::Entry> KConfigText::findEntry(QByteArrayView group, QByteArrayView key) const
{
    std::optional<Entry> found;
    bool inside = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (const std::optional<Header> header = parseHeader(lines_[i])) {
            inside = header->name == group;
        } else if (inside) {
            const std::optional<EntryLine> entry = parseEntry(lines_[i]);
            // Later matches overwrite earlier ones, so the last non-localised entry of the key, in
            // any block of the group, wins.
            if (entry && !entry->localised && entry->key == key)
                found = Entry{i, entry->immutable};
        }
    }
    return found;
}

std::optional<QByteArray> KConfigText::value(QByteArrayView group, QByteArrayView key) const
{
    const std::optional<Entry> entry = findEntry(group, key);
    if (!entry)
        return std::nullopt;
    return parseEntry(lines_[entry->line])->value;
}

bool KConfigText::isImmutable(QByteArrayView group, QByteArrayView key) const
{
    // Any line anywhere in the file that is a lone [$i] header locks the whole file.
    const bool fileImmutable = std::ranges::any_of(lines_, [](const QByteArray& line) {
        const std::optional<Header> header = parseHeader(line);
        return header && header->name.isEmpty() && header->immutable;
    });
    const std::optional<Group> foundGroup = findGroup(group);
    const std::optional<Entry> foundEntry = findEntry(group, key);
    return fileImmutable || (foundGroup && foundGroup->immutable) || (foundEntry && foundEntry->immutable);
}

void KConfigText::setValue(QByteArrayView group, QByteArrayView key, const QByteArray& value)
{
    if (const std::optional<Entry> entry = findEntry(group, key)) {
        QByteArray& line = lines_[entry->line];
        const QByteArray lineEnd = line.endsWith('\r') ? "\r" : "";
        // Keeps the key and its flags up to the first '='; "NoProxyFor[$e] = a\r" becomes
        // "NoProxyFor[$e] =" followed by value and "\r".
        line = line.left(line.indexOf('=') + 1) + value + lineEnd;
        return;
    }
    const QByteArray newLine = key.toByteArray() + '=' + value;
    if (const std::optional<Group> found = findGroup(group)) {
        // A new entry goes right after the last entry of the group's last block.
        lines_.insert(found->lastEntryLine + 1, newLine);
        return;
    }
    QByteArray appended = text();
    if (!appended.isEmpty())
        appended += appended.endsWith('\n') ? "\n" : "\n\n";
    appended += '[' + group.toByteArray() + "]\n" + newLine + '\n';
    // Splitting again makes lines_ match text(); the trailing '\n' leaves an empty last line.
    lines_ = appended.split('\n');
}

}  // namespace kavex::proxy
