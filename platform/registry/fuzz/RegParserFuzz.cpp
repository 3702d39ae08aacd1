// Feeds any bytes to the .reg parser. Whatever tree it builds, even from a
// file it rejects halfway, must be written in a form that parses without
// error back to the same tree.

#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using kavex::registry::KeyNode;
using kavex::registry::RegFileParser;

std::optional<kavex::registry::RegFileError> parseInto(KeyNode& root, std::span<const std::uint8_t> bytes)
{
    const RegFileParser parser([&](std::string_view name) -> std::optional<RegFileParser::RootPlace> {
        if (name == "HKEY_LOCAL_MACHINE")
            return RegFileParser::RootPlace{&root, {}};
        if (name == "HKEY_CLASSES_ROOT")
            return RegFileParser::RootPlace{&root, {"Software", "Classes"}};
        return std::nullopt;
    });
    return parser.parse(bytes);
}

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KeyNode parsed;
    parseInto(parsed, {data, size});
    const std::string written = kavex::registry::writeRegFile(parsed, "HKEY_LOCAL_MACHINE");

    KeyNode reread;
    if (parseInto(reread, bytesOf(written)))
        std::abort();
    if (kavex::registry::writeRegFile(reread, "HKEY_LOCAL_MACHINE") != written)
        std::abort();
    return 0;
}
