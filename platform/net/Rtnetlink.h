#pragma once
// The kernel's interfaces, IPv4 addresses and default routes over rtnetlink
// (libmnl builds and parses the messages). Each call opens a socket of its own
// in the calling thread's network namespace. Changes need root
// (CAP_NET_ADMIN); they return 0 or the errno the kernel answered.

#include "platform/net/Ipv4Settings.h"

#include <string>
#include <vector>

namespace kavex::net {

struct KernelLink
{
    int index = 0;
    std::string name;
    unsigned flags = 0;  // IFF_UP, IFF_BROADCAST, IFF_LOOPBACK, ...
};

struct KernelAddress
{
    Ipv4Address address;
    bool dynamic = false;  // given with a lifetime (by a DHCP client), not permanent
};

class Rtnetlink
{
public:
    std::vector<KernelLink> links() const;
    std::vector<KernelAddress> addresses(int linkIndex) const;
    // The gateway of the main table's default route out of that link; ""
    // for none or one without a gateway.
    std::string defaultGateway(int linkIndex) const;

    int addAddress(int linkIndex, const Ipv4Address& address) const;
    int deleteAddress(int linkIndex, const Ipv4Address& address) const;
    // Every default route of the main table out of that link.
    int deleteDefaultRoutes(int linkIndex) const;
    int addDefaultRoute(int linkIndex, const std::string& gateway) const;
    int setLinkUp(int linkIndex, bool up) const;
};

}  // namespace kavex::net
