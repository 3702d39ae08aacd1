#pragma once
// Language files saved as UTF-16, what Windows editors call "Unicode", known
// by the byte-order mark they start with. The profile rules work on 8-bit
// lines, so such a file is read as UTF-8 (its mark becomes the UTF-8 mark)
// and written back as UTF-16 in its own byte order.

#include <QStringConverter>

#include <optional>
#include <string>
#include <string_view>

namespace kavex::language {

class Utf16Text {
public:
    // nullopt when bytes do not start with a UTF-16 byte-order mark.
    static std::optional<Utf16Text> detect(std::string_view bytes);

    // What is not UTF-16 (an unpaired surrogate, an odd byte at the end)
    // becomes U+FFFD: such a file does not come back whole from fromUtf8.
    std::string toUtf8(std::string_view bytes) const;
    std::string fromUtf8(std::string_view utf8) const;

private:
    explicit Utf16Text(QStringConverter::Encoding encoding) : encoding_(encoding) {}

    QStringConverter::Encoding encoding_;
};

}  // namespace kavex::language
