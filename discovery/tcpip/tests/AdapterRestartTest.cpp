/*
 * Tests adapter restart and Windows restart against a registry-backed test machine. Device state
 * lives in registry values under the device's enum key, which RegistryDevices reads and changes,
 * so each case seeds DevNodeStatus, Problem and RefuseChange and then reads them back. Windows
 * restart runs against a ShutdownRecorder, which records every call as text and can be told to
 * fail one call.
 */
#include "discovery/tcpip/AdapterRestart.h"
#include "discovery/tcpip/WindowsRestart.h"
#include "discovery/tcpip/tests/TcpipTestMachine.h"
#include "platform/devices/RegistryDevices.h"
#include "platform/system/FakeClock.h"
#include "platform/system/ShutdownRecorder.h"

#include <gtest/gtest.h>

namespace kavex::discovery {
namespace {

using namespace devices;

const std::string kDevice = std::string(kDeviceEnumKey) + "\\PCI\\VEN_8086&DEV_1229\\3&61AAA01&0&40";

// One starting state for the device key: each field seeds the registry value of the same name, and
// refuse becomes RefuseChange 1.
struct DeviceState
{
    const char* name;
    std::optional<win32::DWORD> status;  // none: the node status cannot be read
    win32::DWORD problem;
    bool refuse;
};

TEST(TcpipRestartAdapter, RestartsTheDeviceOnlyOnWinNT5WhenItCanBeDisabled)
{
    const DeviceState enabled{"enabled", DN_DISABLEABLE, 0, false};
    const DeviceState disabledByUser{"disabled by the user", DN_DISABLEABLE | DN_HAS_PROBLEM, CM_PROB_DISABLED, false};
    const DeviceState notDisableable{"not disableable", 0, 0, false};
    const DeviceState hardwareDisabled{"disabled in hardware", DN_DISABLEABLE | DN_HAS_PROBLEM,
                                       CM_PROB_HARDWARE_DISABLED, false};
    const DeviceState statusUnreadable{"status unreadable", std::nullopt, 0, false};
    const DeviceState refused{"change refused", DN_DISABLEABLE, 0, true};
    // Only WinNT5 touches the device, and it needs a readable, disableable status with no problem
    // and no refusal. The service name must match exactly, so E100B passes and lower case or empty
    // text fails. WinNT4, Win98 and WinMe report success without looking, and statusAfter confirms
    // this by expecting the seeded status unchanged.
    const struct
    {
        PlatformClass platform;
        DeviceState device;
        const char* service;
        bool expected;
        win32::DWORD statusAfter;
    } cases[] = {
        {PlatformClass::WinNT5, enabled, "E100B", true, DN_DISABLEABLE},
        {PlatformClass::WinNT5, disabledByUser, "E100B", false, DN_DISABLEABLE | DN_HAS_PROBLEM},
        {PlatformClass::WinNT5, notDisableable, "E100B", false, 0},
        {PlatformClass::WinNT5, hardwareDisabled, "E100B", false, DN_DISABLEABLE | DN_HAS_PROBLEM},
        {PlatformClass::WinNT5, statusUnreadable, "E100B", false, 0},
        {PlatformClass::WinNT5, refused, "E100B", false, DN_DISABLEABLE},
        {PlatformClass::WinNT5, enabled, "e100b", false, DN_DISABLEABLE},
        {PlatformClass::WinNT5, enabled, "", false, DN_DISABLEABLE},
        {PlatformClass::WinNT4, disabledByUser, "E100B", true, DN_DISABLEABLE | DN_HAS_PROBLEM},
        {PlatformClass::Win98, notDisableable, "E100B", true, 0},
        {PlatformClass::WinMe, enabled, "", true, DN_DISABLEABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device.name) + ", class " + std::to_string(static_cast<int>(c.platform)) +
                     ", service '" + c.service + "'");
        TcpipTestMachine machine;
        // A second device with another service sits under the enum key, so the lookup must pick
        // the device by its Service value rather than take any key it finds.
        machine.key(std::string(kDeviceEnumKey) + "\\ROOT\\OTHER\\0000").setString("Service", "Other");
        registry::Key device = machine.key(kDevice);
        device.setString("Service", "E100B");
        if (c.device.status)
            device.setDword("DevNodeStatus", *c.device.status);
        device.setDword("Problem", c.device.problem);
        device.setDword("RefuseChange", c.device.refuse ? 1 : 0);

        RegistryDevices devices(*machine.store);
        const system::FakeClock clock(0, 250);
        EXPECT_EQ(AdapterRestart(devices, clock).RestartAdapter(c.platform, c.service), c.expected);
        // Without a seeded status there is no value to read back, so only the return value is
        // checked.
        if (c.device.status) {
            EXPECT_EQ(machine.value(kDevice, "DevNodeStatus"), "dword:" + std::to_string(c.statusAfter));
        }
    }
}

TEST(TcpipRestartAdapter, DisablesThenEnablesAfterHalfASecond)
{
    TcpipTestMachine machine;
    registry::Key device = machine.key(kDevice);
    device.setString("Service", "E100B");
    device.setDword("DevNodeStatus", DN_DISABLEABLE);
    RegistryDevices devices(*machine.store);
    const system::FakeClock clock(1000, 100);
    const AdapterRestart restart(devices, clock);

    ASSERT_TRUE(restart.SetDeviceEnabled("E100B", false));
    // Disabling stores a problem code in the device's Problem value, and enabling below resets it
    // to 0.
    EXPECT_EQ(machine.value(kDevice, "Problem"), "dword:22");
    EXPECT_FALSE(restart.SetDeviceEnabled("E100B", false)) << "already disabled";
    ASSERT_TRUE(restart.SetDeviceEnabled("E100B", true));
    EXPECT_EQ(machine.value(kDevice, "Problem"), "dword:0");

    EXPECT_TRUE(restart.RestartAdapter(PlatformClass::WinNT5, "E100B"));
    // The clock starts at 1000, so at least 500 must have passed on it by the time RestartAdapter
    // returns, which shows that the wait between disable and enable reads this clock. The final
    // status matches the starting one because the device comes back enabled.
    EXPECT_GE(clock.now - 1000, 500u) << "the pause is measured with the clock";
    EXPECT_EQ(machine.value(kDevice, "DevNodeStatus"), "dword:" + std::to_string(DN_DISABLEABLE));
}

TEST(TcpipRebootWindows, Takes9xStraightToTheRestartAndNtThroughThePrivilege)
{
    // The recorded calls carry the arguments restartWindows passes: the token access mask, the
    // privilege name, the enable flag, and the forced reboot flags with reason 0.
    const std::vector<std::string> ntCalls = {"OpenProcessToken 0x28", "LookupPrivilegeValue SeShutdownPrivilege",
                                              "AdjustTokenPrivileges SeShutdownPrivilege 0x2", "ExitWindowsEx 0x6 0x0"};
    // Each failure as it was shown: the call's name and how many calls had been made by then.
    using Shown = std::vector<std::pair<QString, std::size_t>>;
    // The 9x cases record one ExitWindowsEx call with reason 4, and nothing is shown even when
    // that call fails. On the NT line all four calls are made whatever fails. The count paired
    // with each shown failure equals that call's position, so the failure was reported before the
    // next call.
    const struct
    {
        PlatformClass platform;
        std::optional<system::ShutdownRecorder::Call> failing;
        std::vector<std::string> calls;
        Shown shown;
    } cases[] = {
        {PlatformClass::Win98, std::nullopt, {"ExitWindowsEx 0x2 0x4"}, {}},
        // The 9x line has no message for a failed restart.
        {PlatformClass::WinMe, system::ShutdownRecorder::Call::ExitWindowsEx, {"ExitWindowsEx 0x2 0x4"}, {}},
        {PlatformClass::WinNT5, std::nullopt, ntCalls, {}},
        {PlatformClass::WinNT4, system::ShutdownRecorder::Call::OpenProcessToken, ntCalls, {{"OpenProcessToken", 1}}},
        {PlatformClass::WinNT5, system::ShutdownRecorder::Call::AdjustTokenPrivileges, ntCalls,
         {{"AdjustTokenPrivileges", 3}}},
        {PlatformClass::WinNT5, system::ShutdownRecorder::Call::ExitWindowsEx, ntCalls, {{"ExitWindowsEx", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        system::ShutdownRecorder shutdown;
        if (c.failing)
            shutdown.failCall(*c.failing, win32::ERROR_ACCESS_DENIED);
        Shown shown;
        restartWindows(c.platform, shutdown,
                       [&](const QString& failedCall) { shown.emplace_back(failedCall, shutdown.calls().size()); });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(shutdown.calls(), c.calls);
    }
}

}  // namespace
}  // namespace kavex::discovery
