/*
 * Exercises Store, Key and StoreBatch against hive files kept in a temporary folder, one .reg file
 * per root. Most tests write through one Store, then build a fresh Store on the same folder to
 * prove the change reached the file and reads back unchanged. Others check the Windows error codes
 * for access, deletion, typing and buffer sizes. Some check how broken, unreadable, planted or
 * linked files are reported through problems() and exposures() and left untouched. The rest check
 * that stores sharing a folder see each other's writes, and that a StoreBatch holds its changes
 * back until commit.
 */
#include "platform/registry/Store.h"
#include "platform/registry/StoreBatch.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace kavex::registry {
namespace {

using namespace std::string_view_literals;

using testing::bytes;
using testing::localMachineFile;
using testing::TemporaryFolder;
using win32::ERROR_SUCCESS;

// Nested key path shared by several tests; each backslash separates two levels.
constexpr char kSuiteKey[] = "Software\\Kavex\\Kavex Wireless Router Utilities";

// Lets a case give a type by its number; the cases below use it for 0xB and for 0x12345678, and
// both must come back unchanged.
ValueType typeNumber(std::uint32_t number)
{
    return static_cast<ValueType>(number);
}

TEST(RegistryStore, EveryValueTypeSurvivesTheFileUnchanged)
{
    struct Case
    {
        const char* name;  // also the value's name
        ValueType type;
        std::vector<std::uint8_t> data;
    };
    std::vector<std::uint8_t> padded = bytes("0.0.0.0\0"sv);
    // Eight bytes of text and NUL, then zero bytes up to 260, so the data carries NULs past the
    // list's end that the file must keep rather than trim.
    padded.resize(260);
    std::vector<std::uint8_t> longBinary(300);
    // i * 7 truncated to a byte gives a varied pattern, e.g. i = 37 gives 259, stored as 3, so any
    // lost, reordered or cut byte shows in the comparison.
    for (std::size_t i = 0; i < longBinary.size(); ++i)
        longBinary[i] = static_cast<std::uint8_t>(i * 7);
    // Each case sits at an edge of the text format: no NUL, several NULs, bytes that are not
    // UTF-8, names with quotes, brackets, ";" and "=", the empty default name, a name of "@", a
    // dword of three bytes, and type numbers outside the named ones.
    const Case cases[] = {
        {"plain string", ValueType::String, bytes("hello\0"sv)},
        {"", ValueType::String, bytes("default value\0"sv)},
        {"empty string", ValueType::String, bytes("\0"sv)},
        {"no data at all", ValueType::String, {}},
        {"line breaks", ValueType::String, bytes("one\r\ntwo\nthree\0"sv)},
        {"embedded NUL", ValueType::String, bytes("a\0b\0"sv)},
        {"no terminating NUL", ValueType::String, bytes("abc")},
        {"not UTF-8", ValueType::String, bytes("\xE9t\xE9\0"sv)},
        {"non-ASCII", ValueType::String, bytes("Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80\0"sv)},
        {"quotes \"and\" back\\slashes;=[]", ValueType::String, bytes("C:\\\"x\" ; [y]\0"sv)},
        {"@", ValueType::ExpandString, bytes("%SystemRoot%\\system32\0"sv)},
        {"multi", ValueType::MultiString, bytes("10.0.0.1\0" "10.0.0.2\0\0"sv)},
        {"multi padded to 260 bytes", ValueType::MultiString, padded},
        {"dword", ValueType::Dword, {0x78, 0x56, 0x34, 0x12}},
        {"dword of three bytes", ValueType::Dword, {1, 2, 3}},
        {"empty binary", ValueType::Binary, {}},
        {"long binary", ValueType::Binary, longBinary},
        {"none", ValueType::None, {9, 8}},
        {"qword", typeNumber(0xB), {1, 0, 0, 0, 0, 0, 0, 0x80}},
        {"unknown type", typeNumber(0x12345678), {0xFF}},
    };

    TemporaryFolder machine;
    {
        // The first Store lives only in this scope; everything it wrote must be in the file for
        // the fresh Store below to read it.
        Store store(machine.path());
        Key key;
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, kSuiteKey, key), ERROR_SUCCESS);
        for (const Case& c : cases)
            ASSERT_EQ(key.setValue(c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
    }
    // A fresh Store has only the file to go on, so equal types and bytes prove the text format
    // lost nothing.
    Store reread(machine.path());
    // No problems means the written file also parses cleanly.
    EXPECT_TRUE(reread.problems().empty());
    Key key;
    ASSERT_EQ(reread.openKey(RootKey::LocalMachine, kSuiteKey, Access::Read, key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueType type = ValueType::None;
        std::vector<std::uint8_t> data;
        ASSERT_EQ(key.queryValue(c.name, &type, &data), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(data, c.data);
    }
}

TEST(RegistryStore, KeyNamesWithAnyCharacterSurviveTheFile)
{
    // Each name holds a character with meaning in .reg syntax, or non-ASCII bytes; every one must
    // be written so that the reread finds the same key.
    const char* const names[] = {"a]b", "[x]", "-lead", " spaced ", "semi;colon", "\"quoted\"", "\xC3\xA9t\xC3\xA9",
                                 "=", "@"};
    TemporaryFolder machine;
    {
        Store store(machine.path());
        for (const char* name : names) {
            Key key;
            ASSERT_EQ(store.createKey(RootKey::CurrentUser, std::string("Odd\\") + name, key), ERROR_SUCCESS) << name;
        }
    }
    Store reread(machine.path());
    EXPECT_TRUE(reread.problems().empty());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Key key;
        // Opening by the exact name must succeed, so no character was dropped, changed or taken as
        // a separator.
        EXPECT_EQ(reread.openKey(RootKey::CurrentUser, std::string("Odd\\") + name, Access::Read, key), ERROR_SUCCESS);
    }
}

TEST(RegistryStore, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling)
{
    struct Case
    {
        const char* created;
        const char* used;
    };
    const Case cases[] = {
        {"AppPath", "APPPATH"},
        {"Gr\xC3\xBC\xC3\x9F" "e", "GR\xC3\x9C\xC3\x9F" "E"},             // Grüße, GRÜßE
        {"\xCF\x83\xCE\xB5\xCF\x82", "\xCE\xA3\xCE\x95\xCE\xA3"},         // σες, ΣΕΣ
        {"\xD0\xBF\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98"},         // при, ПРИ
    };
    TemporaryFolder machine;
    Store store(machine.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        Key created;
        // Created with one spelling, then reached with another case for both the parent and the
        // leaf.
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, std::string("Names\\") + c.created, created), ERROR_SUCCESS);
        ASSERT_EQ(created.setString(c.created, "first"), ERROR_SUCCESS);

        Key used;
        bool wasCreated = true;
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, std::string("NAMES\\") + c.used, used, &wasCreated),
                  ERROR_SUCCESS);
        // wasCreated stays false, so the second call found the existing key instead of making a
        // twin.
        EXPECT_FALSE(wasCreated);
        // Setting the value under the other spelling overwrites the first one; enumValue(1)
        // returning ERROR_NO_MORE_ITEMS below confirms there is only one.
        ASSERT_EQ(used.setString(c.used, "second"), ERROR_SUCCESS);

        std::string text;
        ASSERT_EQ(created.queryString(c.created, text), ERROR_SUCCESS);
        EXPECT_EQ(text, "second");
        std::string name;
        ASSERT_EQ(used.enumValue(0, name), ERROR_SUCCESS);
        // Enumeration gives the spelling from when the value was made, not the one used last.
        EXPECT_EQ(name, c.created);
        EXPECT_EQ(used.enumValue(1, name), win32::ERROR_NO_MORE_ITEMS);
    }
    Store reread(machine.path());
    Key names;
    // Opened as lowercase "names", so case folding also applies to keys loaded from the file; the
    // subkeys must come back in the order of cases, each spelled as created.
    ASSERT_EQ(reread.openKey(RootKey::LocalMachine, "names", Access::Read, names), ERROR_SUCCESS);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string name;
        ASSERT_EQ(names.enumKey(static_cast<win32::DWORD>(i), name), ERROR_SUCCESS);
        EXPECT_EQ(name, cases[i].created);
    }
}

