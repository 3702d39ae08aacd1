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
    EXPECT_EQ(machine.value(kDevice, "Problem"), "dword:22");
    EXPECT_FALSE(restart.SetDeviceEnabled("E100B", false)) << "already disabled";
    ASSERT_TRUE(restart.SetDeviceEnabled("E100B", true));
    EXPECT_EQ(machine.value(kDevice, "Problem"), "dword:0");

    EXPECT_TRUE(restart.RestartAdapter(PlatformClass::WinNT5, "E100B"));
    EXPECT_GE(clock.now - 1000, 500u) << "the pause is measured with the clock";
    EXPECT_EQ(machine.value(kDevice, "DevNodeStatus"), "dword:" + std::to_string(DN_DISABLEABLE));
}

TEST(TcpipRebootWindows, Takes9xStraightToTheRestartAndNtThroughThePrivilege)
{
    const struct
    {
        PlatformClass platform;
        std::optional<system::ShutdownRecorder::Call> failing;
        std::vector<std::string> calls;
        QStringList failures;
    } cases[] = {
        {PlatformClass::Win98, std::nullopt, {"ExitWindowsEx 0x2 0x4"}, {}},
        {PlatformClass::WinMe, system::ShutdownRecorder::Call::ExitWindowsEx, {"ExitWindowsEx 0x2 0x4"},
         {"ExitWindowsEx"}},
        {PlatformClass::WinNT5,
         std::nullopt,
         {"OpenProcessToken 0x28", "LookupPrivilegeValue SeShutdownPrivilege",
          "AdjustTokenPrivileges SeShutdownPrivilege 0x2", "ExitWindowsEx 0x6 0x0"},
         {}},
        {PlatformClass::WinNT4,
         system::ShutdownRecorder::Call::OpenProcessToken,
         {"OpenProcessToken 0x28", "LookupPrivilegeValue SeShutdownPrivilege",
          "AdjustTokenPrivileges SeShutdownPrivilege 0x2", "ExitWindowsEx 0x6 0x0"},
         {"OpenProcessToken"}},
        {PlatformClass::WinNT5,
         system::ShutdownRecorder::Call::AdjustTokenPrivileges,
         {"OpenProcessToken 0x28", "LookupPrivilegeValue SeShutdownPrivilege",
          "AdjustTokenPrivileges SeShutdownPrivilege 0x2", "ExitWindowsEx 0x6 0x0"},
         {"AdjustTokenPrivileges"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        system::ShutdownRecorder shutdown;
        if (c.failing)
            shutdown.failCall(*c.failing, win32::ERROR_ACCESS_DENIED);
        EXPECT_EQ(restartWindows(c.platform, shutdown), c.failures);
        EXPECT_EQ(shutdown.calls(), c.calls);
    }
}

}  // namespace
}  // namespace kavex::discovery
