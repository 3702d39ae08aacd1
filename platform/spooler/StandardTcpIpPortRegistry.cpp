/*
 * Reads and adds the Standard TCP/IP port entries under the machine's Ports key in a
 * registry::Store. ports lists one StandardTcpIpPort per subkey, with that subkey's HostName and
 * PortNumber. add calls ports first, to find a port that already prints raw to the same host. Only
 * when there is none does it pick a free name and create the subkey with both values.
 */
#include "platform/spooler/StandardTcpIpPortRegistry.h"

#include "platform/spooler/MonitorRegistry.h"

namespace kavex::spooler {
namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

// Parent key of all such ports; each subkey name is a port name, and its values hold the host and
// TCP port.
constexpr std::string_view kPortsKey =
    "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports";

}  // namespace

StandardTcpIpPortRegistry::StandardTcpIpPortRegistry(registry::Store& store)
    : m_store(store)
{
}

win32::LONG StandardTcpIpPortRegistry::ports(std::vector<StandardTcpIpPort>& out) const
{
    // out is cleared first, so every early return leaves it empty rather than holding a caller's
    // old entries.
    out.clear();
    Key ports;
    const win32::LONG opened = m_store.openKey(RootKey::LocalMachine, kPortsKey, Access::Read, ports);
    // A machine that never had such a port has no key; that reads as an empty list, not as an
    // error.
    if (opened == win32::ERROR_FILE_NOT_FOUND)
        return win32::ERROR_SUCCESS;
    if (opened != win32::ERROR_SUCCESS)
        return opened;
    std::string name;
    // Enumeration stops at the first index that enumKey does not answer with success, so the end
    // of the subkeys and any error both end the list.
    for (win32::DWORD index = 0; ports.enumKey(index, name) == win32::ERROR_SUCCESS; ++index) {
        // A subkey that cannot be opened is still listed, with an empty host and kRawPrintingPort.
        StandardTcpIpPort port{name, {}, kRawPrintingPort};
        Key key;
        if (ports.openKey(name, Access::Read, key) == win32::ERROR_SUCCESS) {
            key.queryString("HostName", port.hostName);
            key.queryDword("PortNumber", port.portNumber);
        }
        out.push_back(std::move(port));
    }
    return win32::ERROR_SUCCESS;
}

win32::LONG StandardTcpIpPortRegistry::add(const std::string& host,
                                           const std::function<bool(const std::string&)>& taken, std::string& existing)
{
    std::vector<StandardTcpIpPort> added;
    if (const win32::LONG listed = ports(added); listed != win32::ERROR_SUCCESS)
        return listed;
    for (const StandardTcpIpPort& port : added) {
        // Only a port at 9100 blocks the add; the same host at another port number, such as a
        // hand-written 9101 port, gets a new port.
        if (sameSpoolerName(port.hostName, host) && port.portNumber == kRawPrintingPort) {
            existing = port.name;
            return win32::ERROR_ALREADY_EXISTS;
        }
    }
    std::string name = "IP_" + host;
    // Example: with "IP_h" and "IP_h_1" taken, the loop tries "IP_h_1" and then settles on
    // "IP_h_2".
    for (int suffix = 1; taken(name); ++suffix)
        name = "IP_" + host + "_" + std::to_string(suffix);

    Key key;
    if (const win32::LONG created = m_store.createKey(RootKey::LocalMachine, std::string(kPortsKey) + "\\" + name, key);
        created != win32::ERROR_SUCCESS)
        return created;
    // The result of add is that of the last write, so success means both values were written.
    if (const win32::LONG written = key.setDword("PortNumber", kRawPrintingPort); written != win32::ERROR_SUCCESS)
        return written;
    return key.setString("HostName", host);
}

}  // namespace kavex::spooler
