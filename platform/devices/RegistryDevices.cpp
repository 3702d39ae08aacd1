/*
 * Serves the device installer calls from the emulated registry. getClassDevs walks Enum three
 * levels deep (enumerator, device, instance) and hands each instance path, numbered by nodeFor, to
 * a RegistryDeviceSet. The set answers enumeration and the Service property from those paths,
 * stores one property change request per node, and changeState applies it by rewriting
 * DevNodeStatus and Problem. getDevNodeStatus maps a node number back to its path through nodes_,
 * whose numbers stay fixed across sets.
 */
#include "platform/devices/RegistryDevices.h"

#include "platform/registry/Store.h"
#include "platform/registry/SubkeyNames.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace kavex::devices {

namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

// The full paths of the subkeys of path.
std::vector<std::string> subkeys(registry::Store& store, const std::string& path)
{
    std::vector<std::string> paths;
    for (const std::string& name : registry::subkeyNames(store, RootKey::LocalMachine, path))
        paths.push_back(path + '\\' + name);
    return paths;
}

class RegistryDeviceSet : public DeviceInfoSet
{
public:
    // The index given to enumDeviceInfo is a position in devices, in the order getClassDevs found
    // them.
    RegistryDeviceSet(registry::Store& store, std::vector<std::pair<win32::DWORD, std::string>> devices)
        : store_(store), devices_(std::move(devices))
    {
    }

    win32::LONG enumDeviceInfo(win32::DWORD index, SP_DEVINFO_DATA& device) const override
    {
        if (index >= devices_.size())
            return win32::ERROR_NO_MORE_ITEMS;
        device.DevInst = devices_[index].first;
        return win32::ERROR_SUCCESS;
    }

    win32::LONG getDeviceRegistryProperty(const SP_DEVINFO_DATA& device, win32::DWORD property, std::uint8_t* buffer,
                                          win32::DWORD bufferSize, win32::DWORD* requiredSize) const override
    {
        // A node that is not in this set is refused before the property is considered.
        const std::string* path = pathOf(device);
        if (!path)
            return win32::ERROR_INVALID_PARAMETER;
        if (property != SPDRP_SERVICE)
            return win32::ERROR_INVALID_DATA;
        Key key;
        std::string service;
        if (store_.openKey(RootKey::LocalMachine, *path, Access::Read, key) != win32::ERROR_SUCCESS
            || key.queryString("Service", service) != win32::ERROR_SUCCESS)
            return win32::ERROR_INVALID_DATA;
        // Counts the terminating null: LongServiceName, 15 characters, needs 16 bytes.
        const auto size = static_cast<win32::DWORD>(service.size() + 1);
        if (requiredSize)
            *requiredSize = size;
        // The size is reported before the buffer check, so a caller can ask with a small or null
        // buffer and retry with it.
        if (!buffer || bufferSize < size)
            return win32::ERROR_INSUFFICIENT_BUFFER;
        std::memcpy(buffer, service.c_str(), size);
        return win32::ERROR_SUCCESS;
    }

    win32::LONG setClassInstallParams(const SP_DEVINFO_DATA& device, const SP_PROPCHANGE_PARAMS& params) override
    {
        // A default-constructed request has InstallFunction 0 and is refused.
        if (!pathOf(device) || params.ClassInstallHeader.cbSize != sizeof(SP_CLASSINSTALL_HEADER)
            || params.ClassInstallHeader.InstallFunction != DIF_PROPERTYCHANGE)
            return win32::ERROR_INVALID_PARAMETER;
        // A later request replaces the earlier one, and changeState leaves it stored, so it can be
        // carried out again.
        requests_[device.DevInst] = params;
        return win32::ERROR_SUCCESS;
    }

