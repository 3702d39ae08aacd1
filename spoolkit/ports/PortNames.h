#pragma once
// The names the wizard's port management shares with the port monitor and
// the spooler.

#include <string_view>

namespace kavex::spoolkit {

inline constexpr std::string_view kMonitorName = "Printer Sharing Port Monitor";
inline constexpr std::string_view kMonitorEnvironment = "Windows 4.0";
inline constexpr std::string_view kRemotePort = "Remote Port";
inline constexpr std::string_view kParallelPort = "LPT1:";

// Where the monitor's settings live under the local machine hive; the
// print server's address is its "Server Address" value.
inline constexpr std::string_view kMonitorKey =
    "\\System\\CurrentControlSet\\Control\\Print\\Monitors\\Printer Sharing Port Monitor";
inline constexpr std::string_view kServerAddressValue = "Server Address";

// The monitor library's base name below Windows 5 and from 5 on.
inline constexpr std::string_view kOldMonitorLibrary = "lprmon";
inline constexpr std::string_view kNewMonitorLibrary = "vyromon";

}  // namespace kavex::spoolkit
