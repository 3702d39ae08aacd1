/*
 * Turns a KeyNode tree into .reg text. writeRegFile builds a Writer whose output already holds the
 * header and whose path starts as the root name, then key walks the tree depth first. For each key
 * it writes the bracketed path and that key's values before recursing into the children. m_path
 * gains one backslash-separated component per level and is cut back after each child, so it always
 * names the key being written. value picks the quoted, dword:, hex: or hex(N): form, and byteList
 * wraps long lists by tracking where the current line starts.
 */
#include "platform/registry/RegFileWriter.h"

#include "platform/registry/TextEncoding.h"

#include <span>

namespace kavex::registry {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00\n\n";
// Byte lists wrap so that no line, its closing backslash included, is longer,
// as the Windows registry editor writes them.
constexpr std::size_t kLineWidth = 80;

// Writes number in lowercase hex, left-padded with zeros to minimumDigits. Digits are collected
// least significant first into an 8-char buffer, which is enough for 32 bits, then emitted in
// reverse. For example, 0x1A with minimumDigits 8 gives 0000001a. The do-while makes 0 still
// produce one digit.
void appendHex(std::string& out, std::uint32_t number, int minimumDigits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char digits[8];
    int count = 0;
    do {
        digits[count++] = kDigits[number & 0xF];
        number >>= 4;
    } while (number != 0);
    for (int i = count; i < minimumDigits; ++i)
        out += '0';
    while (count > 0)
        out += digits[--count];
}

// Only backslash and double quote are escaped. fitsQuotedString keeps NUL, CR and LF out of quoted
// data, and the store's name rules keep them out of value names.
void appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

// True only for a REG_SZ whose last byte is its NUL, with no other NUL, CR or LF before it, and
// whose text before that NUL is valid UTF-8. Empty data fails, so a zero-byte REG_SZ goes out as
// hex(1).
bool fitsQuotedString(const Value& value)
{
    const std::vector<std::uint8_t>& data = value.data;
    if (value.type != ValueType::String || data.empty() || data.back() != 0)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
    // The explicit length 3 puts the embedded NUL into the search set; a plain literal would stop
    // at it.
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos && isValidUtf8(text);
}

class Writer
{
public:
    explicit Writer(std::string_view rootName) : m_path(rootName) {}

    std::string take() { return std::move(m_out); }

    void key(const KeyNode& node, bool isRoot)
    {
        // The root's line is skipped when it holds no values, so an empty root adds nothing after
        // the header. Every other key gets its line even when empty, so empty keys survive a round
        // trip.
        if (!isRoot || node.values().size() > 0) {
            m_out += '[';
            m_out += m_path;
            m_out += "]\n";
            for (const Value& value : node.values())
                this->value(value);
            m_out += '\n';
        }
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            const KeyNode& child = node.childAt(i);
            // Saving the length lets the child's suffix be cut off after the recursive call, which
            // restores m_path for the next sibling.
            const std::size_t length = m_path.size();
            m_path += '\\';
            m_path += child.name();
            key(child, false);
            m_path.resize(length);
        }
    }

private:
    void value(const Value& value)
    {
        // Marks where this value's line begins, so byteList counts the name and the type prefix
        // toward the line width.
        const std::size_t lineStart = m_out.size();
        if (value.name.empty())
            m_out += '@';
        else
            appendQuoted(m_out, value.name);
        m_out += '=';

        if (fitsQuotedString(value)) {
            appendQuoted(m_out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
        } else if (value.type == ValueType::Dword && value.data.size() == 4) {
            m_out += "dword:";
            // The four bytes are little-endian. The top byte is cast to uint32 so that shifting it
            // by 24 stays unsigned; for example, bytes 01 00 00 80 give dword:80000001.
            appendHex(m_out, value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                                 | (static_cast<std::uint32_t>(value.data[3]) << 24), 8);
        } else if (value.type == ValueType::Binary) {
            m_out += "hex:";
            byteList(value.data, lineStart);
        } else {
            m_out += "hex(";
            // The type number is written in hex with no padding; for example, type 11 gives
            // hex(b).
            appendHex(m_out, static_cast<std::uint32_t>(value.type), 1);
            m_out += "):";
            const bool isString = value.type == ValueType::String || value.type == ValueType::ExpandString
                || value.type == ValueType::MultiString;
            // String types are held as UTF-8 in the tree and converted to UTF-16LE for the file.
            // Other types are written byte for byte.
            byteList(isString ? utf8ToUtf16le(value.data) : value.data, lineStart);
        }
        m_out += '\n';
    }

    void byteList(std::span<const std::uint8_t> bytes, std::size_t lineStart)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            appendHex(m_out, bytes[i], 2);
            // No comma follows the last byte, and an empty list writes nothing after the prefix.
            if (i + 1 == bytes.size())
                break;
            m_out += ',';
            // After each comma, the line wraps when one more "xx," plus a backslash would pass
            // kLineWidth. The continuation line starts with two spaces, and lineStart is set to
            // the first of them so that the indent counts toward the width.
            if (m_out.size() - lineStart + 4 > kLineWidth) {  // room for "xx,\"
                m_out += "\\\n  ";
                lineStart = m_out.size() - 2;
            }
        }
    }

    std::string m_out{kHeader};
    std::string m_path;
};

}  // namespace

std::string writeRegFile(const KeyNode& root, std::string_view rootName)
{
    Writer writer(rootName);
    writer.key(root, true);
    return writer.take();
}

}  // namespace kavex::registry
