/*
 * Parses a resolv.conf file into ResolverServers line by line; a file that cannot be opened gives
 * an empty result because getline fails at once.
 */
#include "platform/net/ResolverServers.h"

#include <arpa/inet.h>

#include <fstream>
#include <sstream>

namespace kavex::net {

ResolverServers readResolvConf(const std::string& path)
{
    ResolverServers found;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "nameserver") {
            std::string server;
            in_addr parsed{};
            // Only the first word after nameserver counts, and only if it parses as IPv4, so IPv6
            // servers are skipped.
            if (words >> server && ::inet_pton(AF_INET, server.c_str(), &parsed) == 1)
                found.servers.push_back(server);
        } else if (keyword == "search") {
            // A later search line replaces an earlier one, as for the resolver.
            found.searchDomains.clear();
            for (std::string domain; words >> domain;)
                found.searchDomains.push_back(domain);
        }
    }
    return found;
}

}  // namespace kavex::net
