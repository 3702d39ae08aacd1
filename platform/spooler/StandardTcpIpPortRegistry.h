#pragma once
// The Standard TCP/IP ports that AddPort created, kept where Windows keeps them:
//
//   HKLM\SYSTEM\CurrentControlSet\Control\Print\Monitors\Standard TCP/IP Port\Ports\<port>
//       "HostName" (string), "PortNumber" (dword, 9100 for the ports added here)
//
// Both backends keep their added ports here: CUPS has no ports apart from its
// queues, and a port is chosen before a queue prints to it.

#include "platform/registry/Store.h"
#include "platform/spooler/SpoolerTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace kavex::spooler {

// The port of raw printing to a device's TCP socket.
inline constexpr win32::DWORD kRawPrintingPort = 9100;

struct StandardTcpIpPort
{
    std::string name;
    std::string hostName;
    win32::DWORD portNumber = kRawPrintingPort;

    bool operator==(const StandardTcpIpPort&) const = default;
};

class StandardTcpIpPortRegistry
{
public:
    explicit StandardTcpIpPortRegistry(registry::Store& store);

    // In key order; none when the key is missing.
    win32::LONG ports(std::vector<StandardTcpIpPort>& out) const;

    // Registers a port printing to host at kRawPrintingPort, named as Windows
    // names it ("IP_<host>"); when taken(name) says a port of the machine has
    // that name already, "_1", "_2", ... is appended. A host that a port
    // prints to already gives ERROR_ALREADY_EXISTS and that port's name.
    win32::LONG add(const std::string& host, const std::function<bool(const std::string&)>& taken,
                    std::string& existing);

private:
    registry::Store& m_store;
};

}  // namespace kavex::spooler
