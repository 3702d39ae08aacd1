/*
 * Helpers for the registry tests: byte vectors from text, fixture and hive-file paths, and a text
 * dump of a whole root so two states compare as plain strings. dumpKey writes one bracketed line
 * with the key's path, then one indented line per value giving its name, numeric type and hex
 * data, then recurses into each subkey it can open for reading. dump starts that walk at a root's
 * top with an empty path.
 */
#pragma once
// Small helpers shared by the registry tests.

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry::testing {

using kavex::testing::TemporaryFolder;

inline std::vector<std::uint8_t> bytes(std::string_view text)
{
    // Copies each char as one byte, so NULs inside a string_view made with the sv literal are
    // kept; a plain const char* argument converts to a string_view that stops at the first NUL.
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline std::filesystem::path fixture(const char* name)
{
    return std::filesystem::path(REGISTRY_FIXTURES) / name;
}

inline std::filesystem::path localMachineFile(const TemporaryFolder& machine)
{
    return machine.path() / "HKEY_LOCAL_MACHINE.reg";
}

inline std::filesystem::path currentUserFile(const TemporaryFolder& machine)
{
    return machine.path() / "HKEY_CURRENT_USER.reg";
}

inline std::string hexOf(const std::vector<std::uint8_t>& data)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : data) {
        // High nibble first, so byte 0xA5 gives "a5" and every byte becomes exactly two lowercase
        // digits.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// Every key and value below key, one line each, for comparing whole states.
inline void dumpKey(const Key& key, const std::string& path, std::string& out)
{
    std::string name;
    ValueType type = ValueType::None;
    std::vector<std::uint8_t> data;
    out += "[" + path + "]\n";
    for (win32::DWORD i = 0; key.enumValue(i, name, &type, &data) == win32::ERROR_SUCCESS; ++i)
        out += "  " + name + " " + std::to_string(static_cast<std::uint32_t>(type)) + " " + hexOf(data) + "\n";
    for (win32::DWORD i = 0; key.enumKey(i, name) == win32::ERROR_SUCCESS; ++i) {
        Key child;
        // A subkey that fails to open is skipped without notice, so it and everything below it are
        // missing from the dump.
        if (key.openKey(name, Access::Read, child) == win32::ERROR_SUCCESS)
            dumpKey(child, path + "\\" + name, out);
    }
}

inline std::string dump(Store& store, RootKey root)
{
    Key key;
    std::string out;
    // If the root's top cannot be opened, the dump is an empty string rather than an error.
    if (store.openKey(root, "", Access::Read, key) == win32::ERROR_SUCCESS)
        dumpKey(key, "", out);
    return out;
}

}  // namespace kavex::registry::testing
