/*
 * Decides the backend each time it is called. It returns a NetworkManagerConfiguration when
 * NetworkManager owns its name on the given system bus. Otherwise it returns a
 * NetlinkConfiguration whose DNS goes through resolved on that same bus.
 */
#include "platform/net/MakeNetworkConfiguration.h"

#include "platform/net/NetlinkConfiguration.h"
#include "platform/net/NetworkManagerConfiguration.h"

namespace kavex::net {

std::unique_ptr<NetworkConfiguration> makeNetworkConfiguration(const QDBusConnection& systemBus)
{
    if (NetworkManagerConfiguration::runsOn(systemBus))
        return std::make_unique<NetworkManagerConfiguration>(systemBus);
    return std::make_unique<NetlinkConfiguration>(ResolvedDns(systemBus));
}

}  // namespace kavex::net
