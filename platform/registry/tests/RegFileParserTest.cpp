/*
 * Tests the .reg parser and writer. Exported fixture files are loaded through a Store, checked
 * value by value, then rewritten and loaded again. Short inline texts check the line and reason of
 * each error and how much leeway hand-edited files get. A tree built in code is checked against
 * the exact text the writer produces.
 */
#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"
#include "platform/registry/Store.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

namespace kavex::registry {
namespace {

using namespace std::string_view_literals;

using testing::bytes;
using testing::dump;
using testing::TemporaryFolder;
using win32::ERROR_SUCCESS;

// One expected value; string data includes the terminating NULs that string types keep.
struct ExpectedValue
{
    const char* name;
    ValueType type;
    std::string_view data;
};

void expectValues(Store& store, RootKey root, const char* path, const std::vector<ExpectedValue>& expected)
{
    Key key;
    ASSERT_EQ(store.openKey(root, path, Access::Read, key), ERROR_SUCCESS) << path;
    std::string name;
    // Enumerates by index, so names, types and data must also come in creation order.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ValueType type = ValueType::None;
        std::vector<std::uint8_t> data;
        ASSERT_EQ(key.enumValue(static_cast<win32::DWORD>(i), name, &type, &data), ERROR_SUCCESS);
        EXPECT_EQ(name, expected[i].name);
        EXPECT_EQ(type, expected[i].type);
        EXPECT_EQ(data, bytes(expected[i].data));
    }
    // The index one past the last must report no more items, which proves the key has no extra
    // values.
    EXPECT_EQ(key.enumValue(static_cast<win32::DWORD>(expected.size()), name), win32::ERROR_NO_MORE_ITEMS);
}

// The hive is the file as Windows exported it; after one change the store
// has rewritten it in its own form, and a fresh store must see the same.
void expectRewriteKeepsEverything(const TemporaryFolder& machine, RootKey root)
{
    // Creating and then deleting a key leaves the content as it was but counts as a change, so the
    // hive is rewritten; the dump before and the dump from a fresh store must match.
    std::string before;
    {
        Store store(machine.path());
        before = dump(store, root);
        Key key;
        ASSERT_EQ(store.createKey(root, "Touched", key), ERROR_SUCCESS);
        ASSERT_EQ(store.deleteKey(root, "Touched"), ERROR_SUCCESS);
    }
    Store reread(machine.path());
    // The rewritten file must load without problems.
    EXPECT_TRUE(reread.problems().empty());
    EXPECT_EQ(dump(reread, root), before);
}

TEST(RegistryFileParser, ReadsAnExportedRegedit4File)
{
    TemporaryFolder machine;
    // The fixture becomes the local machine hive before the Store reads the folder.
    std::filesystem::copy_file(testing::fixture("regedit4-export.reg"), testing::localMachineFile(machine));
    Store store(machine.path());
    ASSERT_TRUE(store.problems().empty()) << store.problems()[0].line << ": " << store.problems()[0].reason;

    // Expected data is UTF-8 with its NUL kept; Servers ends in two NULs, the second closing the
    // list. Qword is cast from 0xB because no named ValueType is used for it, and its eight bytes
    // hold 1 in little-endian order.
    expectValues(store, RootKey::LocalMachine, "Software\\Kavex\\Kavex Wireless Router Utilities", {
        {"AppPath", ValueType::String, "C:\\Program Files\\Kavex\\\0"sv},
        {"Language", ValueType::String, "Fran\xC3\xA7" "ais\0"sv},
        {"Copyright", ValueType::String, "\xC2\xA9 2004 Kavex \xE2\x82\xAC\0"sv},
        {"", ValueType::String, "default text\0"sv},
        {"Count", ValueType::Dword, "\x2A\0\0\0"sv},
        {"Quote", ValueType::String, "say \"hi\"\0"sv},
        {"Path", ValueType::ExpandString, "%SystemRoot%\\\xC3\xA9\xC2\x81\0"sv},
        {"Servers", ValueType::MultiString, "10.0.0.1\0" "10.0.0.2\0\0"sv},
        {"Blob", ValueType::Binary, "\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17"
                                                     "\20\21\22\23\24\25\26\27\30\31\32"sv},
        {"Qword", static_cast<ValueType>(0xB), "\1\0\0\0\0\0\0\0"sv},
    });
    expectValues(store, RootKey::ClassesRoot, ".kvx", {{"", ValueType::String, "Kavex.File\0"sv}});
    Key key;
    // openKey reports ERROR_FILE_NOT_FOUND because this key must not exist after the parse.
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, "Software\\Kavex\\Obsolete", Access::Read, key),
              win32::ERROR_FILE_NOT_FOUND);
    expectRewriteKeepsEverything(machine, RootKey::LocalMachine);
}

