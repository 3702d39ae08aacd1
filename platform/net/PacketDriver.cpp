/*
 * Answers whether the packet driver could open an adapter by looking its device name up in the
 * emulated machine's registry. canOpenAdapter picks the lookup from the name's form. A name longer
 * than "\Device\" that starts with it (any case) is taken as an NT GUID and matched against the
 * NetCfgInstanceId of each subkey of the network class key. Any other name is opened as one 9x
 * instance subkey. Both paths end in saysPresent, so only a nonzero AdapterPresent DWORD makes the
 * answer true.
 */
#include "platform/net/PacketDriver.h"

#include "platform/registry/Store.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace kavex::net {

namespace {

constexpr std::string_view kDevicePrefix = "\\Device\\";
constexpr std::string_view kNtClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr std::string_view k9xClassKey = "System\\CurrentControlSet\\Services\\Class\\Net";
constexpr std::string_view kPresentValue = "AdapterPresent";

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A value that cannot be read as a DWORD leaves present at 0, so a missing or mistyped value
// counts as absent.
bool saysPresent(const registry::Key& adapterKey)
{
    std::uint32_t present = 0;
    return adapterKey.queryDword(kPresentValue, present) == win32::ERROR_SUCCESS && present != 0;
}

// The class subkey whose NetCfgInstanceId is guid.
bool ntAdapterPresent(registry::Store& registry, std::string_view guid)
{
    registry::Key classKey;
    if (registry.openKey(registry::RootKey::LocalMachine, kNtClassKey, registry::Access::Read, classKey)
        != win32::ERROR_SUCCESS)
        return false;
    std::string subKeyName;
    // Enumeration stops at the first index enumKey rejects. The first subkey whose id matches
    // decides the answer, even when its AdapterPresent says no.
    for (win32::DWORD index = 0; classKey.enumKey(index, subKeyName) == win32::ERROR_SUCCESS; ++index) {
        registry::Key adapterKey;
        std::string instanceId;
        if (classKey.openKey(subKeyName, registry::Access::Read, adapterKey) == win32::ERROR_SUCCESS
            && adapterKey.queryString("NetCfgInstanceId", instanceId) == win32::ERROR_SUCCESS
            && equalIgnoringAsciiCase(instanceId, guid))
            return saysPresent(adapterKey);
    }
    return false;
}

bool adapter9xPresent(registry::Store& registry, std::string_view instance)
{
    // The name is one key name; a backslash would reach into other keys.
    if (instance.empty() || instance.find('\\') != std::string_view::npos)
        return false;
    registry::Key adapterKey;
    return registry.openKey(registry::RootKey::LocalMachine, std::string(k9xClassKey) + "\\" + std::string(instance),
                            registry::Access::Read, adapterKey)
        == win32::ERROR_SUCCESS
        && saysPresent(adapterKey);
}

}  // namespace

PacketDriver::PacketDriver(registry::Store& registry)
    : m_registry(registry)
{
}

bool PacketDriver::canOpenAdapter(std::string_view deviceName) const
{
    // A name that is exactly the prefix with nothing after it falls through to the 9x lookup,
    // where its backslashes make it fail.
    if (deviceName.size() > kDevicePrefix.size()
        && equalIgnoringAsciiCase(deviceName.substr(0, kDevicePrefix.size()), kDevicePrefix))
        return ntAdapterPresent(m_registry, deviceName.substr(kDevicePrefix.size()));
    return adapter9xPresent(m_registry, deviceName);
}

}  // namespace kavex::net
