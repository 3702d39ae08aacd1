/*
 * Checks readWindowsVersion and HostSystem against a registry Store kept in a fresh
 * TemporaryFolder, so each case starts from an empty machine. Each table row writes its Setting
 * list under LocalMachine through apply and compares the whole OsVersionInfo. The HostSystem test
 * reads version, language, folders and computer name from one such store and from a lookup over a
 * fixed map of variables.
 */
#include "platform/system/ComputerName.h"
#include "platform/system/HostSystem.h"
#include "platform/system/WindowsVersion.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kavex::system {
namespace {

using kavex::testing::TemporaryFolder;

// The NT key is read before the 9x key; the row "NT line wins over the 9x key" sets both to show
// it.
constexpr char kNt[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char k9x[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// One registry value to write: a string or a 32-bit DWORD, chosen by which alternative the variant
// holds.
struct Setting
{
    const char* key;
    const char* name;
    std::variant<std::string, std::uint32_t> value;
};

// ASSERT_* inside a void helper returns only from apply, so a failed write skips the remaining
// settings while the calling test goes on and fails at its comparison.
void apply(registry::Store& store, const std::vector<Setting>& settings)
{
    for (const Setting& setting : settings) {
        registry::Key key;
        ASSERT_EQ(store.createKey(registry::RootKey::LocalMachine, setting.key, key), win32::ERROR_SUCCESS);
        const win32::LONG result = std::holds_alternative<std::string>(setting.value)
            ? key.setString(setting.name, std::get<std::string>(setting.value))
            : key.setDword(setting.name, std::get<std::uint32_t>(setting.value));
        ASSERT_EQ(result, win32::ERROR_SUCCESS);
    }
}

struct VersionCase
{
    const char* name;
    std::vector<Setting> settings;
    OsVersionInfo expected;
};

TEST(WindowsVersion, ReadFromTheEmulatedRegistry)
{
    // 200 characters, more than the 127 kept, so the last row shows the service pack text being
    // cut.
    const std::string longPack(200, 'p');
    // For the 9x rows the expected build packs major, minor and build: 4.10.2222 gives 0x04 in the
    // top byte, 0x0A (10) next and 0x08AE (2222) in the low word. Rows whose version is malformed,
    // of the wrong type or with the wrong number of parts expect the empty-registry result
    // 5.1.2600.
    const VersionCase cases[] = {
        {"empty registry is Windows XP", {}, {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"Windows 2000 with a service pack",
         {{kNt, "CurrentVersion", "5.0"}, {kNt, "CurrentBuildNumber", "2195"}, {kNt, "CSDVersion", "Service Pack 4"}},
         {5, 0, 2195, VER_PLATFORM_WIN32_NT, "Service Pack 4"}},
        {"NT 4 without a build number", {{kNt, "CurrentVersion", "4.0"}}, {4, 0, 0, VER_PLATFORM_WIN32_NT, ""}},
        {"Windows 98 SE", {{k9x, "VersionNumber", "4.10.2222"}, {k9x, "SubVersionNumber", " A "}},
         {4, 10, 0x040A08AE, VER_PLATFORM_WIN32_WINDOWS, " A "}},
        {"Windows Me", {{k9x, "VersionNumber", "4.90.3000"}}, {4, 90, 0x045A0BB8, VER_PLATFORM_WIN32_WINDOWS, ""}},
        {"Windows 95", {{k9x, "VersionNumber", "4.00.950"}}, {4, 0, 0x040003B6, VER_PLATFORM_WIN32_WINDOWS, ""}},
        {"Win32s by PlatformId", {{k9x, "VersionNumber", "3.10"}, {k9x, "PlatformId", 0u}},
         {3, 10, 0x030A0000, VER_PLATFORM_WIN32s, ""}},
        {"an unknown platform by PlatformId", {{k9x, "VersionNumber", "6.0.1"}, {k9x, "PlatformId", 3u}},
         {6, 0, 0x06000001, 3, ""}},
        {"NT line wins over the 9x key",
         {{k9x, "VersionNumber", "4.10.2222"}, {kNt, "CurrentVersion", "5.1"}, {kNt, "CurrentBuildNumber", "2600"}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"malformed NT version falls back to the 9x key",
         {{kNt, "CurrentVersion", "five.one"}, {k9x, "VersionNumber", "4.10.1998"}},
         {4, 10, 0x040A07CE, VER_PLATFORM_WIN32_WINDOWS, ""}},
        {"NT version of the wrong type counts as absent", {{kNt, "CurrentVersion", 5u}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"NT version with three parts counts as absent", {{kNt, "CurrentVersion", "5.1.2600"}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"9x version with four parts counts as absent", {{k9x, "VersionNumber", "4.10.2222.1"}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"blank around a number is not a number", {{kNt, "CurrentVersion", " 5.0"}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""}},
        {"malformed build number reads as 0", {{kNt, "CurrentVersion", "5.2"}, {kNt, "CurrentBuildNumber", "37a"}},
         {5, 2, 0, VER_PLATFORM_WIN32_NT, ""}},
        {"service pack text cut to 127 characters",
         {{kNt, "CurrentVersion", "5.1"}, {kNt, "CurrentBuildNumber", "2600"}, {kNt, "CSDVersion", longPack}},
         {5, 1, 2600, VER_PLATFORM_WIN32_NT, longPack.substr(0, 127)}},
    };
    for (const VersionCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new folder per row keeps the settings of earlier rows out of this one.
        TemporaryFolder machine;
        registry::Store store(machine.path());
        apply(store, row.settings);

        EXPECT_EQ(readWindowsVersion(store), row.expected);
    }
}

TEST(HostSystem, AnswersFromRegistryMachineFolderAndEnvironment)
{
    TemporaryFolder machine;
    registry::Store store(machine.path());
    apply(store, {{k9x, "VersionNumber", "4.10.2222"}});
    const std::map<std::string, std::string> variables = {{"LANG", "zh_TW.Big5"}, {"TMPDIR", "/scratch"}};
    // Variables are looked up in the map; an unset name yields nullptr.
    const HostSystem system(store, [&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    });

    EXPECT_EQ(system.versionEx().dwMinorVersion, 10u);
    // The packed version puts major 4 in the low byte and minor 10 (0x0A) above it; the high word
    // 0x88AE is build 2222 (0x08AE) with its top bit set.
    EXPECT_EQ(system.version(), 0x88AE0A04u);
    EXPECT_EQ(system.defaultLanguageId(), 1028);
    EXPECT_EQ(system.temporaryFolder(), "/scratch");
    // The system folder lies under the store's machine folder, not on the real host.
    EXPECT_EQ(system.systemFolder(), machine.path() / "drive_c" / "WINDOWS" / "system32");
    EXPECT_LE(system.computerName().size(), MAX_COMPUTERNAME_LENGTH);
}

}  // namespace
}  // namespace kavex::system