TEST(RegistryFileParser, ReadsAnExportedUtf16Version5File)
{
    TemporaryFolder machine;
    // The UTF-16 fixture becomes the current user hive.
    std::filesystem::copy_file(testing::fixture("version5-export-utf16.reg"), testing::currentUserFile(machine));
    Store store(machine.path());
    ASSERT_TRUE(store.problems().empty()) << store.problems()[0].line << ": " << store.problems()[0].reason;

    // TwoLines keeps its CR LF pair as two bytes inside the string.
    expectValues(store, RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", {
        {"ProxyEnable", ValueType::Dword, "\1\0\0\0"sv},
        {"ProxyServer", ValueType::String, "proxy.example:8080\0"sv},
        {"ProxyOverride", ValueType::String, "<local>;192.168.*\0"sv},
        {"Gr\xC3\xBC\xC3\x9F" "e", ValueType::String, "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9t\xC3\xA9\0"sv},
        {"Expand", ValueType::ExpandString, "%USER%\0"sv},
        {"Multi", ValueType::MultiString, "a\0b\0\0"sv},
        {"TwoLines", ValueType::String, "l1\r\nl2\0"sv},
    });
    Key key;
    EXPECT_EQ(store.openKey(RootKey::CurrentUser, "Software\\Gone", Access::Read, key), win32::ERROR_FILE_NOT_FOUND);
    expectRewriteKeepsEverything(machine, RootKey::CurrentUser);
}

