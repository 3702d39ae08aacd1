#pragma once
// An adapter's IPv4 settings on the real machine, as the system keeps them.

#include <string>
#include <vector>

namespace kavex::net {

struct Ipv4Address
{
    std::string address;  // dotted decimal
    int prefix = 0;       // 0 to 32

    bool operator==(const Ipv4Address&) const = default;
};

struct Ipv4Settings
{
    bool dhcp = false;  // the address comes from a DHCP server
    std::vector<Ipv4Address> addresses;
    std::string gateway;  // the default route's, "" for none
    std::vector<std::string> dnsServers;
    std::vector<std::string> searchDomains;

    bool operator==(const Ipv4Settings&) const = default;
};

}  // namespace kavex::net
