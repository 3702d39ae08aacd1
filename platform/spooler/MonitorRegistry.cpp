/*
 * Keeps print monitors as subkeys of the Monitors key; a subkey counts as a registered monitor
 * only while it has a "Driver" value, and it may carry a "Port" value. registeredMonitors is the
 * single reader: monitors puts the two built-in monitors in front of its list, ports turns each
 * monitor's Port into a port entry, and add and remove check it before changing a key. add loads
 * the monitor library from the system folder to learn its port name, while remove deletes the
 * values but leaves the key. sameSpoolerName, the case-insensitive name comparison the spooler
 * code shares, is defined here too.
 */
#include "platform/spooler/MonitorRegistry.h"

#include "platform/files/Library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kavex::spooler {
namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

constexpr std::string_view kMonitorsKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors";
// Always listed and never removable, whatever the registry holds.
constexpr std::array<std::string_view, 2> kBuiltInMonitors{"Local Port", kStandardTcpIpPortMonitorName};

bool isBuiltIn(std::string_view name)
{
    return std::any_of(kBuiltInMonitors.begin(), kBuiltInMonitors.end(),
                       [&](std::string_view builtIn) { return sameSpoolerName(builtIn, name); });
}

bool knownEnvironment(std::string_view environment)
{
    // An empty environment is accepted; the others must match exactly, case included.
    return environment.empty() || environment == "Windows 4.0" || environment == "Windows NT x86";
}

struct RegisteredMonitor
{
    std::string name;
    std::string port;
};

// The registered monitors in key order; ERROR_SUCCESS with none when the key is missing.
win32::LONG registeredMonitors(registry::Store& store, std::vector<RegisteredMonitor>& out)
{
    out.clear();
    Key monitors;
    const win32::LONG opened = store.openKey(RootKey::LocalMachine, kMonitorsKey, Access::Read, monitors);
    if (opened == win32::ERROR_FILE_NOT_FOUND)
        return win32::ERROR_SUCCESS;
    if (opened != win32::ERROR_SUCCESS)
        return opened;
    std::string name;
    for (win32::DWORD index = 0; monitors.enumKey(index, name) == win32::ERROR_SUCCESS; ++index) {
        Key monitor;
        std::string driver;
        // A subkey that can't be opened or lacks "Driver" is skipped, which hides both a
        // half-written monitor and a removed one whose key remains.
        if (monitors.openKey(name, Access::Read, monitor) != win32::ERROR_SUCCESS ||
            monitor.queryString("Driver", driver) != win32::ERROR_SUCCESS)
            continue;
        RegisteredMonitor entry{name, {}};
        // Port is optional and starts empty.
        monitor.queryString("Port", entry.port);
        out.push_back(std::move(entry));
    }
    return win32::ERROR_SUCCESS;
}

}  // namespace

