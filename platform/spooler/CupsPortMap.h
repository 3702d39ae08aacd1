#pragma once
// The ports of a CUPS machine as the programs name them, and the device URI
// of each. CUPS knows no ports: a queue's device URI is where it prints, so
// every port name stands for one URI and every URI reads as one port name.
//
//   "LPT1:"              parallel:/dev/lp0
//   a monitor's port     socket://<the monitor's "Server Address">:9100
//                        ("Remote Port" prints to the print server's raw port)
//   an added port        socket://<its HostName>:<its PortNumber>
//   "IP_<host>"          socket://<host>:9100, also when it was never added
//   a device URI         itself ("usb://...", "file:///dev/null", ...)
//
// Reading a queue's URI takes the first line that matches, so a queue that
// prints to the print server's raw port reads as "Remote Port" while the
// monitor is registered, even when "IP_<server>" was chosen for it. A monitor
// port follows the address stored when a queue is set to it: queues keep the
// old address when it changes later.

#include "platform/spooler/SpoolerTypes.h"
#include "platform/spooler/StandardTcpIpPortRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

// A port that a registered monitor offers, with the address it prints to.
struct MonitorPort
{
    std::string portName;
    std::string monitorName;
    std::string serverAddress;
};

class CupsPortMap
{
public:
    CupsPortMap() = default;
    CupsPortMap(std::vector<MonitorPort> monitorPorts, std::vector<StandardTcpIpPort> addedPorts);

    // The port a queue with this device URI prints to.
    std::string portOf(const std::string& deviceUri) const;

    // The device URI of a port; nothing when the name is no port, or names one
    // whose host cannot be written into a URI (a monitor without an address).
    std::optional<std::string> deviceUriOf(std::string_view portName) const;

    // EnumPorts: "LPT1:", the added ports, the monitors' ports, then the ports
    // of the queues (one entry each) that none of these names.
    std::vector<PortInfo2> ports(const std::vector<std::string>& queueUris) const;

private:
    std::vector<MonitorPort> m_monitorPorts;
    std::vector<StandardTcpIpPort> m_addedPorts;
};

// A name or dotted address that a socket URI can carry as it stands: letters,
// digits, dots and hyphens, starting with a letter or digit.
bool isPlainHostName(std::string_view host);

}  // namespace kavex::spooler