    win32::LONG changeState(const SP_DEVINFO_DATA& device) override
    {
        const std::string* path = pathOf(device);
        const auto request = requests_.find(device.DevInst);
        if (!path || request == requests_.end())
            return win32::ERROR_INVALID_PARAMETER;
        const SP_PROPCHANGE_PARAMS& params = request->second;
        const bool enable = params.StateChange == DICS_ENABLE;
        // StateChange and Scope are checked only here, so a bad request can be stored but not
        // carried out; both scopes act alike.
        if ((!enable && params.StateChange != DICS_DISABLE)
            || (params.Scope != DICS_FLAG_CONFIGSPECIFIC && params.Scope != DICS_FLAG_GLOBAL))
            return win32::ERROR_INVALID_PARAMETER;

        Key key;
        // Opening for write comes first, so a read-only hive fails with the store's error before
        // anything is read.
        if (const win32::LONG opened = store_.openKey(RootKey::LocalMachine, *path, Access::Write, key);
            opened != win32::ERROR_SUCCESS)
            return opened;
        win32::DWORD refuse = 0;
        win32::DWORD status = 0;
        // A missing RefuseChange allows the change; only a nonzero value refuses it.
        if (key.queryDword("RefuseChange", refuse) == win32::ERROR_SUCCESS && refuse != 0)
            return win32::ERROR_ACCESS_DENIED;
        if (key.queryDword("DevNodeStatus", status) != win32::ERROR_SUCCESS)
            return win32::ERROR_INVALID_PARAMETER;
        // Only the problem bit changes: 0x2000 becomes 0x2400 when disabled and 0x2000 again when
        // enabled.
        const win32::DWORD newStatus = enable ? (status & ~DN_HAS_PROBLEM) : (status | DN_HAS_PROBLEM);
        if (const win32::LONG written = key.setDword("DevNodeStatus", newStatus); written != win32::ERROR_SUCCESS)
            return written;
        // Status is written first, so a failure here leaves the new status with the old problem
        // number.
        return key.setDword("Problem", enable ? 0 : CM_PROB_DISABLED);
    }

private:
    const std::string* pathOf(const SP_DEVINFO_DATA& device) const
    {
        for (const auto& [node, path] : devices_)
            if (node == device.DevInst)
                return &path;
        return nullptr;
    }

    registry::Store& store_;
    std::vector<std::pair<win32::DWORD, std::string>> devices_;
    std::map<win32::DWORD, SP_PROPCHANGE_PARAMS> requests_;
};

}  // namespace

RegistryDevices::RegistryDevices(registry::Store& registry) : registry_(registry) {}

std::unique_ptr<DeviceInfoSet> RegistryDevices::getClassDevs(win32::DWORD flags)
{
    // Only the set this layer can build: every present device of every class.
    if ((flags & DIGCF_ALLCLASSES) == 0)
        return nullptr;
    std::vector<std::pair<win32::DWORD, std::string>> devices;
    // Only keys exactly three levels under Enum become devices; every one counts as present,
    // whatever DIGCF_PRESENT says.
    for (const std::string& enumerator : subkeys(registry_, kDeviceEnumKey))
        for (const std::string& device : subkeys(registry_, enumerator))
            for (const std::string& instance : subkeys(registry_, device))
                devices.emplace_back(nodeFor(instance), instance);
    // The set is a snapshot: instances added later appear only in a new set.
    return std::make_unique<RegistryDeviceSet>(registry_, std::move(devices));
}

CONFIGRET RegistryDevices::getDevNodeStatus(win32::DWORD devInst, win32::DWORD& status, win32::DWORD& problem) const
{
    // Node numbers start at 1, so 0 and numbers past nodes_ are unknown.
    if (devInst == 0 || devInst > nodes_.size())
        return CR_NO_SUCH_DEVNODE;
    Key key;
    win32::DWORD readStatus = 0;
    // A key without DevNodeStatus reads as no such node.
    if (registry_.openKey(RootKey::LocalMachine, nodes_[devInst - 1], Access::Read, key) != win32::ERROR_SUCCESS
        || key.queryDword("DevNodeStatus", readStatus) != win32::ERROR_SUCCESS)
        return CR_NO_SUCH_DEVNODE;
    win32::DWORD readProblem = 0;
    key.queryDword("Problem", readProblem);
    // The outputs are written only on success.
    status = readStatus;
    problem = readProblem;
    return CR_SUCCESS;
}

win32::DWORD RegistryDevices::nodeFor(const std::string& path)
{
    // A known path keeps its number, so repeated getClassDevs calls give the same node; nodes_
    // only grows, the first path being node 1.
    const auto found = std::find(nodes_.begin(), nodes_.end(), path);
    if (found != nodes_.end())
        return static_cast<win32::DWORD>(found - nodes_.begin() + 1);
    nodes_.push_back(path);
    return static_cast<win32::DWORD>(nodes_.size());
}

}  // namespace kavex::devices
