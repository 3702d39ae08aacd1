/*
 * Turns the bytes of a .reg file into changes on key trees. parse() settles the encoding from the
 * byte-order mark, reads the header to pick the format and hands UTF-8 text to Parser, which walks
 * it through Lines. A key line resolves its root through the caller's RootResolver and makes the
 * named node current; value lines, read with a Cursor, write into that node's values. Errors are
 * thrown as LineError and become a RegFileError with the number of the line last read.
 */
#include "platform/registry/RegFileParser.h"

#include "platform/registry/KeyPath.h"
#include "platform/registry/RegistryTypes.h"
#include "platform/registry/TextEncoding.h"
#include "platform/registry/Windows1252Decoder.h"

#include <memory>
#include <vector>

namespace kavex::registry {

namespace {

// Both headers must match the first line exactly, case included, once trailing blanks and a
// carriage return are trimmed.
constexpr std::string_view kRegedit4Header = "REGEDIT4";
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";

enum class Format { Regedit4, Version5 };

// Thrown inside the parser, caught in parse() where the line number is known.
struct LineError
{
    std::string reason;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimLeft(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimRight(std::string_view text)
{
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The types whose hex(N) data is converted from the file's encoding to UTF-8; every other type
// keeps its bytes.
bool isStringType(std::uint32_t type)
{
    return type == static_cast<std::uint32_t>(ValueType::String)
        || type == static_cast<std::uint32_t>(ValueType::ExpandString)
        || type == static_cast<std::uint32_t>(ValueType::MultiString);
}

class Lines
{
public:
    explicit Lines(std::string_view text) : m_text(text) {}

    bool next(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const std::size_t end = m_text.find('\n', m_pos);
        line = m_text.substr(m_pos, end == std::string_view::npos ? std::string_view::npos : end - m_pos);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
        ++m_number;
        return true;
    }

    int number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

// A read position over one line; peek gives NUL at the end, so callers can test characters without
// checking atEnd first.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_text.empty(); }
    char peek() const { return m_text.empty() ? '\0' : m_text.front(); }
    void advance() { m_text.remove_prefix(1); }
    void skipBlanks() { m_text = trimLeft(m_text); }

    bool consume(char c)
    {
        if (atEnd() || peek() != c)
            return false;
        advance();
        return true;
    }

    // Case-insensitive, ASCII.
    bool consumeWord(std::string_view word)
    {
        // Only the text is lowered, so word must be given in lower case: "DWORD:" in the file
        // matches "dword:".
        if (m_text.size() < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = m_text[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i])
                return false;
        }
        m_text.remove_prefix(word.size());
        return true;
    }

    // Up to maxDigits hex digits as a number; false when there is none.
    bool hexNumber(std::size_t maxDigits, std::uint32_t& number)
    {
        // A limit of 8 digits keeps the shifts within 32 bits. With 8 allowed, "123456789" reads
        // 0x12345678 and leaves "9", which the caller then rejects as trailing text.
        std::size_t digits = 0;
        number = 0;
        while (digits < maxDigits && !atEnd() && hexDigit(peek()) >= 0) {
            number = (number << 4) | static_cast<std::uint32_t>(hexDigit(peek()));
            advance();
            ++digits;
        }
        return digits > 0;
    }

    // Blanks, then the end of the line or a comment.
    bool atStatementEnd()
    {
        skipBlanks();
        return atEnd() || peek() == ';';
    }

private:
    std::string_view m_text;
};

class Parser
{
public:
    Parser(const RegFileParser::RootResolver& resolveRoot, std::string_view text, Format format)
        : m_resolveRoot(resolveRoot), m_lines(text), m_format(format)
    {
    }

    void run()
    {
        std::string_view line;
        m_lines.next(line);  // the header, checked by the caller
        while (m_lines.next(line)) {
            line = trimLeft(line);
            if (line.empty() || line.front() == ';')
                continue;
            if (line.front() == '[')
                keyLine(line);
            else if (line.front() == '"' || line.front() == '@')
                valueLine(line);
            else
                throw LineError{"expected a [key] or a \"value\" line"};
        }
    }

    int lineNumber() const { return m_lines.number(); }

private:
    void keyLine(std::string_view line)
    {
        // The closing bracket must come last apart from blanks; the slice below then drops both
        // brackets, so "[]" gives an empty path.
        line = trimRight(line);
        if (!line.ends_with(']'))
            throw LineError{"a key line must end with \"]\""};
        std::string_view path = line.substr(1, line.size() - 2);
        const bool remove = path.starts_with('-');
        if (remove)
            path.remove_prefix(1);
        const std::size_t separator = path.find('\\');
        // The root name runs to the first backslash; the resolver gives its tree and path, such as
        // {"SOFTWARE", "Classes"} for HKEY_CLASSES_ROOT, and rootDepth marks where the file's own
        // names start.
        const std::string_view rootName = path.substr(0, separator);
        std::optional<RegFileParser::RootPlace> place = m_resolveRoot(rootName);
        if (!place)
            throw LineError{"the root key \"" + std::string(rootName) + "\" does not belong in this file"};
        KeyNode* root = place->tree;
        std::vector<std::string> components = std::move(place->path);
        const std::size_t rootDepth = components.size();
        // The resolver's path counts toward appendKeyPath's depth limit, so a root that lies
        // deeper leaves fewer levels for the file.
        if (separator != std::string_view::npos
            && appendKeyPath(path.substr(separator + 1), components) != win32::ERROR_SUCCESS)
            throw LineError{"the key path holds an empty name or is deeper than 512 levels"};
        // Clearing the current key first makes a value line after a deletion fail instead of
        // landing in an earlier key.
        m_current = nullptr;
        m_afterDeletion = remove;
        if (!remove) {
            // Every missing key on the path is created, so a line naming A\B makes both A and B
            // when neither exists.
            m_current = &root->createPath(components);
            return;
        }
        // A deletion needs at least one name past the resolver's path; a missing parent or missing
        // key leaves the tree as it is and is no error.
        if (components.size() == rootDepth)
            throw LineError{"a root key cannot be deleted"};
        const std::string last = std::move(components.back());
        components.pop_back();
        if (KeyNode* parent = root->find(components))
            parent->removeChild(last);
    }

    void valueLine(std::string_view line)
    {
        if (!m_current)
            throw LineError{m_afterDeletion ? "a value follows a key deletion" : "a value comes before the first key"};
        Cursor cursor(line);
        std::string name;
        if (!cursor.consume('@'))
            name = quoted(cursor);
        if (!isStorableName(name))
            throw LineError{"the value name holds a NUL character"};
        cursor.skipBlanks();
        if (!cursor.consume('='))
            throw LineError{"expected \"=\" after the value name"};
        cursor.skipBlanks();

        if (cursor.consume('-')) {
            expectStatementEnd(cursor);
            m_current->values().remove(name);
        } else if (cursor.peek() == '"') {
            // The text is already UTF-8, since parse converted the whole file, so its bytes are
            // stored as they are plus one NUL: "ab" becomes 61 62 00.
            const std::string text = quoted(cursor);
            expectStatementEnd(cursor);
            std::vector<std::uint8_t> data(text.begin(), text.end());
            data.push_back(0);
            m_current->values().set(name, ValueType::String, std::move(data));
        } else if (cursor.consumeWord("dword:")) {
            std::uint32_t number = 0;
            if (!cursor.hexNumber(8, number))
                throw LineError{"dword: needs 1 to 8 hex digits"};
            expectStatementEnd(cursor);
            // Stored little-endian: dword:00000102 becomes the bytes 02 01 00 00.
            m_current->values().set(name, ValueType::Dword,
                {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                 static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)});
        } else if (cursor.consumeWord("hex")) {
            // A plain hex: means Binary; hex(N) keeps N as the type, whatever 32-bit number it is.
            std::uint32_t type = static_cast<std::uint32_t>(ValueType::Binary);
            if (cursor.consume('(') && !(cursor.hexNumber(8, type) && cursor.consume(')')))
                throw LineError{"hex( needs a type number of 1 to 8 hex digits and \")\""};
            if (!cursor.consume(':'))
                throw LineError{"expected \":\" after hex"};
            std::vector<std::uint8_t> data = hexBytes(cursor);
            if (isStringType(type))
                data = stringData(data);
            m_current->values().set(name, static_cast<ValueType>(type), std::move(data));
        } else {
            throw LineError{"unknown value data: expected a quoted string, -, dword:, hex: or hex(N):"};
        }
    }

    // Reads from an opening quote to the next unescaped one. A backslash keeps only the character
    // after it, which must be a backslash or a quote; since lines are split first, a string never
    // spans lines.
    static std::string quoted(Cursor& cursor)
    {
        if (!cursor.consume('"'))
            throw LineError{"expected a quoted name"};
        std::string text;
        while (true) {
            if (cursor.atEnd())
                throw LineError{"a quoted string is not closed"};
            const char c = cursor.peek();
            cursor.advance();
            if (c == '"')
                return text;
            if (c == '\\') {
                const char escaped = cursor.peek();
                if (cursor.atEnd() || (escaped != '\\' && escaped != '"'))
                    throw LineError{"a backslash in a quoted string must be followed by \\ or \""};
                cursor.advance();
                text += escaped;
            } else {
                text += c;
            }
        }
    }

    static void expectStatementEnd(Cursor& cursor)
    {
        if (!cursor.atStatementEnd())
            throw LineError{"unexpected text after the value"};
    }

    // The cursor is taken by value because a continuation replaces it with one over the next line,
    // read through m_lines so errors name that line.
    std::vector<std::uint8_t> hexBytes(Cursor cursor)
    {
        std::vector<std::uint8_t> bytes;
        while (true) {
            if (cursor.atStatementEnd())
                return bytes;
            // A backslash must end the line, comments aside; the list goes on in the next line,
            // whose leading blanks the end test skips. Example: "hex:01,02,\" then "  03" gives 01
            // 02 03.
            if (cursor.consume('\\')) {
                if (!cursor.atStatementEnd())
                    throw LineError{"text after a line continuation"};
                std::string_view next;
                if (!m_lines.next(next))
                    throw LineError{"the file ends inside a continued value"};
                cursor = Cursor(next);
                continue;
            }
            std::uint32_t byte = 0;
            // A byte is one or two hex digits: "1" reads as 01, while "123" reads 12 and then
            // fails for want of a comma.
            if (!cursor.hexNumber(2, byte))
                throw LineError{"expected a hex byte"};
            bytes.push_back(static_cast<std::uint8_t>(byte));
            cursor.skipBlanks();
            if (!cursor.consume(',') && !cursor.atStatementEnd() && cursor.peek() != '\\')
                throw LineError{"expected \",\" between hex bytes"};
        }
    }

    // Version 5.00 string data is UTF-16LE and REGEDIT4 string data windows-1252; the decoder is
    // built on first use and kept for the rest of the file.
    std::vector<std::uint8_t> stringData(const std::vector<std::uint8_t>& bytes)
    {
        std::string text;
        if (m_format == Format::Version5) {
            text = utf16leToUtf8(bytes);
        } else {
            if (!m_windows1252)
                m_windows1252 = std::make_unique<Windows1252Decoder>();
            text = m_windows1252->decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }

    // Refers to the RegFileParser's resolver; a Parser lives only inside parse(), within that
    // object's call.
    const RegFileParser::RootResolver& m_resolveRoot;
    Lines m_lines;
    Format m_format;
    // The key that value lines write into; nullptr before the first key line and after a deletion.
    KeyNode* m_current = nullptr;
    bool m_afterDeletion = false;
    std::unique_ptr<Windows1252Decoder> m_windows1252;
};

std::string_view firstLine(std::string_view text)
{
    return trimRight(text.substr(0, text.find('\n')));
}

}  // namespace

RegFileParser::RegFileParser(RootResolver resolveRoot)
    : m_resolveRoot(std::move(resolveRoot))
{
}

std::optional<RegFileError> RegFileParser::parse(std::span<const std::uint8_t> bytes) const
{
    // A UTF-16LE byte-order mark means the rest is converted to UTF-8, a UTF-8 one is dropped, and
    // text with neither is kept as it is but marked as possibly 8-bit.
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string text;
    bool eightBit = false;
    if (raw.starts_with("\xFF\xFE")) {
        text = utf16leToUtf8(bytes.subspan(2));
    } else if (raw.starts_with("\xEF\xBB\xBF")) {
        text = raw.substr(3);
    } else {
        text = raw;
        eightBit = true;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::nullopt;

    const std::string_view header = firstLine(text);
    Format format;
    if (header == kVersion5Header) {
        format = Format::Version5;
    } else if (header == kRegedit4Header) {
        format = Format::Regedit4;
        // Only a REGEDIT4 file without byte-order mark is decoded whole from windows-1252; a
        // Version 5.00 file without one is read as UTF-8.
        if (eightBit)
            text = Windows1252Decoder().decode(text);
    } else {
        return RegFileError{1, "not a registry file: the first line must be \"" + std::string(kVersion5Header)
                                   + "\" or \"" + std::string(kRegedit4Header) + "\""};
    }

    Parser parser(m_resolveRoot, text, format);
    try {
        parser.run();
    } catch (const LineError& error) {
        return RegFileError{parser.lineNumber(), error.reason};
    }
    return std::nullopt;
}

}  // namespace kavex::registry
