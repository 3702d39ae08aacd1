/*
 * Builds the list of adapters that carry TCP/IP and that the packet driver can open, from the
 * registry in either the NT or the 9x layout. BuildAdapterList picks one of two walks. Each walk
 * goes over the subkeys of one root, stops at kMaxAdapters slots, and skips any entry whose keys
 * or values cannot be read. Before a slot is added, its device name is checked through
 * AdapterCanOpen. The 9x walk also searches the Enum tree recursively through FindBindingKey to
 * reach the device key behind each TCP/IP binding.
 */
#include "discovery/tcpip/AdapterList.h"

#include "discovery/tcpip/TcpipKeys.h"
#include "platform/net/PacketDriver.h"
#include "platform/registry/Store.h"
#include "platform/registry/SubkeyNames.h"

namespace kavex::discovery {

namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

// The status of queryString is not checked, so callers treat an empty result as a missing value.
std::string readString(const Key& key, std::string_view name)
{
    std::string value;
    key.queryString(name, value);
    return value;
}

std::string withoutLastComponent(const std::string& path)
{
    // Drops the last backslash-separated part: "Enum\\PCI\\X\\Bindings" gives "Enum\\PCI\\X". A
    // path without a backslash gives "", and openKey is then asked to open that.
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

AdapterList::AdapterList(registry::Store& registry, const net::PacketDriver& packetDriver)
    : registry_(registry), packetDriver_(packetDriver)
{
}

AdapterTable AdapterList::BuildAdapterList(bool ntStyle) const
{
    return ntStyle ? buildNt() : build9x();
}

AdapterTable AdapterList::buildNt() const
{
    AdapterTable table;
    const std::string classKey = kNetworkClassKey;
    for (const std::string& subkey : registry::subkeyNames(registry_, RootKey::LocalMachine, classKey)) {
        // The cap is checked before anything is opened, so the table never grows past
        // kMaxAdapters.
        if (table.size() == kMaxAdapters)
            break;
        Key adapter;
        if (registry_.openKey(RootKey::LocalMachine, classKey + '\\' + subkey, Access::Read, adapter)
            != win32::ERROR_SUCCESS)
            continue;
        const std::string id = readString(adapter, "NetCfgInstanceId");
        const std::string description = readString(adapter, "DriverDesc");
        // Only the instance id is required; an adapter with an empty DriverDesc is still listed.
        if (id.empty())
            continue;
        Key tcpip;
        // The Tcpip parameters key is only opened, never read. Its presence is what marks the
        // adapter as bound to TCP/IP.
        if (registry_.openKey(RootKey::LocalMachine, std::string(kServicesKey) + '\\' + id + "\\Parameters\\Tcpip",
                              Access::Read, tcpip)
            != win32::ERROR_SUCCESS)
            continue;
        // The packet driver is asked for the device by its NT name, "\\Device\\" followed by the
        // instance id.
        if (!AdapterCanOpen("\\Device\\" + id))
            continue;
        table.push_back({id, subkey, QString::fromStdString(description)});
    }
    return table;
}

AdapterTable AdapterList::build9x() const
{
    AdapterTable table;
    for (const std::string& binding : registry::subkeyNames(registry_, RootKey::LocalMachine, kMstcpBindingsKey)) {
        if (table.size() == kMaxAdapters)
            break;
        Key bindingKey;
        if (registry_.openKey(RootKey::LocalMachine, std::string(kMstcpBindingsKey) + '\\' + binding, Access::Read,
                              bindingKey)
            != win32::ERROR_SUCCESS)
            continue;
        // "NetTrans\0001": the transport instance follows the class name.
        const std::string driver = readString(bindingKey, "Driver");
        // Requiring more than nine characters keeps substr in range. A shorter Driver value gives
        // an empty transport, and the binding is then skipped below.
        const std::string transport = driver.size() > 9 ? driver.substr(9, 4) : std::string();

        // Searches the whole Enum tree for a key holding a value named "MSTCP\\<binding>". That
        // key sits one level under the device key, which is why its parent is opened next.
        const std::string bindingList = FindBindingKey(kEnumKey, "MSTCP\\" + binding);
        if (bindingList.empty() || transport.empty())
            continue;
        Key device;
        if (registry_.openKey(RootKey::LocalMachine, withoutLastComponent(bindingList), Access::Read, device)
            != win32::ERROR_SUCCESS)
            continue;
        const std::string description = readString(device, "DeviceDesc");
        const std::string deviceDriver = readString(device, "Driver");
        // The dial-up adapter carries TCP/IP too but is no network card.
        if (description.empty() || readString(device, "CompatibleIDs") == "*PNP8387")
            continue;
        // The instance is the last four characters of the device's Driver value. A value shorter
        // than four characters gives "", which AdapterCanOpen rejects.
        const std::string instance = deviceDriver.size() >= 4 ? deviceDriver.substr(deviceDriver.size() - 4) : "";
        if (!AdapterCanOpen(instance))
            continue;
        // On the 9x line the slot has no class key; InstanceKey holds the four-character transport
        // instance.
        table.push_back({transport, {}, QString::fromStdString(description)});
    }
    return table;
}

std::string AdapterList::FindBindingKey(std::string_view root, std::string_view valueName) const
{
    std::string found;
    searchBinding(std::string(root), valueName, 0, found);
    return found;
}

void AdapterList::searchBinding(const std::string& path, std::string_view valueName, int depth,
                                std::string& found) const
{
    Key key;
    // The depth limit bounds the recursion. A key that cannot be opened ends the search along that
    // branch only.
    if (depth > static_cast<int>(registry::kMaxKeyDepth)
        || registry_.openKey(RootKey::LocalMachine, path, Access::Read, key) != win32::ERROR_SUCCESS)
        return;
    std::string name;
    // Every match overwrites found, so the last key in depth-first order wins. The value's data is
    // never read.
    for (win32::DWORD i = 0; key.enumValue(i, name) == win32::ERROR_SUCCESS; ++i)
        if (name == valueName)
            found = path;
    // The key is closed before descending, so open handles do not pile up one per recursion level.
    key.close();
    for (const std::string& subkey : registry::subkeyNames(registry_, RootKey::LocalMachine, path))
        searchBinding(path + '\\' + subkey, valueName, depth + 1, found);
}

bool AdapterList::AdapterCanOpen(std::string_view deviceName) const
{
    // An empty name is rejected without asking the driver.
    return !deviceName.empty() && packetDriver_.canOpenAdapter(deviceName);
}

}  // namespace kavex::discovery
