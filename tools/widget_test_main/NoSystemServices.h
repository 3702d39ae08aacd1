#pragma once
// Where the widget tests' print system and message buses are: sockets in a
// folder that does not exist (by convention, /nonexistent never does).

namespace kavex::testing {

inline constexpr char kNoCupsServer[] = "/nonexistent/kavex-tests/cups.sock";
inline constexpr char kNoSystemBus[] = "unix:path=/nonexistent/kavex-tests/system_bus_socket";
inline constexpr char kNoSessionBus[] = "unix:path=/nonexistent/kavex-tests/session_bus_socket";

}  // namespace kavex::testing
