/*
 * Converts between the store's UTF-8 and the files' UTF-16LE without losing bytes. decodeUtf8At
 * checks one strict UTF-8 sequence, and utf8ToUtf16le encodes each byte that starts no valid
 * sequence as a unit in DC80–DCFF. utf16leToUtf8 turns those units back into the raw bytes and
 * replaces any other unpaired surrogate with U+FFFD. isValidUtf8 lets the writer choose between a
 * quoted string and hex bytes.
 */
#include "platform/registry/TextEncoding.h"

namespace kavex::registry {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUnit(std::vector<std::uint8_t>& out, char16_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

}  // namespace

// Gives the code point and its byte length, or length 0 for an invalid sequence. Invalid means a
// lead byte from 80–C1 or F5–FF, a truncated tail, a non-continuation byte, an overlong form, a
// value past 10FFFF, or a surrogate. For example, E2 82 AC gives 20AC with length 3. pos must be
// below text.size().
Utf8Sequence decodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};

    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {};
    }
    // Checked before the tail is read, so byte(i) never indexes past the end.
    if (text.size() - pos < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // The minimum rejects overlong forms; for example, E0 80 80 decodes to 0, which is below 800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}

bool isValidUtf8(std::string_view text)
{
    // Stops at the first sequence decodeUtf8At rejects. An empty text counts as valid.
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, pos);
        if (sequence.length == 0)
            return false;
        pos += sequence.length;
    }
    return true;
}

// No range check is made here. utf16leToUtf8 passes only non-surrogate units, combined pairs, or
// U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::vector<std::uint8_t> utf8ToUtf16le(std::span<const std::uint8_t> utf8)
{
    const std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, pos);
        if (sequence.length == 0) {
            // A byte that starts no valid sequence becomes DC00 plus the byte, so a lone FF
            // becomes DCFF, and decoding resumes at the next byte.
            appendUnit(out, static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(text[pos])));
            ++pos;
            continue;
        }
        const char32_t codePoint = sequence.codePoint;
        if (codePoint >= 0x10000) {
            // Code points above FFFF split into a surrogate pair; for example, 1F600 gives D83D
            // then DE00.
            appendUnit(out, static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
            appendUnit(out, static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
        } else {
            appendUnit(out, static_cast<char16_t>(codePoint));
        }
        pos += sequence.length;
    }
    return out;
}

std::string utf16leToUtf8(std::span<const std::uint8_t> utf16le)
{
    // An odd trailing byte is ignored, since only whole units are read.
    const std::size_t units = utf16le.size() / 2;
    const auto unitAt = [&](std::size_t i) -> char32_t { return utf16le[2 * i] | (utf16le[2 * i + 1] << 8); };
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        // A valid pair is combined first, so a low surrogate in the escape range that follows a
        // high surrogate is read as part of the pair, not as an escape.
        if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out += static_cast<char>(unit - kEscapeBase);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace kavex::registry
