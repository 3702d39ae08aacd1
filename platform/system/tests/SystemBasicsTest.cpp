/*
 * Table-driven tests of the small system helpers: computer names from host names, the
 * KAVEX_MACHINE switch, monotonic tick wrapping, GetVersion packing, the system and temporary
 * folders, and the shutdown call recorder. Environments are lambdas, and the system folder test
 * creates it in a TemporaryFolder, so nothing relies on the host's own settings.
 */
#include "platform/system/ComputerName.h"
#include "platform/system/Folders.h"
#include "platform/system/MachineKind.h"
#include "platform/system/MonotonicClock.h"
#include "platform/system/OsVersionInfo.h"
#include "platform/system/ShutdownRecorder.h"
#include "platform/files/WindowsPath.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavex::system {
namespace {

struct NameCase
{
    const char* hostName;
    const char* expected;
};

TEST(ComputerName, IsTheFirstLabelCutTo15Characters)
{
    // "exactly15-chars" is 15 characters and stays whole; "sixteen-chars-xy" loses its last one;
    // the long name is cut to its first label, then to 15; the empty name stays empty.
    const NameCase cases[] = {
        {"kitchen-pc", "kitchen-pc"},
        {"kitchen-pc.home.example", "kitchen-pc"},
        {"exactly15-chars", "exactly15-chars"},
        {"sixteen-chars-xy", "sixteen-chars-x"},
        {"a-rather-long-host-name.example.org", "a-rather-long-h"},
        {"MixedCase", "MixedCase"},
        {"", ""},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.hostName);
        EXPECT_EQ(computerNameFromHostName(row.hostName), row.expected);
    }
}

// Used by the MonotonicClock test further down.
struct TickCase
{
    const char* name;
    timespec monotonic;
    win32::DWORD expected;
};

TEST(MachineKind, OnlyAnExplicitEmulatedLeavesTheRealMachine)
{
    const struct {
        const char* value;
        MachineKind expected;
    } cases[] = {
        {nullptr, MachineKind::Real},
        {"real", MachineKind::Real},
        {"", MachineKind::Real},
        {"Emulated", MachineKind::Real},
        {"emulated", MachineKind::Emulated},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.value != nullptr ? row.value : "(unset)");
        const EnvironmentLookup environment = [&row](const char* name) -> const char* {
            return std::string(name) == "KAVEX_MACHINE" ? row.value : nullptr;
        };
        EXPECT_EQ(chosenMachine(environment), row.expected);
    }
}

TEST(MonotonicClock, CountsWholeMillisecondsAndWrapsAt32Bits)
{
    // "just below the wrap" is 4294967 s × 1000 + 295 ms = 2^32 − 1; "after the wrap" is
    // 4294968000 − 2^32 = 704; 536870912000 ms is exactly 125 × 2^32, so 5 ms later reads 5.
    const TickCase cases[] = {
        {"start", {0, 0}, 0},
        {"partial millisecond dropped", {1, 999999}, 1000},
        {"just below the wrap", {4294967, 295999999}, 4294967295u},
        {"wraps to zero", {4294967, 296000000}, 0},
        {"after the wrap", {4294968, 0}, 704},
        {"125 wraps later", {536870912, 5000000}, 5},
    };
    for (const TickCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MonotonicClock::ticksOf(row.monotonic), row.expected);
    }
}

struct PackCase
{
    const char* name;
    OsVersionInfo version;
    win32::DWORD expected;
};

TEST(OsVersionInfo, GetVersionPacksMajorMinorAndBuild)
{
    // XP: build 2600 = 0x0A28, minor 1, major 5 → 0x0A280105. 0x18123 keeps its low 15 bits 0x0123
    // and, on NT, bit 31 clear. Me: 0x0BB8 | 0x8000, minor 90 = 0x5A → 0x8BB85A04. Win32s: build 0
    // still gets 0x8000.
    const PackCase cases[] = {
        {"Windows XP", windowsXp(), 0x0A280105},
        {"Windows 2000", {5, 0, 2195, VER_PLATFORM_WIN32_NT, ""}, 0x08930005},
        {"NT build beyond 15 bits keeps bit 31 clear", {4, 0, 0x18123, VER_PLATFORM_WIN32_NT, ""}, 0x01230004},
        {"Windows 98 sets bit 31", {4, 10, 0x040A08AE, VER_PLATFORM_WIN32_WINDOWS, ""}, 0x88AE0A04},
        {"Windows Me", {4, 90, 0x045A0BB8, VER_PLATFORM_WIN32_WINDOWS, ""}, 0x8BB85A04},
        {"Win32s sets bit 31", {3, 10, 0, VER_PLATFORM_WIN32s, ""}, 0x80000A03},
    };
    for (const PackCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(packedVersion(row.version), row.expected);
    }
}

TEST(Folders, SystemFolderIsWhereItsWindowsPathMaps)
{
    kavex::testing::TemporaryFolder machine;

    // systemFolder creates the folder, which the is_directory check below relies on.
    const std::filesystem::path folder = systemFolder(machine.path());

    EXPECT_EQ(folder, machine.path() / "drive_c" / "WINDOWS" / "system32");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A differently cased Windows path to a file in it must land inside the same folder.
    EXPECT_EQ(files::mapWindowsPath("C:\\windows\\SYSTEM32\\lprmon.dll", machine.path()), folder / "lprmon.dll");
}

TEST(Folders, TemporaryFolderFromTmpdir)
{
    // The returned lookup gives the same value for every variable name, so TMPDIR is the only one
    // that matters here.
    const auto environmentWith = [](const char* tmpdir) {
        return [tmpdir](const char*) { return tmpdir; };
    };
    EXPECT_EQ(temporaryFolder(environmentWith("/var/tmp/user")), "/var/tmp/user");
    EXPECT_EQ(temporaryFolder(environmentWith("")), "/tmp");
    EXPECT_EQ(temporaryFolder(environmentWith(nullptr)), "/tmp");
}

TEST(ShutdownRecorder, RecordsEveryCallAndFailsOnlyThoseAskedTo)
{
    ShutdownRecorder recorder;
    // The error number is only echoed back, so any value would do.
    recorder.failCall(ShutdownRecorder::Call::AdjustTokenPrivileges, 1300);

    // 0x20 | 0x08 gives the recorded "0x28"; below, EWX_REBOOT | EWX_FORCE gives "0x6".
    EXPECT_EQ(recorder.openProcessToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY), win32::ERROR_SUCCESS);
    EXPECT_EQ(recorder.lookupPrivilegeValue(SE_SHUTDOWN_NAME), win32::ERROR_SUCCESS);
    EXPECT_EQ(recorder.adjustTokenPrivileges(SE_SHUTDOWN_NAME, SE_PRIVILEGE_ENABLED), 1300);
    EXPECT_EQ(recorder.exitWindowsEx(EWX_REBOOT | EWX_FORCE, 0), win32::ERROR_SUCCESS);

    // The failed AdjustTokenPrivileges is still in the list, in call order, and the calls after it
    // still succeed.
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{"OpenProcessToken 0x28",
                                                          "LookupPrivilegeValue SeShutdownPrivilege",
                                                          "AdjustTokenPrivileges SeShutdownPrivilege 0x2",
                                                          "ExitWindowsEx 0x6 0x0"}));
}

}  // namespace
}  // namespace kavex::system
