#pragma once
// Writes a hive tree as a "Windows Registry Editor Version 5.00" file in
// UTF-8, in the form RegFileParser reads back to the same tree:
//   - every key gets its [key] line (so empty keys survive), the root's only
//     when it holds values; subkeys in the tree's order, values in theirs;
//   - REG_SZ as a quoted string when it is valid UTF-8 ending in its one NUL,
//     with no other NUL and no line break; otherwise, like REG_EXPAND_SZ and
//     REG_MULTI_SZ always, as hex(N) bytes of UTF-16LE, as Windows writes them;
//   - REG_DWORD of four bytes as dword:, REG_BINARY as hex:, any other type
//     or size as hex(N): with the data as it is;
//   - long byte lists continued on the next line after a backslash.

#include "platform/registry/KeyNode.h"

#include <string>
#include <string_view>

namespace kavex::registry {

// rootName: "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::string writeRegFile(const KeyNode& root, std::string_view rootName);

}  // namespace kavex::registry
