#pragma once
// The network adapters of the real machine and their IPv4 settings: reading,
// changing and restarting them. One backend per system service that manages
// them (NetworkManager, or the kernel itself over netlink), chosen once, when
// first used (makeNetworkConfiguration, NetworkConfigurationOnFirstUse).
//
// Calls may block briefly (a D-Bus call waits a second at most). Texts that
// report a problem name what could not be done, for the window to show.

#include "platform/net/Ipv4Settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace kavex::net {

struct NetworkAdapter
{
    std::string id;             // the backend's name for it (a D-Bus path, an interface name)
    std::string interfaceName;  // "eth0"
    QString description;        // what the user sees

    bool operator==(const NetworkAdapter&) const = default;
};

struct ApplyOutcome
{
    // Nothing was applied, and why.
    std::optional<QString> failure;
    // Applied in part: what was not, each naming it.
    QStringList notApplied;
};

class NetworkConfiguration
{
public:
    virtual ~NetworkConfiguration() = default;

    // Whether this user may change the settings (asking for a password where
    // the system does so when the change is made).
    virtual bool mayChange() = 0;
    virtual std::vector<NetworkAdapter> adapters() = 0;
    // Nothing when they cannot be read.
    virtual std::optional<Ipv4Settings> settings(const NetworkAdapter& adapter) = 0;
    // Makes settings the adapter's; before is what settings() read, so that
    // only what changed is touched. Where the backend needs it, the change
    // takes effect with restart().
    virtual ApplyOutcome apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                               const Ipv4Settings& before) = 0;
    // Restarts the adapter with its settings: nothing, or why it failed.
    virtual std::optional<QString> restart(const NetworkAdapter& adapter) = 0;
};

}  // namespace kavex::net
