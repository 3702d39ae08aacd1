/*
 * Gives a test its own temporary folder with a registry Store rooted in it, plus helpers to open
 * keys and to print values as short strings for comparison. The constructor copies the fixture
 * file into the folder as HKEY_LOCAL_MACHINE.reg before the store opens, so the store starts from
 * that hive. With no fixture, no file is copied. TCPIP_FIXTURES is a build-defined directory.
 */
#pragma once
// A machine folder for one test, its local machine hive copied from a fixture.

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::discovery {

class TcpipTestMachine
{
public:
    // folder is declared before store, so it exists when the body runs. copy_file throws if the
    // fixture is missing or the target already exists.
    explicit TcpipTestMachine(const char* fixture = nullptr)
    {
        if (fixture)
            std::filesystem::copy_file(std::filesystem::path(TCPIP_FIXTURES) / fixture,
                                       folder.path() / "HKEY_LOCAL_MACHINE.reg");
        store.emplace(folder.path());
    }

    // Opens or creates the key. On failure it records a non-fatal expectation and returns the
    // unopened key.
    registry::Key key(const std::string& path)
    {
        registry::Key opened;
        EXPECT_EQ(store->createKey(registry::RootKey::LocalMachine, path, opened), win32::ERROR_SUCCESS) << path;
        return opened;
    }

    // What a value holds: "<missing>", "sz:text", "dword:N" or
    // "multi:a|b|" (every string, padding cut at the first empty one, with
    // its byte size).
    std::string value(const std::string& path, const std::string& name)
    {
        registry::Key opened;
        // A key that cannot be opened reads as "<no key>", which is distinct from a missing value.
        if (store->openKey(registry::RootKey::LocalMachine, path, registry::Access::Read, opened)
            != win32::ERROR_SUCCESS)
            return "<no key>";
        registry::ValueType type{};
        std::vector<std::uint8_t> data;
        if (opened.queryValue(name, &type, &data) != win32::ERROR_SUCCESS)
            return "<missing>";
        switch (type) {
        case registry::ValueType::String: {
            std::string text;
            opened.queryString(name, text);
            return "sz:" + text;
        }
        case registry::ValueType::Dword: {
            std::uint32_t number = 0;
            opened.queryDword(name, number);
            return "dword:" + std::to_string(number);
        }
        case registry::ValueType::MultiString: {
            std::string text = "multi" + std::to_string(data.size()) + ":";
            std::string current;
            for (const std::uint8_t byte : data) {
                if (byte != 0) {
                    current += static_cast<char>(byte);
                } else if (current.empty()) {
                    break;
                } else {
                    text += current + "|";
                    current.clear();
                }
            }
            return text;
        }
        default:
            // Other value types show only their numeric type.
            return "type" + std::to_string(static_cast<int>(type));
        }
    }

    kavex::testing::TemporaryFolder folder;
    std::optional<registry::Store> store;
};

}  // namespace kavex::discovery
