/*
 * Answers each System query by handing the stored registry store or environment lookup to a free
 * function of this layer. Nothing is cached, so a registry or environment change shows on the next
 * call.
 */
#include "platform/system/HostSystem.h"

#include "platform/registry/Store.h"
#include "platform/system/ComputerName.h"
#include "platform/system/Folders.h"
#include "platform/system/WindowsVersion.h"

#include <utility>

namespace kavex::system {

HostSystem::HostSystem(registry::Store& registry, EnvironmentLookup environment)
    : m_registry(registry)
    , m_environment(std::move(environment))
{
}

OsVersionInfo HostSystem::versionEx() const
{
    return readWindowsVersion(m_registry);
}

LANGID HostSystem::defaultLanguageId() const
{
    return systemDefaultLanguageId(m_environment);
}

std::filesystem::path HostSystem::systemFolder() const
{
    // The machine folder comes from the registry store, so the system folder lies under the same
    // folder as that store's files.
    return system::systemFolder(m_registry.folder());
}

std::filesystem::path HostSystem::temporaryFolder() const
{
    return system::temporaryFolder(m_environment);
}

std::string HostSystem::computerName() const
{
    // Read from the host name, so the environment lookup passed in has no effect on it.
    return hostComputerName();
}

}  // namespace kavex::system