TEST(RegistryStore, EnumeratesSubkeysSortedAndValuesInCreationOrder)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, "Class", key), ERROR_SUCCESS);
    // Names given out of order; each one becomes both a subkey and a dword value of the same name.
    for (const char* name : {"0002", "b", "0000", "A", "0001"}) {
        Key child;
        ASSERT_EQ(key.createKey(name, child), ERROR_SUCCESS);
        ASSERT_EQ(key.setDword(name, 1), ERROR_SUCCESS);
    }
    // Removing the value "b" shows that the remaining values close up and keep the order in which
    // they were set.
    ASSERT_EQ(key.deleteValue("b"), ERROR_SUCCESS);

    std::vector<std::string> subkeys;
    std::vector<std::string> values;
    std::string name;
    for (win32::DWORD i = 0; key.enumKey(i, name) == ERROR_SUCCESS; ++i)
        subkeys.push_back(name);
    for (win32::DWORD i = 0; key.enumValue(i, name) == ERROR_SUCCESS; ++i)
        values.push_back(name);
    // Subkeys come back sorted, digits before letters, while values keep creation order.
    EXPECT_EQ(subkeys, (std::vector<std::string>{"0000", "0001", "0002", "A", "b"}));
    EXPECT_EQ(values, (std::vector<std::string>{"0002", "0000", "A", "0001"}));
    // Index 5 equals the number of subkeys, the first index past the end.
    EXPECT_EQ(key.enumKey(5, name), win32::ERROR_NO_MORE_ITEMS);
}

