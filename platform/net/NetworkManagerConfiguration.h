#pragma once
// The real machine with NetworkManager: its managed Ethernet and Wi-Fi devices
// and the IPv4 settings of each device's active connection. Applying updates
// the connection (Update2, kept on disk); the restart activates it again on
// the device. Every call waits a second at most.

#include "platform/net/NetworkConfiguration.h"

#include <QDBusConnection>

#include <sys/types.h>
#include <unistd.h>

namespace kavex::net {

class NetworkManagerConfiguration : public NetworkConfiguration
{
public:
    // user: whose rights mayChange tells.
    explicit NetworkManagerConfiguration(QDBusConnection bus, uid_t user = ::geteuid());

    // Whether NetworkManager runs on that bus.
    static bool runsOn(const QDBusConnection& bus);

    // Root, or NetworkManager grants settings.modify.system ("yes", or "auth":
    // polkit then asks for a password).
    bool mayChange() override;
    std::vector<NetworkAdapter> adapters() override;
    std::optional<Ipv4Settings> settings(const NetworkAdapter& adapter) override;
    ApplyOutcome apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                       const Ipv4Settings& before) override;
    std::optional<QString> restart(const NetworkAdapter& adapter) override;

private:
    // The settings object of the device's active connection; "" without one.
    QString connectionOf(const NetworkAdapter& adapter) const;
    QVariant deviceProperty(const QString& device, const char* name) const;

    QDBusConnection bus_;
    uid_t user_;
};

}  // namespace kavex::net
