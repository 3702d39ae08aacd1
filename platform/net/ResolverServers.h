#pragma once
// The DNS servers and search domains the resolver uses.

#include <string>
#include <vector>

namespace kavex::net {

struct ResolverServers
{
    std::vector<std::string> servers;  // IPv4, dotted decimal
    std::vector<std::string> searchDomains;
};

// The "nameserver" (IPv4 only) and "search" lines of a resolv.conf file;
// nothing from a file that cannot be read.
ResolverServers readResolvConf(const std::string& path = "/etc/resolv.conf");

}  // namespace kavex::net
