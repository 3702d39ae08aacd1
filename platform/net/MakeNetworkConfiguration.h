#pragma once
// The backend of the real machine: NetworkManager when it runs on the system
// bus, the kernel over netlink otherwise.

#include "platform/net/NetworkConfiguration.h"

#include <QDBusConnection>

#include <memory>

namespace kavex::net {

std::unique_ptr<NetworkConfiguration> makeNetworkConfiguration(const QDBusConnection& systemBus);

}  // namespace kavex::net
