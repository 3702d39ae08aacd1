#pragma once
// Where Windows keeps the TCP/IP settings of the PC's adapters, all under
// HKEY_LOCAL_MACHINE. The NT line keeps them per adapter interface, the 9x
// line in its network transport and MSTCP keys.

#include <cstddef>

namespace kavex::discovery {

// NT line.
inline constexpr char kNetworkClassKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
inline constexpr char kServicesKey[] = "SYSTEM\\CurrentControlSet\\Services";
inline constexpr char kTcpipParametersKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
inline constexpr char kTcpipInterfacesKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";

// 9x line.
inline constexpr char kEnumKey[] = "Enum";
inline constexpr char kMstcpBindingsKey[] = "Enum\\Network\\MSTCP";
inline constexpr char kNetTransKey[] = "System\\CurrentControlSet\\Services\\Class\\NetTrans";
inline constexpr char kMstcpKey[] = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";

// The raw value calls read into buffers of this size; a longer value reads as empty.
inline constexpr std::size_t kValueBufferSize = 260;

}  // namespace kavex::discovery
