/*
 * Converts windows-1252 bytes to UTF-8 through one iconv descriptor, opened in the constructor and
 * closed in the destructor. decode() lets iconv run until it stops on a byte it rejects, writes
 * that byte's own code point in its place and resumes after it.
 */
#include "platform/registry/Windows1252Decoder.h"

#include "platform/registry/TextEncoding.h"

#include <cerrno>
#include <stdexcept>

namespace kavex::registry {

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

}  // namespace

Windows1252Decoder::Windows1252Decoder()
    : m_descriptor(iconv_open("UTF-8", "WINDOWS-1252"))
{
    if (m_descriptor == kNoDescriptor)
        throw std::runtime_error("the windows-1252 conversion is not available");
}

Windows1252Decoder::~Windows1252Decoder()
{
    iconv_close(m_descriptor);
}

std::string Windows1252Decoder::decode(std::string_view bytes)
{
    // Resets the descriptor's shift state so that one decode call cannot affect the next.
    iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr);
    // No windows-1252 character takes more than three bytes in UTF-8.
    std::string out(bytes.size() * 3, '\0');
    char* input = const_cast<char*>(bytes.data());
    std::size_t inputLeft = bytes.size();
    char* output = out.data();
    std::size_t outputLeft = out.size();
    while (inputLeft > 0) {
        if (iconv(m_descriptor, &input, &inputLeft, &output, &outputLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("windows-1252 conversion failed");
        std::string undefined;
        // The byte's value is taken as the code point, so 0x81 becomes U+0081, which is two bytes
        // of UTF-8.
        appendUtf8(undefined, static_cast<unsigned char>(*input));
        for (const char byte : undefined)
            *output++ = byte;
        outputLeft -= undefined.size();
        ++input;
        --inputLeft;
    }
    // Cuts off the unused tail of the buffer, which was sized for the worst case.
    out.resize(out.size() - outputLeft);
    return out;
}

}  // namespace kavex::registry
