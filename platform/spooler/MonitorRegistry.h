#pragma once
// The port monitors of the emulated machine, kept where Windows keeps them:
//
//   HKLM\SYSTEM\CurrentControlSet\Control\Print\Monitors\<name>
//       "Driver" = the library's file name in the system folder
//       "Port"   = the port the monitor offers, if its library names one
//
// A monitor is registered while its key has a "Driver" value; other values
// under the key (such as the address a monitor's port prints to) belong to
// whoever wrote them and survive a removal. "Local Port" and "Standard TCP/IP
// Port" are built in and always listed first. Both backends use this class:
// CUPS has no port monitors of its own.

#include "platform/registry/Store.h"
#include "platform/spooler/SpoolerTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

// A monitor library may export this (extern "C") to name the port it offers.
inline constexpr const char* kMonitorPortNameExport = "MonitorPortName";

class MonitorRegistry
{
public:
    MonitorRegistry(registry::Store& store, std::filesystem::path systemFolder);

    win32::LONG monitors(std::vector<MonitorInfo1>& out) const;
    // Loads the library from the system folder (ERROR_MOD_NOT_FOUND or
    // ERROR_BAD_FORMAT when it cannot be loaded) and registers it.
    win32::LONG add(const MonitorInfo2& monitor);
    // portInUse tells whether a printer prints to a port: such a monitor
    // stays (ERROR_PRINT_MONITOR_IN_USE), as do the built-in ones.
    win32::LONG remove(std::string_view environment, std::string_view name,
                       const std::function<bool(std::string_view port)>& portInUse);
    // The ports of the registered monitors, described by the monitor's name.
    win32::LONG ports(std::vector<PortInfo2>& out) const;
    // The address a monitor's port prints to, as the monitor keeps it under
    // its key ("Server Address"); "" when there is none.
    std::string serverAddress(std::string_view monitorName) const;

private:
    registry::Store& m_store;
    std::filesystem::path m_systemFolder;
};

// Windows compares printer, port and monitor names without regard to case.
bool sameSpoolerName(std::string_view a, std::string_view b);

}  // namespace kavex::spooler
