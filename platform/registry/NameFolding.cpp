/*
 * Folds names by decoding UTF-8 and upper-casing each code point, ASCII by a fixed rule and the
 * rest through one locale object made on first use and then shared.
 */
#include "platform/registry/NameFolding.h"

#include "platform/registry/TextEncoding.h"

#include <locale.h>
#include <wctype.h>

namespace kavex::registry {

namespace {

locale_t unicodeCaseLocale()
{
    // Built into glibc since 2.35; without it names fold in ASCII only.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

char32_t upperCase(char32_t codePoint)
{
    // ASCII needs no locale, so a-z still map to A-Z when the locale could not be made.
    if (codePoint < 0x80)
        return (codePoint >= 'a' && codePoint <= 'z') ? codePoint - ('a' - 'A') : codePoint;
    const locale_t locale = unicodeCaseLocale();
    if (locale == locale_t{})
        return codePoint;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(codePoint), locale));
}

}  // namespace

std::string foldName(std::string_view name)
{
    std::string folded;
    folded.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const unsigned char byte = static_cast<unsigned char>(name[pos]);
        if (byte < 0x80) {
            folded += static_cast<char>(upperCase(byte));
            ++pos;
            continue;
        }
        const Utf8Sequence sequence = decodeUtf8At(name, pos);
        // A byte that does not start a valid UTF-8 sequence is copied unchanged and folding goes
        // on at the next byte, so malformed names still compare by their raw bytes.
        if (sequence.length == 0) {
            folded += name[pos];
            ++pos;
            continue;
        }
        appendUtf8(folded, upperCase(sequence.codePoint));
        pos += sequence.length;
    }
    return folded;
}

}  // namespace kavex::registry
