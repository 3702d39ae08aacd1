#pragma once
// Reads the .reg text format that the Windows registry editor exports and
// that our hive files are written in:
//   - "REGEDIT4" (8-bit windows-1252) or "Windows Registry Editor Version
//     5.00" (UTF-16LE with byte-order mark as Windows exports it, or UTF-8 as
//     we write it); a UTF-8 byte-order mark is allowed in front of either;
//   - [key] and [-key] (deletes the key with everything below it);
//   - "name"="text", @=... for the default value, "name"=- (deletes it),
//     dword:1-8 hex digits, hex:bytes, hex(N):bytes, byte lists continued on
//     the next line after a trailing backslash;
//   - \\ and \" in quoted text, blank lines, ';' comment lines and comments
//     after a value.
// hex(1), hex(2) and hex(7) hold string data in the file's own form: UTF-16LE
// in Version 5.00 files, windows-1252 in REGEDIT4 files. It is converted to
// the UTF-8 bytes the store keeps. All other hex(N) data stays as it is.

#include "platform/registry/KeyNode.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

struct RegFileError
{
    int line = 0;  // 1-based
    std::string reason;
};

class RegFileParser
{
public:
    // Where a root key name of the file ("HKEY_CLASSES_ROOT") lies: the tree
    // it belongs to and the path of its key in that tree ({"SOFTWARE",
    // "Classes"}). A key's depth counts that path, as the store counts it, so
    // that every key read can be written and read back.
    struct RootPlace
    {
        KeyNode* tree = nullptr;
        std::vector<std::string> path;
    };
    // Nothing when the file may not hold keys of that root.
    using RootResolver = std::function<std::optional<RootPlace>(std::string_view rootName)>;

    explicit RegFileParser(RootResolver resolveRoot);

    // Applies the file's statements in order. Stops at the first error and
    // returns it; what came before it stays applied. An empty file (or one of
    // blanks only) changes nothing and is no error.
    std::optional<RegFileError> parse(std::span<const std::uint8_t> bytes) const;

private:
    RootResolver m_resolveRoot;
};

}  // namespace kavex::registry