TEST(RegistryStore, TypedReadsRefuseOtherTypesAndLongData)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, kSuiteKey, key), ERROR_SUCCESS);
    // 259 characters plus the terminating NUL make 260 bytes, exactly the limit passed to
    // queryString below; the 260-character value makes 261 and must fail with ERROR_MORE_DATA.
    ASSERT_EQ(key.setString("Text", std::string(259, 'x')), ERROR_SUCCESS);
    ASSERT_EQ(key.setString("LongText", std::string(260, 'x')), ERROR_SUCCESS);
    ASSERT_EQ(key.setDword("Number", 7), ERROR_SUCCESS);
    std::vector<std::uint8_t> padded = bytes("1.2.3.4\0"sv);
    padded.resize(260);
    ASSERT_EQ(key.setValue("Padded", ValueType::MultiString, padded), ERROR_SUCCESS);

    std::string text;
    std::uint32_t number = 0;
    std::vector<std::string> strings;
    ValueType type = ValueType::None;
    EXPECT_EQ(key.queryString("Text", 260, text, &type), ERROR_SUCCESS);
    EXPECT_EQ(text.size(), 259u);
    EXPECT_EQ(key.queryString("LongText", 260, text), win32::ERROR_MORE_DATA);
    // A type mismatch fails with ERROR_INVALID_DATA yet still reports the stored type through the
    // out parameter, here Dword.
    EXPECT_EQ(key.queryString("Number", text, &type), win32::ERROR_INVALID_DATA);
    EXPECT_EQ(type, ValueType::Dword);
    EXPECT_EQ(key.queryDword("Text", number, &type), win32::ERROR_INVALID_DATA);
    EXPECT_EQ(type, ValueType::String);
    EXPECT_EQ(key.queryMultiString("Number", strings), win32::ERROR_INVALID_DATA);
    EXPECT_EQ(key.queryDword("Missing", number), win32::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.queryMultiString("Padded", 260, strings), ERROR_SUCCESS);
    EXPECT_EQ(strings, std::vector<std::string>{"1.2.3.4"});
    EXPECT_EQ(key.queryMultiString("Padded", 259, strings), win32::ERROR_MORE_DATA);

    // Windows' buffer rules for the raw read.
    std::uint8_t buffer[8];
    win32::DWORD size = sizeof buffer;
    // The 4 bytes of the dword fit in the 8-byte buffer, and size is lowered to the real length.
    EXPECT_EQ(key.queryValue("Number", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buffer[0], 7);
    size = sizeof buffer;
    // Text needs 260 bytes, more than the buffer holds, so the call fails and sets size to the
    // length needed.
    EXPECT_EQ(key.queryValue("Text", &type, buffer, &size), win32::ERROR_MORE_DATA);
    EXPECT_EQ(size, 260u);
    size = 0;
    // A null buffer only asks for the length, and succeeds even when size starts at 0.
    EXPECT_EQ(key.queryValue("Text", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 260u);
}

TEST(RegistryStore, MultiStringsKeepTheirLayout)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> strings;
        win32::LONG result;
        std::string_view stored;
    };
    const Case cases[] = {
        {"two strings", {"1.2.3.4", "5.6.7.8"}, ERROR_SUCCESS, "1.2.3.4\0" "5.6.7.8\0\0"sv},
        {"no string", {}, ERROR_SUCCESS, "\0\0"sv},
        {"an empty string would end the list", {"a", "", "b"}, win32::ERROR_INVALID_PARAMETER, {}},
        {"a NUL would split a string", {std::string("a\0b", 3)}, win32::ERROR_INVALID_PARAMETER, {}},
    };
    TemporaryFolder machine;
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, "Multi", key), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(key.setMultiString(c.name, c.strings), c.result);
        if (c.result != ERROR_SUCCESS)
            continue;
        std::vector<std::uint8_t> data;
        ASSERT_EQ(key.queryValue(c.name, nullptr, &data), ERROR_SUCCESS);
        EXPECT_EQ(data, bytes(c.stored));
        // Starts with a stale entry, so the check proves that queryMultiString replaces the
        // vector's contents rather than appending.
        std::vector<std::string> strings{"stale"};
        ASSERT_EQ(key.queryMultiString(c.name, strings), ERROR_SUCCESS);
        EXPECT_EQ(strings, c.strings);
    }
}

TEST(RegistryStore, RefusesNamesAndPathsTheFileCannotHold)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, "Software", key), ERROR_SUCCESS);
    std::string deep = "k";
    // One "k" plus kMaxKeyDepth more makes kMaxKeyDepth + 1 components, one level past the limit.
    for (std::size_t i = 0; i < kMaxKeyDepth; ++i)
        deep += "\\k";
    // A leading separator, an empty component between two separators, and a line break inside a
    // name.
    const char* const badPaths[] = {"\\Software", "a\\\\b", "a\nb"};
    for (const char* path : badPaths) {
        SCOPED_TRACE(path);
        Key created;
        EXPECT_EQ(store.createKey(RootKey::LocalMachine, path, created), win32::ERROR_INVALID_PARAMETER);
        // A refused create leaves the Key closed.
        EXPECT_FALSE(created.isOpen());
    }
    Key created;
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, deep, created), win32::ERROR_INVALID_PARAMETER);
    // Value names holding a NUL or a carriage return are refused as well.
    EXPECT_EQ(key.setString(std::string("a\0b", 3), "x"), win32::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(key.setString("a\r", "x"), win32::ERROR_INVALID_PARAMETER);
    // A single trailing separator is accepted, unlike a leading or doubled one.
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, "Software\\Trailing\\", created), ERROR_SUCCESS);
}

