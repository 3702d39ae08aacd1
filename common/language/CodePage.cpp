/*
 * Chooses a language file's code page from its bytes and extension, and converts between those
 * bytes and QString through iconv. Each CodePage opens one converter per direction. A conversion
 * runs iconv through a fixed buffer and, wherever input cannot be converted, writes a replacement
 * and skips ahead, so the whole input is always consumed. When iconv cannot open the code page,
 * decode and encode pass ASCII through and replace every other character.
 */
#include "common/language/CodePage.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace kavex::language {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

struct Extension {
    const char* suffix;
    const char* codePage;
};

// Matched in this order against the suffix, ignoring case; the first match wins.
constexpr std::array kLanguageExtensions{
    Extension{"cht", "CP950"}, Extension{"chs", "GBK"},     Extension{"jpn", "CP932"},
    Extension{"kor", "CP949"}, Extension{"rus", "CP1251"},  Extension{"eng", "CP1252"},
    Extension{"fra", "CP1252"}, Extension{"deu", "CP1252"}, Extension{"ita", "CP1252"},
    Extension{"esp", "CP1252"}, Extension{"ptg", "CP1252"},
};

bool isValidUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoded text is thrown away; only the decoder's error flag matters. Empty input counts
    // as valid.
    [[maybe_unused]] const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Maps a lead byte to its sequence length, so 0xE3 gives 3. Any other byte, continuation bytes
// included, gives 4, and callers clamp that to what is left.
std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

}  // namespace

struct CodePage::Converter {
    Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, and the destructor closes only a handle that
    // opened.
    bool isOpen() const { return handle != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input; an input sequence that cannot be converted is
    // skipped (skipLength bytes of it) and replacement is written instead.
    std::string convert(std::string_view input, std::string_view replacement,
                        std::size_t (*skipLength)(std::string_view rest)) const
    {
        std::string output;
        output.reserve(input.size() * 2);
        // Resets the shift state, so a converter shared by copies starts fresh on each call.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        // iconv takes a non-const input pointer but does not write through it.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        std::array<char, 4096> buffer;
        while (inLeft > 0) {
            char* out = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
            // Saved before append, which may change errno.
            const int error = errno;
            output.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
            // Success means all input was consumed, which ends the loop. E2BIG only means the
            // buffer filled, so after keeping what was written the loop continues with an empty
            // buffer.
            if (result != static_cast<std::size_t>(-1) || error == E2BIG)
                continue;
            // Clamped so the skip never runs past the input: a lead byte that claims 4 bytes with
            // only 2 left skips 2.
            const std::size_t skip = std::min(inLeft, skipLength(std::string_view(in, inLeft)));
            output += replacement;
            in += skip;
            inLeft -= skip;
        }
        return output;
    }

    iconv_t handle;
};

CodePage::CodePage(std::string name)
    : name_(std::move(name)),
      toUtf8_(std::make_shared<Converter>("UTF-8", name_.c_str())),
      fromUtf8_(std::make_shared<Converter>(name_.c_str(), "UTF-8"))
{
}

CodePage CodePage::forFile(const QString& fileName, std::string_view bytes)
{
    const bool utf8 = isValidUtf8(bytes);
    // A byte-order mark, or valid UTF-8 with any non-ASCII byte, means UTF-8 whatever the
    // extension; a pure-ASCII file goes on to the extension check.
    if (bytes.starts_with(kByteOrderMark) || (utf8 && !isAscii(bytes)))
        return CodePage("UTF-8");
    const QString suffix = QFileInfo(fileName).suffix();
    for (const Extension& extension : kLanguageExtensions) {
        if (suffix.compare(QLatin1StringView(extension.suffix), Qt::CaseInsensitive) == 0)
            return CodePage(extension.codePage);
    }
    // Pure ASCII is valid UTF-8, so such a file with an unknown extension reads as UTF-8.
    return CodePage(utf8 ? "UTF-8" : "CP1252");
}

QString CodePage::decode(std::string_view bytes) const
{
    std::string utf8;
    if (toUtf8_->isOpen()) {
        // One replacement per undecodable byte, so two bad bytes give two U+FFFD.
        utf8 = toUtf8_->convert(bytes, kReplacementCharacter, [](std::string_view) -> std::size_t { return 1; });
    } else {
        // Without the code page only ASCII can be told.
        for (const char c : bytes)
            utf8 += static_cast<unsigned char>(c) < 0x80 ? std::string_view(&c, 1) : kReplacementCharacter;
    }
    return QString::fromStdString(utf8);
}

std::string CodePage::encode(const QString& text) const
{
    const std::string utf8 = text.toStdString();
    const auto characterLength = [](std::string_view rest) {
        return utf8SequenceLength(static_cast<unsigned char>(rest.front()));
    };
    if (fromUtf8_->isOpen())
        return fromUtf8_->convert(utf8, "?", characterLength);
    std::string result;
    // The same rule without iconv: each non-ASCII character becomes a single "?".
    for (std::size_t i = 0; i < utf8.size(); i += characterLength(std::string_view(utf8).substr(i)))
        result += static_cast<unsigned char>(utf8[i]) < 0x80 ? utf8[i] : '?';
    return result;
}

}  // namespace kavex::language
