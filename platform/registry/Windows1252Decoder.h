#pragma once
// Text of 8-bit REGEDIT4 files: windows-1252 bytes to UTF-8.

#include <iconv.h>

#include <string>
#include <string_view>

namespace kavex::registry {

// Holds one conversion descriptor, so a file with many values opens it once.
class Windows1252Decoder
{
public:
    Windows1252Decoder();
    ~Windows1252Decoder();
    Windows1252Decoder(const Windows1252Decoder&) = delete;
    Windows1252Decoder& operator=(const Windows1252Decoder&) = delete;

    // The five bytes that windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
    // 0x90, 0x9D) become the control characters of the same number, as
    // Windows itself converts them.
    std::string decode(std::string_view bytes);

private:
    iconv_t m_descriptor;
};

}  // namespace kavex::registry
