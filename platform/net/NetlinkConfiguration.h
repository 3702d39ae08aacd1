#pragma once
// The real machine without NetworkManager: the kernel's interfaces over
// netlink, DNS through systemd-resolved when it runs (else read from
// resolv.conf). Changes need root. An address given with a lifetime counts as
// one from DHCP; switching DHCP on is left to a network manager.

#include "platform/net/NetworkConfiguration.h"
#include "platform/net/ResolvedDns.h"
#include "platform/net/Rtnetlink.h"

namespace kavex::net {

class NetlinkConfiguration : public NetworkConfiguration
{
public:
    // resolvConf: where the resolver's servers are read when resolved does not run.
    explicit NetlinkConfiguration(ResolvedDns resolved, std::string resolvConf = "/etc/resolv.conf");

    bool mayChange() override;
    std::vector<NetworkAdapter> adapters() override;
    std::optional<Ipv4Settings> settings(const NetworkAdapter& adapter) override;
    ApplyOutcome apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                       const Ipv4Settings& before) override;
    // Link down and up; the default route, which going down removes, is put back.
    std::optional<QString> restart(const NetworkAdapter& adapter) override;

private:
    int linkIndex(const NetworkAdapter& adapter) const;

    Rtnetlink kernel_;
    ResolvedDns resolved_;
    std::string resolvConf_;
};

}  // namespace kavex::net
