#include "platform/spooler/CupsPortMap.h"

#include "platform/spooler/MonitorRegistry.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kavex::spooler {
namespace {

constexpr std::string_view kParallelPort = "LPT1:";
constexpr std::string_view kParallelDevice = "parallel:/dev/lp0";
constexpr std::string_view kLocalPortMonitor = "Local Port";
constexpr std::string_view kTcpPortPrefix = "IP_";
constexpr std::string_view kSocketScheme = "socket://";

// A socket URI's host and port; the port stays the raw printing port when the URI names none.
struct SocketAddress
{
    std::string host;
    win32::DWORD port = kRawPrintingPort;
};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && sameSpoolerName(text.substr(0, prefix.size()), prefix);
}

bool validPortNumber(win32::DWORD port)
{
    return port >= 1 && port <= 65535;
}

std::string socketUri(const std::string& host, win32::DWORD port)
{
    return std::string(kSocketScheme) + host + ":" + std::to_string(port);
}

// "socket://host[:port][/]" with nothing else: no user, options or path.
std::optional<SocketAddress> plainSocketAddress(std::string_view uri)
{
    if (!startsWithIgnoringCase(uri, kSocketScheme))
        return std::nullopt;
    std::string_view rest = uri.substr(kSocketScheme.size());
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    SocketAddress address;
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), address.port);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !validPortNumber(address.port))
            return std::nullopt;
        rest = rest.substr(0, colon);
    }
    // A path, user part or query is still inside rest here and fails this check, since "/", "@"
    // and "?" are not host characters.
    if (!isPlainHostName(rest))
        return std::nullopt;
    address.host = std::string(rest);
    return address;
}

// CUPS device URIs all have the form "scheme:/...", which no Windows port name has.
bool isDeviceUri(std::string_view name)
{
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= name.size() || name[colon + 1] != '/')
        return false;
    const std::string_view scheme = name.substr(0, colon);
    return std::isalpha(static_cast<unsigned char>(scheme.front())) &&
           std::all_of(scheme.begin(), scheme.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
           });
}

}  // namespace

bool isPlainHostName(std::string_view host)
{
    // At most 253 characters, the longest DNS name; the first character cannot be a dot or hyphen.
    return !host.empty() && host.size() <= 253 && std::isalnum(static_cast<unsigned char>(host.front())) &&
           std::all_of(host.begin(), host.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
           });
}

CupsPortMap::CupsPortMap(std::vector<MonitorPort> monitorPorts, std::vector<StandardTcpIpPort> addedPorts)
    : m_monitorPorts(std::move(monitorPorts))
    , m_addedPorts(std::move(addedPorts))
{
}

std::string CupsPortMap::portOf(const std::string& deviceUri) const
{
    if (deviceUri == kParallelDevice)
        return std::string(kParallelPort);
    const std::optional<SocketAddress> socket = plainSocketAddress(deviceUri);
    if (!socket)
        return deviceUri;
    if (socket->port == kRawPrintingPort) {
        for (const MonitorPort& monitor : m_monitorPorts)
            if (sameSpoolerName(monitor.serverAddress, socket->host))
                return monitor.portName;
    }
    for (const StandardTcpIpPort& added : m_addedPorts)
        if (sameSpoolerName(added.hostName, socket->host) && added.portNumber == socket->port)
            return added.name;
    if (socket->port == kRawPrintingPort)
        return std::string(kTcpPortPrefix) + socket->host;
    return deviceUri;
}

std::optional<std::string> CupsPortMap::deviceUriOf(std::string_view portName) const
{
    if (sameSpoolerName(portName, kParallelPort))
        return std::string(kParallelDevice);
    for (const MonitorPort& monitor : m_monitorPorts) {
        if (sameSpoolerName(monitor.portName, portName)) {
            // The first monitor port with this name decides: an address that cannot go into a URI
            // fails here instead of falling through to the later rules.
            if (!isPlainHostName(monitor.serverAddress))
                return std::nullopt;
            return socketUri(monitor.serverAddress, kRawPrintingPort);
        }
    }
    for (const StandardTcpIpPort& added : m_addedPorts) {
        if (sameSpoolerName(added.name, portName)) {
            if (!isPlainHostName(added.hostName) || !validPortNumber(added.portNumber))
                return std::nullopt;
            return socketUri(added.hostName, added.portNumber);
        }
    }
    if (startsWithIgnoringCase(portName, kTcpPortPrefix)) {
        const std::string host(portName.substr(kTcpPortPrefix.size()));
        if (isPlainHostName(host))
            return socketUri(host, kRawPrintingPort);
    }
    if (isDeviceUri(portName))
        return std::string(portName);
    return std::nullopt;
}

std::vector<PortInfo2> CupsPortMap::ports(const std::vector<std::string>& queueUris) const
{
    const std::string local(kLocalPortMonitor);
    const std::string tcp(kStandardTcpIpPortMonitorName);
    std::vector<PortInfo2> ports{{std::string(kParallelPort), local, local}};
    for (const StandardTcpIpPort& added : m_addedPorts)
        ports.push_back({added.name, tcp, tcp});
    for (const MonitorPort& monitor : m_monitorPorts)
        ports.push_back({monitor.portName, monitor.monitorName, monitor.monitorName});

    // Each queue URI adds at most one entry: a second queue on the same port finds the first one
    // already listed.
    for (const std::string& uri : queueUris) {
        const std::string name = portOf(uri);
        const bool listed = std::any_of(ports.begin(), ports.end(),
                                        [&](const PortInfo2& port) { return sameSpoolerName(port.pPortName, name); });
        if (listed)
            continue;
        // What is not listed yet is either a raw socket port named after its
        // host or a device URI standing for itself.
        const bool rawSocket = name != uri;
        ports.push_back({name, rawSocket ? tcp : local, rawSocket ? tcp : local});
    }
    return ports;
}

}  // namespace kavex::spooler
