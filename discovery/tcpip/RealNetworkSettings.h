#pragma once
// The real Linux PC: the adapters and IPv4 settings of a network backend
// (NetworkManager or netlink), shown in the NT layout (preferred and
// alternate DNS server). Any change of the IPv4 settings, DNS included, is
// put in effect by restarting the adapter, and the computer is never
// restarted.

#include "discovery/tcpip/NetworkSettings.h"
#include "platform/net/NetworkConfiguration.h"

#include <map>

namespace kavex::discovery {

class RealNetworkSettings : public NetworkSettings
{
public:
    // The configuration must outlive this object.
    explicit RealNetworkSettings(net::NetworkConfiguration& configuration);

    PlatformClass platformClass() const override { return PlatformClass::WinNT5; }
    bool mayChange() override;
    AdapterTable adapters() override;
    void readAdapter(const AdapterSlot& adapter, TcpipFields& fields) override;
    void readPcDns(TcpipFields&) override {}
    ApplyResult apply(const TcpipFields& fields, const AdapterSlot& adapter) override;
    RestartResult restartAdapter(const AdapterSlot& adapter, const ApplyResult& applied) override;
    bool offersComputerRestart() const override { return false; }
    void restartComputer(const std::function<void(const QString&)>&) override {}

private:
    net::NetworkAdapter adapterOf(const AdapterSlot& slot) const;

    net::NetworkConfiguration& configuration_;
    std::map<std::string, net::NetworkAdapter> adapters_;  // by AdapterSlot::InstanceKey
};

// The fields of the dialog for settings, and settings for the fields: the
// first address, its mask, the gateway, two DNS servers and the search list
// (commas). before gives what the fields do not show (further addresses and
// servers), which stays as it was. A mask that is no prefix gives nothing.
void showIpv4Settings(const net::Ipv4Settings& settings, TcpipFields& fields);
std::optional<net::Ipv4Settings> ipv4SettingsOf(const TcpipFields& fields, const net::Ipv4Settings& before);

}  // namespace kavex::discovery