// A key read below HKEY_CLASSES_ROOT is written below SOFTWARE\Classes, two
// levels deeper: the depth limit counts those levels when reading too, so
// that the hive written after a change always reads back.
TEST(RegistryStore, ClassesRootKeysCountTheirDepthBelowLocalMachine)
{
    TemporaryFolder machine;
    std::filesystem::copy_file(testing::fixture("deep-classes-root.reg"), localMachineFile(machine));
    const std::string original = TemporaryFolder::read(localMachineFile(machine));
    std::string deepest = "k";
    // 510 components below ClassesRoot; with SOFTWARE\Classes added that makes 512 below
    // LocalMachine, the depth named in the problem's reason, and this key still opens.
    for (int level = 1; level < 510; ++level)
        deepest += "\\k";
    {
        Store store(machine.path());
        const std::vector<HiveProblem> problems = store.problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].line, 8);
        EXPECT_NE(problems[0].reason.find("512"), std::string::npos) << problems[0].reason;
        Key key;
        EXPECT_EQ(store.openKey(RootKey::ClassesRoot, deepest, Access::Read, key), ERROR_SUCCESS);
    }
    // Reporting the too-deep key leaves the file byte for byte as it was.
    EXPECT_EQ(TemporaryFolder::read(localMachineFile(machine)), original);

    // Without the key that is too deep, the deepest one survives a rewrite.
    machine.write("HKEY_LOCAL_MACHINE.reg", original.substr(0, original.find("\r\n\r\n[", 100)));
    {
        Store store(machine.path());
        ASSERT_TRUE(store.problems().empty()) << store.problems()[0].reason;
        Key key;
        // An unrelated change makes the store write the hive, so the deepest key has to pass
        // through a write and a reread.
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, "Software\\Kavex", key), ERROR_SUCCESS);
    }
    Store reread(machine.path());
    ASSERT_TRUE(reread.problems().empty()) << reread.problems()[0].reason;
    Key key;
    ASSERT_EQ(reread.openKey(RootKey::ClassesRoot, deepest, Access::Read, key), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(key.queryString("Deepest", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "kept");
}

TEST(RegistryStore, ClassesRootIsLocalMachineSoftwareClasses)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key classes;
    // The empty path opens the top of ClassesRoot itself, which may be opened for writing and hold
    // a default value.
    ASSERT_EQ(store.openKey(RootKey::ClassesRoot, "", Access::Write, classes), ERROR_SUCCESS);
    ASSERT_EQ(classes.setString("", "root default"), ERROR_SUCCESS);
    Key type;
    ASSERT_EQ(store.createKey(RootKey::ClassesRoot, ".kvx", type), ERROR_SUCCESS);
    ASSERT_EQ(type.setString("", "Kavex.File"), ERROR_SUCCESS);

    Key viaLocalMachine;
    // The same key is reached as SOFTWARE\Classes under LocalMachine, so both roots share one
    // tree.
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, "SOFTWARE\\Classes\\.kvx", Access::Read, viaLocalMachine),
              ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(viaLocalMachine.queryString("", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Kavex.File");
    // The top of ClassesRoot cannot be deleted.
    EXPECT_EQ(store.deleteKey(RootKey::ClassesRoot, ""), win32::ERROR_ACCESS_DENIED);
}

TEST(RegistryStore, DeletesKeysAsWindowsDoes)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key leaf;
    ASSERT_EQ(store.createKey(RootKey::CurrentUser, "A\\B\\C", leaf), ERROR_SUCCESS);

    // deleteKey refuses a key that still has subkeys; A\B still holds C.
    EXPECT_EQ(store.deleteKey(RootKey::CurrentUser, "A\\B"), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.deleteKey(RootKey::CurrentUser, "A\\Missing"), win32::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.deleteKey(RootKey::CurrentUser, ""), win32::ERROR_ACCESS_DENIED);
    // Another case still finds A\B\C.
    EXPECT_EQ(store.deleteKey(RootKey::CurrentUser, "a\\b\\c"), ERROR_SUCCESS);
    // The handle opened earlier stays usable as an object, but writes through it now report
    // ERROR_KEY_DELETED.
    EXPECT_EQ(leaf.setString("v", "x"), win32::ERROR_KEY_DELETED);
    // deleteTree removes A together with its remaining child B in one call.
    EXPECT_EQ(store.deleteTree(RootKey::CurrentUser, "A"), ERROR_SUCCESS);

    Store reread(machine.path());
    Key key;
    EXPECT_EQ(reread.openKey(RootKey::CurrentUser, "A", Access::Read, key), win32::ERROR_FILE_NOT_FOUND);
    // A failed open leaves the Key closed.
    EXPECT_FALSE(key.isOpen());
}

