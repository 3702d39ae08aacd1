#pragma once
// The System of this machine: the Windows version from the emulated
// registry (WindowsVersion.h), the language and temporary folder from the
// environment, the system folder in the machine folder of the registry's
// store, the computer name from the host name. Every call asks anew.

#include "platform/system/Environment.h"
#include "platform/system/System.h"

namespace kavex::registry {
class Store;
}

namespace kavex::system {

class HostSystem : public System
{
public:
    // The store must outlive this object.
    explicit HostSystem(registry::Store& registry, EnvironmentLookup environment = processEnvironment());

    OsVersionInfo versionEx() const override;
    LANGID defaultLanguageId() const override;
    std::filesystem::path systemFolder() const override;
    std::filesystem::path temporaryFolder() const override;
    std::string computerName() const override;

private:
    registry::Store& m_registry;
    EnvironmentLookup m_environment;
};

}  // namespace kavex::system