TEST(RegistryFileParser, ReportsTheLineAndReasonOfAnError)
{
    struct Case
    {
        const char* name;
        std::string_view text;  // after the header line
        int line;
        const char* reason;     // a part of the reason
    };
    const Case cases[] = {
        {"value before any key", "\"a\"=\"b\"\n", 2, "before the first key"},
        {"key line without bracket", "[HKEY_LOCAL_MACHINE\\a\n", 2, "must end with"},
        {"another hive's key", "\n[HKEY_CURRENT_USER\\a]\n", 3, "HKEY_CURRENT_USER"},
        {"empty key name", "[HKEY_LOCAL_MACHINE\\a\\\\b]\n", 2, "empty name"},
        {"root deletion", "[-HKEY_LOCAL_MACHINE]\n", 2, "root key cannot be deleted"},
        {"value after a deletion", "[-HKEY_LOCAL_MACHINE\\a]\n\"v\"=\"x\"\n", 3, "follows a key deletion"},
        {"unclosed string", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=\"x\n", 3, "not closed"},
        {"unknown escape", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=\"C:\\Windows\"\n", 3, "backslash"},
        {"missing equals sign", "[HKEY_LOCAL_MACHINE\\a]\n\"v\" \"x\"\n", 3, "\"=\""},
        {"dword of nine digits", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=dword:123456789\n", 3, "after the value"},
        {"bad hex byte", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=hex:01,0g\n", 3, "\",\""},
        {"bad hex type", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=hex(z):01\n", 3, "hex("},
        {"continuation at the end", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=hex:01,\\\n", 3, "ends inside"},
        {"error on a continued line", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=hex:01,\\\n  02,xx\n", 4, "hex byte"},
        {"unknown data", "[HKEY_LOCAL_MACHINE\\a]\n\"v\"=word:1\n", 3, "unknown value data"},
        {"stray text", "[HKEY_LOCAL_MACHINE\\a]\nv=1\n", 3, "expected a [key]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyNode root;
        // Only HKEY_LOCAL_MACHINE resolves, so any other root name is an error, which the case for
        // another hive's key relies on.
        const RegFileParser parser([&](std::string_view name) -> std::optional<RegFileParser::RootPlace> {
            if (name != "HKEY_LOCAL_MACHINE")
                return std::nullopt;
            return RegFileParser::RootPlace{&root, {}};
        });
        const std::optional<RegFileError> error
            = parser.parse(bytes("Windows Registry Editor Version 5.00\n" + std::string(c.text)));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
    }
}

TEST(RegistryFileParser, AcceptsWhatEditorsAndUsersWrite)
{
    struct Case
    {
        const char* name;
        std::string_view file;
        std::string_view data;  // of value "v" in key a
    };
    // dword:A is 10 and is stored as 0A 00 00 00, the same byte as a newline.
    // [HKEY_LOCAL_MACHINE\A] and "V" fold onto key a and value v, so the later "2" wins.
    const Case cases[] = {
        {"UTF-8 byte-order mark", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\a]\n\"v\"=\"\xC3\xA9\"\n",
         "\xC3\xA9\0"sv},
        {"blanks, comments and short dwords",
         "REGEDIT4\r\n\r\n  [HKEY_LOCAL_MACHINE\\a]  \r\n; note\r\n  \"v\" = dword:A ; ten\r\n", "\n\0\0\0"sv},
        {"lower-case root and bytes without padding", "REGEDIT4\n[hkey_local_machine\\a]\n\"v\"=HEX:1,2\n",
         "\1\2"sv},
        {"later line wins, deletion of a missing key is no error",
         "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\none]\n[HKEY_LOCAL_MACHINE\\a]\n\"v\"=\"1\"\n[HKEY_LOCAL_MACHINE\\A]\n\"V\"=\"2\"\n",
         "2\0"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyNode root;
        // This resolver accepts any root name, so the lower-case root also reaches root.
        const RegFileParser parser([&](std::string_view) { return RegFileParser::RootPlace{&root, {}}; });
        const std::optional<RegFileError> error = parser.parse(bytes(c.file));
        ASSERT_FALSE(error.has_value()) << error->line << ": " << error->reason;
        const KeyNode* key = root.findChild("a");
        ASSERT_NE(key, nullptr);
        const Value* value = key->values().find("v");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, bytes(c.data));
    }
}

TEST(RegistryFileWriter, WritesWhatTheRegistryEditorWrites)
{
    KeyNode root;
    KeyNode& key = root.createPath({"Software", "Kavex"});
    key.values().set("", ValueType::String, bytes("x\0"sv));
    key.values().set("Path", ValueType::String, bytes("C:\\\"a\"\0"sv));
    key.values().set("Count", ValueType::Dword, {0x2A, 0, 0, 0});
    key.values().set("Expand", ValueType::ExpandString, bytes("%A%\0"sv));
    key.values().set("Blob", ValueType::Binary, std::vector<std::uint8_t>(30, 0xAB));
    root.createPath({"Software", "Empty"});

    // Empty is written before Kavex although it was created after it, while values keep creation
    // order; @ stands for the default value. The expand string appears as hex(2) UTF-16LE bytes.
    // The 30-byte blob breaks after 22 bytes with a backslash, and the rest follows on a line
    // indented by two spaces.
    EXPECT_EQ(writeRegFile(root, "HKEY_LOCAL_MACHINE"),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Empty]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Kavex]\n"
              "@=\"x\"\n"
              "\"Path\"=\"C:\\\\\\\"a\\\"\"\n"
              "\"Count\"=dword:0000002a\n"
              "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\n"
              "\"Blob\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
              "  ab,ab,ab,ab,ab,ab,ab,ab\n"
              "\n");
}

}  // namespace
}  // namespace kavex::registry