TEST(RegistryStore, ClosedKeysAndReadKeysRefuseWork)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key closed;
    std::string text;
    // A default-constructed Key holds nothing and refuses reads as well as writes with
    // ERROR_INVALID_HANDLE.
    EXPECT_EQ(closed.queryString("v", text), win32::ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.setString("v", "x"), win32::ERROR_INVALID_HANDLE);

    Key writable;
    ASSERT_EQ(store.createKey(RootKey::LocalMachine, "K", writable), ERROR_SUCCESS);
    // Moving hands over the open key: the source reports closed and the target still writes.
    Key moved = std::move(writable);
    EXPECT_FALSE(writable.isOpen());
    EXPECT_EQ(moved.setString("v", "x"), ERROR_SUCCESS);

    Key readOnly;
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, "K", Access::Read, readOnly), ERROR_SUCCESS);
    Key child;
    // A key opened with Access::Read refuses every change with ERROR_ACCESS_DENIED, yet still
    // reads.
    EXPECT_EQ(readOnly.setString("v", "y"), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(readOnly.deleteValue("v"), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(readOnly.createKey("Child", child), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(readOnly.queryString("v", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "x");
}

TEST(RegistryStore, ReadsNothingAndCreatesNothingUntilTheFirstChange)
{
    TemporaryFolder machine;
    // Two levels of folders that do not exist yet.
    const std::filesystem::path folder = machine.path() / "not" / "yet";
    Store store(folder);
    Key key;
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, "Software\\Kavex", Access::Read, key), win32::ERROR_FILE_NOT_FOUND);
    // As on Windows, a fresh machine has these keys; an administrator may open them for writing.
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, "SYSTEM", Access::Write, key), ERROR_SUCCESS);
    EXPECT_EQ(store.openKey(RootKey::ClassesRoot, "", Access::Read, key), ERROR_SUCCESS);
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, "Software", Access::Write, key), ERROR_SUCCESS);
    // Opening for Write creates nothing on disk; the folder and file appear only with the first
    // real change.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(store.problems().empty());

    ASSERT_EQ(key.setDword("First", 1), ERROR_SUCCESS);
    // setDword makes the missing folders and the changed hive's file, but no file for the
    // untouched CurrentUser hive.
    EXPECT_TRUE(std::filesystem::exists(folder / "HKEY_LOCAL_MACHINE.reg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "HKEY_CURRENT_USER.reg"));
}

// A hive a user may not change: every way of making one read-only.
TEST(RegistryStore, ReadOnlyHiveRefusesWriteAccessAndStillReads)
{
    struct Case
    {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
    };
    const Case cases[] = {
        {"file without write bits", true, false},
        {"folder without write bits", false, true},
    };
    // Each case gets its own fresh folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder machine;
        {
            Store store(machine.path());
            Key key;
            ASSERT_EQ(store.createKey(RootKey::LocalMachine, "SYSTEM", key), ERROR_SUCCESS);
            ASSERT_EQ(key.setString("Value", "kept"), ERROR_SUCCESS);
        }
        Store store(machine.path());
        Key openedBefore;
        // Opened for writing while the hive is still writable, to show that a later write through
        // this handle is refused once the permissions change.
        ASSERT_EQ(store.openKey(RootKey::LocalMachine, "SYSTEM", Access::Write, openedBefore), ERROR_SUCCESS);
        const std::string before = TemporaryFolder::read(localMachineFile(machine));
        if (c.fileReadOnly)
            std::filesystem::permissions(localMachineFile(machine), std::filesystem::perms::owner_read);
        if (c.folderReadOnly)
            std::filesystem::permissions(machine.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

        Key key;
        EXPECT_EQ(store.openKey(RootKey::LocalMachine, "SYSTEM", Access::Write, key), win32::ERROR_ACCESS_DENIED);
        EXPECT_EQ(store.createKey(RootKey::LocalMachine, "SYSTEM", key), win32::ERROR_ACCESS_DENIED);
        EXPECT_EQ(store.createKey(RootKey::LocalMachine, "New", key), win32::ERROR_ACCESS_DENIED);
        EXPECT_EQ(store.deleteKey(RootKey::LocalMachine, "SYSTEM"), win32::ERROR_ACCESS_DENIED);
        // Refused too, so write access is checked again at each write and not only when a key is
        // opened.
        EXPECT_EQ(openedBefore.setString("Value", "changed"), win32::ERROR_ACCESS_DENIED);

        ASSERT_EQ(store.openKey(RootKey::LocalMachine, "SYSTEM", Access::Read, key), ERROR_SUCCESS);
        std::string text;
        EXPECT_EQ(key.queryString("Value", text), ERROR_SUCCESS);
        EXPECT_EQ(text, "kept");
        // The file is unchanged, and being read-only is not reported as a problem.
        EXPECT_EQ(TemporaryFolder::read(localMachineFile(machine)), before);
        EXPECT_TRUE(store.problems().empty());

        // The other hive of a read-only folder is read-only too.
        EXPECT_EQ(store.createKey(RootKey::CurrentUser, "X", key),
                  c.folderReadOnly ? win32::ERROR_ACCESS_DENIED : ERROR_SUCCESS);
        // Only the folder is restored; deleting a file depends on its folder's write bit, not the
        // file's own.
        std::filesystem::permissions(machine.path(), std::filesystem::perms::owner_all);
    }
}

TEST(RegistryStore, BrokenHiveIsReportedAndNeverWrittenOver)
{
    TemporaryFolder machine;
    std::filesystem::copy_file(testing::fixture("broken-hive.reg"), localMachineFile(machine));
    const std::string original = TemporaryFolder::read(localMachineFile(machine));
    Store store(machine.path());

    const std::vector<HiveProblem> problems = store.problems();
    ASSERT_EQ(problems.size(), 1u);
    // The problem names the hive file, the line of the bad dword, and a reason that mentions
    // dword.
    EXPECT_EQ(problems[0].file, localMachineFile(machine));
    EXPECT_EQ(problems[0].line, 7);
    EXPECT_NE(problems[0].reason.find("dword"), std::string::npos) << problems[0].reason;

    Key key;
    // A hive with a problem refuses every change, so the broken text is never written over.
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, "Software\\Kavex", key), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.openKey(RootKey::LocalMachine, "Software\\Kavex", Access::Write, key), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.deleteTree(RootKey::LocalMachine, "Software"), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(TemporaryFolder::read(localMachineFile(machine)), original);

    // What came before the broken line still reads; the other hive works.
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, "Software\\Kavex", Access::Read, key), ERROR_SUCCESS);
    std::string text;
    EXPECT_EQ(key.queryString("Language", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "English");
    EXPECT_EQ(store.createKey(RootKey::CurrentUser, "Software", key), ERROR_SUCCESS);

    // Once the user repairs the file, the hive works again.
    machine.write("HKEY_LOCAL_MACHINE.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n");
    // problems() follows the file's current content, so the same Store sees the repair without
    // being rebuilt.
    EXPECT_TRUE(store.problems().empty());
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, "Software\\Kavex", key), ERROR_SUCCESS);
}