bool sameSpoolerName(std::string_view a, std::string_view b)
{
    // The four-iterator equal also requires equal lengths, and casting to unsigned char keeps
    // bytes above 127 from reaching tolower as negative values: "lpt1:" matches "LPT1:", but
    // "LPT1" does not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

MonitorRegistry::MonitorRegistry(registry::Store& store, std::filesystem::path systemFolder)
    : m_store(store)
    , m_systemFolder(std::move(systemFolder))
{
}

win32::LONG MonitorRegistry::monitors(std::vector<MonitorInfo1>& out) const
{
    std::vector<RegisteredMonitor> registered;
    // A registry error is still returned, but the built-in monitors are listed anyway, since the
    // list is filled regardless.
    const win32::LONG result = registeredMonitors(m_store, registered);
    out.clear();
    for (std::string_view builtIn : kBuiltInMonitors)
        out.push_back({std::string(builtIn)});
    for (const RegisteredMonitor& monitor : registered)
        out.push_back({monitor.name});
    return result;
}

win32::LONG MonitorRegistry::add(const MonitorInfo2& monitor)
{
    if (monitor.pName.empty() || monitor.pDLLName.empty())
        return win32::ERROR_INVALID_PARAMETER;
    if (!knownEnvironment(monitor.pEnvironment))
        return ERROR_INVALID_ENVIRONMENT;
    std::vector<MonitorInfo1> known;
    if (const win32::LONG listed = monitors(known); listed != win32::ERROR_SUCCESS)
        return listed;
    // Duplicates are refused without regard to case, built-in names included.
    if (std::any_of(known.begin(), known.end(),
                    [&](const MonitorInfo1& entry) { return sameSpoolerName(entry.pName, monitor.pName); }))
        return ERROR_PRINT_MONITOR_ALREADY_INSTALLED;

    // The library's name is a file of the system folder, never a path.
    if (monitor.pDLLName.find_first_of("/\\") != std::string::npos)
        return win32::ERROR_INVALID_PARAMETER;
    files::Library library;
    // A library that fails to load from the system folder fails the add with the load's error,
    // before anything is written.
    if (const win32::LONG loaded = library.load(m_systemFolder / monitor.pDLLName); loaded != win32::ERROR_SUCCESS)
        return loaded;
    std::string port;
    // The port-name export is optional: a library without it, or one that returns null, gives a
    // monitor with no port.
    if (auto portName = library.function<const char*()>(kMonitorPortNameExport); portName != nullptr) {
        if (const char* text = portName(); text != nullptr)
            port = text;
    }

    Key key;
    const std::string path = std::string(kMonitorsKey) + "\\" + monitor.pName;
    if (const win32::LONG created = m_store.createKey(RootKey::LocalMachine, path, key);
        created != win32::ERROR_SUCCESS)
        return created;
    // Port is written before Driver, so once the monitor is listed, its port is listed with it.
    if (!port.empty()) {
        if (const win32::LONG written = key.setString("Port", port); written != win32::ERROR_SUCCESS)
            return written;
    }
    // Written last: the monitor counts as registered only once it is complete.
    return key.setString("Driver", monitor.pDLLName);
}

win32::LONG MonitorRegistry::remove(std::string_view environment, std::string_view name,
                                    const std::function<bool(std::string_view port)>& portInUse)
{
    if (!knownEnvironment(environment))
        return ERROR_INVALID_ENVIRONMENT;
    // Built-in monitors always count as in use.
    if (isBuiltIn(name))
        return ERROR_PRINT_MONITOR_IN_USE;
    std::vector<RegisteredMonitor> registered;
    if (const win32::LONG listed = registeredMonitors(m_store, registered); listed != win32::ERROR_SUCCESS)
        return listed;
    const auto found = std::find_if(registered.begin(), registered.end(), [&](const RegisteredMonitor& monitor) {
        return sameSpoolerName(monitor.name, name);
    });
    if (found == registered.end())
        return ERROR_UNKNOWN_PRINT_MONITOR;
    // A monitor with a port is removed only when portInUse returns false for that port; a monitor
    // without a port never asks.
    if (!found->port.empty() && portInUse(found->port))
        return ERROR_PRINT_MONITOR_IN_USE;

    Key key;
    // The stored spelling of the name addresses the key, whatever case the caller used.
    const std::string path = std::string(kMonitorsKey) + "\\" + found->name;
    if (const win32::LONG opened = m_store.openKey(RootKey::LocalMachine, path, Access::Write, key);
        opened != win32::ERROR_SUCCESS)
        return opened;
    // Deleting Driver is what unregisters the monitor; the key itself stays, and the result of
    // deleting Port is not checked.
    if (const win32::LONG deleted = key.deleteValue("Driver"); deleted != win32::ERROR_SUCCESS)
        return deleted;
    key.deleteValue("Port");
    return win32::ERROR_SUCCESS;
}

win32::LONG MonitorRegistry::ports(std::vector<PortInfo2>& out) const
{
    std::vector<RegisteredMonitor> registered;
    const win32::LONG result = registeredMonitors(m_store, registered);
    out.clear();
    for (const RegisteredMonitor& monitor : registered) {
        // Only monitors with a port contribute, with the monitor's name in both remaining fields.
        if (!monitor.port.empty())
            out.push_back({monitor.port, monitor.name, monitor.name});
    }
    return result;
}

std::string MonitorRegistry::serverAddress(std::string_view monitorName) const
{
    Key key;
    std::string address;
    const std::string path = std::string(kMonitorsKey) + "\\" + std::string(monitorName);
    // Reads the key whether or not the monitor is registered; a missing key or value gives "".
    if (m_store.openKey(RootKey::LocalMachine, path, Access::Read, key) == win32::ERROR_SUCCESS)
        key.queryString("Server Address", address);
    return address;
}

}  // namespace kavex::spooler