TEST(RegistryStore, UnreadableHiveIsReportedAndLeftAlone)
{
    TemporaryFolder machine;
    // A folder where the hive file should be makes the hive unreadable.
    std::filesystem::create_directory(localMachineFile(machine));
    Store store(machine.path());
    const std::vector<HiveProblem> problems = store.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    Key key;
    EXPECT_EQ(store.createKey(RootKey::LocalMachine, "Software", key), win32::ERROR_ACCESS_DENIED);
    // The folder is left in place.
    EXPECT_TRUE(std::filesystem::is_directory(localMachineFile(machine)));
}

// Files planted where the store reads or locks, in a folder others may
// write: the store neither hangs on them nor writes through them.
TEST(RegistryStore, PlantedFilesAreRefusedWithoutHanging)
{
    enum class Planted { Fifo, LinkToElsewhere };
    const struct {
        const char* name;
        const char* file;
        Planted planted;
        const char* problem;  // reported for the hive, or nothing
    } cases[] = {
        {"hive that is a FIFO", "HKEY_LOCAL_MACHINE.reg", Planted::Fifo, "not a regular file"},
        {"lock file that is a FIFO", "HKEY_LOCAL_MACHINE.reg.lock", Planted::Fifo, nullptr},
        {"lock file that is a symbolic link", "HKEY_LOCAL_MACHINE.reg.lock", Planted::LinkToElsewhere, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder machine;
        const std::filesystem::path planted = machine.path() / c.file;
        // A path inside a folder that does not exist; a store following the link and creating the
        // target would make it appear.
        const std::filesystem::path elsewhere = machine.path() / "elsewhere" / "created";
        if (c.planted == Planted::Fifo)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(elsewhere, planted);

        struct Outcome {
            win32::LONG created;
            std::vector<HiveProblem> problems;
            std::vector<Exposure> exposures;
        };
        // Runs the store on another thread, so that a blocking open of the FIFO cannot hang the
        // test itself.
        auto attempt = std::async(std::launch::async, [&] {
            Store store(machine.path());
            Key key;
            const win32::LONG created = store.createKey(RootKey::LocalMachine, "Software\\Kavex", key);
            return Outcome{created, store.problems(), store.exposures()};
        });
        // Opening a FIFO for reading blocks until a writer opens it, so a store that does this
        // never finishes.
        if (attempt.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the stuck open return, so that the test program can end.
            ::close(::open(planted.c_str(), O_WRONLY | O_NONBLOCK));
            FAIL() << "the store waits on the FIFO";
        }
        const Outcome outcome = attempt.get();

        // Every planted file makes the change fail with ERROR_ACCESS_DENIED.
        EXPECT_EQ(outcome.created, win32::ERROR_ACCESS_DENIED);
        // A planted hive is a problem with the hive itself; a planted lock file is no problem but
        // an exposure naming the lock path.
        if (c.problem) {
            ASSERT_EQ(outcome.problems.size(), 1u);
            EXPECT_EQ(outcome.problems[0].file, planted);
            EXPECT_EQ(outcome.problems[0].line, 0);
            EXPECT_NE(outcome.problems[0].reason.find(c.problem), std::string::npos) << outcome.problems[0].reason;
        } else {
            EXPECT_TRUE(outcome.problems.empty());
            ASSERT_EQ(outcome.exposures.size(), 1u);
            EXPECT_EQ(outcome.exposures[0].path, planted);
        }
        // The planted file stays what it was, and nothing was created through the link.
        EXPECT_EQ(std::filesystem::is_fifo(planted), c.planted == Planted::Fifo);
        EXPECT_EQ(std::filesystem::is_symlink(planted), c.planted == Planted::LinkToElsewhere);
        EXPECT_FALSE(std::filesystem::exists(elsewhere));
    }
}

// A user may keep a hive elsewhere and link to it: changes go to the target,
// and the link stays. A link that leads nowhere is reported and kept.
TEST(RegistryStore, HiveThatIsASymbolicLinkIsWrittenThrough)
{
    TemporaryFolder machine;
    const std::filesystem::path target =
        machine.write("backup/current.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Kept]\n");
    std::filesystem::create_directory(machine.path() / "hive");
    // A relative link target is resolved from the link's own folder, hive/, so it leads to
    // backup/current.reg.
    std::filesystem::create_symlink("../backup/current.reg", machine.path() / "hive" / "HKEY_CURRENT_USER.reg");
    {
        Store store(machine.path() / "hive");
        Key key;
        ASSERT_EQ(store.createKey(RootKey::CurrentUser, "Added", key), ERROR_SUCCESS);
    }
    // Still a link after the write, so the store wrote into the target instead of putting a file
    // in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(machine.path() / "hive" / "HKEY_CURRENT_USER.reg"));
    const std::string written = TemporaryFolder::read(target);
    EXPECT_NE(written.find("[HKEY_CURRENT_USER\\Added]"), std::string::npos) << written;
    EXPECT_NE(written.find("[HKEY_CURRENT_USER\\Kept]"), std::string::npos) << written;
    // No file with ".new" appended is left beside the target.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));

    // Removing the target leaves a link that leads nowhere.
    std::filesystem::remove(target);
    Store store(machine.path() / "hive");
    const std::vector<HiveProblem> problems = store.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].reason.find("symbolic link"), std::string::npos) << problems[0].reason;
    Key key;
    // Such a hive is refused rather than recreated as a plain file, and the link is kept.
    EXPECT_EQ(store.createKey(RootKey::CurrentUser, "Added", key), win32::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::is_symlink(machine.path() / "hive" / "HKEY_CURRENT_USER.reg"));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(RegistryExposure, NamesWhatOthersMayChange)
{
    namespace fs = std::filesystem;
    // Base modes with no write bit for the group or others; each case adds at most one such bit.
    const fs::perms kFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
        | fs::perms::others_read | fs::perms::others_exec;
    const fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
        | fs::perms::others_read;
    struct stat folderStatus;
    const uid_t me = ::geteuid();
    const struct {
        const char* name;
        fs::perms folderAdded;
        fs::perms hiveAdded;
        bool groupIsPrivate;
        bool ownedByAnother;
        const char* exposedFile;  // below the folder, "" for the folder itself, nullptr for none
        const char* reason;
    } cases[] = {
        {"all of the user's own", {}, {}, false, false, nullptr, ""},
        {"folder every user may write", fs::perms::others_write, {}, false, false, "", "every user may write"},
        {"hive the group may write", {}, fs::perms::group_write, false, false, "HKEY_LOCAL_MACHINE.reg",
         "group may write"},
        {"hive the user's private group may write", {}, fs::perms::group_write, true, false, nullptr, ""},
        {"folder of another user", {}, {}, false, true, "", "another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder machine;
        const fs::path hive = machine.write("HKEY_LOCAL_MACHINE.reg", "");
        fs::permissions(machine.path(), kFolder | c.folderAdded);
        fs::permissions(hive, kFile | c.hiveAdded);
        ASSERT_EQ(::stat(machine.path().c_str(), &folderStatus), 0);
        // me + 1 differs from the real user id, so the folder counts as another user's; in the
        // private-group case the folder's own group is passed as private, so group write on the
        // hive is not reported.
        Owner owner{c.ownedByAnother ? me + 1 : me, c.groupIsPrivate ? folderStatus.st_gid : gid_t(-1)};

        // Checks the folder, both hive paths (no CurrentUser file exists) and the lock path
        // against owner.
        const std::vector<Exposure> found =
            findExposures(machine.path(), {hive, machine.path() / "HKEY_CURRENT_USER.reg"},
                          {machine.path() / "HKEY_LOCAL_MACHINE.reg.lock"}, owner);
        if (!c.exposedFile) {
            EXPECT_TRUE(found.empty()) << found[0].path << ": " << found[0].reason;
            continue;
        }
        ASSERT_FALSE(found.empty());
        // Only the first finding is checked: its path is the folder when exposedFile is empty,
        // else the named file.
        EXPECT_EQ(found[0].path, *c.exposedFile ? machine.path() / c.exposedFile : machine.path());
        EXPECT_NE(found[0].reason.find(c.reason), std::string::npos) << found[0].reason;
    }
}

TEST(RegistryStore, SeesChangesOnDiskAndDoesNotClobberThem)
{
    TemporaryFolder machine;
    Store first(machine.path());
    // Two stores on one folder, each with its own view of the hive.
    Store second(machine.path());
    Key firstKey;
    ASSERT_EQ(first.createKey(RootKey::LocalMachine, kSuiteKey, firstKey), ERROR_SUCCESS);
    ASSERT_EQ(firstKey.setString("Language", "English"), ERROR_SUCCESS);

    Key secondKey;
    ASSERT_EQ(second.openKey(RootKey::LocalMachine, kSuiteKey, Access::Write, secondKey), ERROR_SUCCESS);
    // second opened the key from the file and overwrites the value first set.
    ASSERT_EQ(secondKey.setString("Language", "Deutsch"), ERROR_SUCCESS);
    ASSERT_EQ(secondKey.setString("AppPath", "C:\\Kavex"), ERROR_SUCCESS);

    std::string text;
    // first now reads Deutsch, so a read picks up what another store wrote to the file.
    ASSERT_EQ(firstKey.queryString("Language", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "Deutsch");
    // first writes after second changed the file; the reread below still finds AppPath, so first
    // merged its change into the current file rather than writing back its older copy.
    ASSERT_EQ(firstKey.setString("Copyright", "(c) Kavex"), ERROR_SUCCESS);

    // A user editing the file by hand is seen as well.
    std::string edited = TemporaryFolder::read(localMachineFile(machine));
    edited += "\n[HKEY_LOCAL_MACHINE\\Software\\Edited]\n\"ByHand\"=dword:00000005\n";
    machine.write("HKEY_LOCAL_MACHINE.reg", edited);
    // second's next write must keep the key added by hand.
    ASSERT_EQ(secondKey.setString("BrandUrl", "www.kavex.example"), ERROR_SUCCESS);

    Store reread(machine.path());
    Key key;
    ASSERT_EQ(reread.openKey(RootKey::LocalMachine, kSuiteKey, Access::Read, key), ERROR_SUCCESS);
    // Every value from both stores survives in the file.
    for (const auto& [name, expected] : {std::pair{"Language", "Deutsch"}, std::pair{"AppPath", "C:\\Kavex"},
                                         std::pair{"Copyright", "(c) Kavex"},
                                         std::pair{"BrandUrl", "www.kavex.example"}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(key.queryString(name, text), ERROR_SUCCESS);
        EXPECT_EQ(text, expected);
    }
    std::uint32_t number = 0;
    ASSERT_EQ(reread.openKey(RootKey::LocalMachine, "Software\\Edited", Access::Read, key), ERROR_SUCCESS);
    EXPECT_EQ(key.queryDword("ByHand", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 5u);
}

TEST(RegistryStore, BatchWritesItsChangesTogetherOrNotAtAll)
{
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "dropped");
        TemporaryFolder machine;
        Store store(machine.path());
        Store other(machine.path());
        Key key;
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, kSuiteKey, key), ERROR_SUCCESS);
        ASSERT_EQ(key.setString("Language", "English"), ERROR_SUCCESS);
        const std::string before = TemporaryFolder::read(localMachineFile(machine));
        std::string text;
        {
            StoreBatch batch(store, RootKey::LocalMachine);
            ASSERT_EQ(batch.beginResult(), ERROR_SUCCESS);
            // A second batch on the same store and root cannot begin while this one is open.
            EXPECT_NE(StoreBatch(store, RootKey::LocalMachine).beginResult(), ERROR_SUCCESS) << "no batch in a batch";
            ASSERT_EQ(key.setString("Language", "Deutsch"), ERROR_SUCCESS);
            Key created;
            ASSERT_EQ(store.createKey(RootKey::LocalMachine, "Software\\Kavex\\New", created), ERROR_SUCCESS);
            ASSERT_EQ(created.setDword("Count", 2), ERROR_SUCCESS);
            // The store sees its changes; the file and other stores do not, yet.
            ASSERT_EQ(key.queryString("Language", text), ERROR_SUCCESS);
            EXPECT_EQ(text, "Deutsch");
            // The file is unchanged while the batch is open.
            EXPECT_EQ(TemporaryFolder::read(localMachineFile(machine)), before);
            if (commit) {
                // Only this call writes the batch's changes to the file; leaving the scope without
                // it drops them.
                EXPECT_EQ(batch.commit(), ERROR_SUCCESS);
            }
        }
        Key seen;
        ASSERT_EQ(other.openKey(RootKey::LocalMachine, kSuiteKey, Access::Read, seen), ERROR_SUCCESS);
        ASSERT_EQ(seen.queryString("Language", text), ERROR_SUCCESS);
        EXPECT_EQ(text, commit ? "Deutsch" : "English");
        // New exists for the other store only after a commit.
        EXPECT_EQ(other.openKey(RootKey::LocalMachine, "Software\\Kavex\\New", Access::Read, seen) == ERROR_SUCCESS,
                  commit);
        // A dropped batch is forgotten by its own store too.
        ASSERT_EQ(key.queryString("Language", text), ERROR_SUCCESS);
        EXPECT_EQ(text, commit ? "Deutsch" : "English");
    }
}

TEST(RegistryStore, KeepsTheModeOfTheHiveFile)
{
    TemporaryFolder machine;
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.createKey(RootKey::CurrentUser, "A", key), ERROR_SUCCESS);
    // Narrows the file's mode to owner read and write after it was first created.
    std::filesystem::permissions(testing::currentUserFile(machine),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(key.setDword("v", 1), ERROR_SUCCESS);
    // The next write keeps that mode instead of giving the file a default one.
    EXPECT_EQ(std::filesystem::status(testing::currentUserFile(machine)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace kavex::registry
