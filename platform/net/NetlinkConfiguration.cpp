/*
 * Runs the backend that talks to the kernel over netlink. Adapters are the kernel's links that are
 * neither loopback nor without broadcast, and each is named by its interface name. Every other
 * method first looks that name up again through linkIndex, and an index of 0 means the adapter is
 * gone. settings combines the link's addresses, its default gateway and DNS, taken from resolved
 * or else from the resolv.conf file. apply changes addresses, routes and DNS where they differ
 * from before, and restart takes the link down and up. The kernel_ calls return 0 on success and
 * otherwise an errno value, which failed() turns into text.
 */
#include "platform/net/NetlinkConfiguration.h"

#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kavex::net {

namespace {

QString interfaceText(const NetworkAdapter& adapter)
{
    return QString::fromStdString(adapter.interfaceName);
}

QString failed(const QString& what, int error)
{
    // Appends strerror's text for the errno value, giving "what: reason".
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

QString addressText(const Ipv4Address& address)
{
    return QString::fromStdString(address.address) + u'/' + QString::number(address.prefix);
}

}  // namespace

NetlinkConfiguration::NetlinkConfiguration(ResolvedDns resolved, std::string resolvConf)
    : resolved_(std::move(resolved)), resolvConf_(std::move(resolvConf))
{
}

bool NetlinkConfiguration::mayChange()
{
    // Only an effective user id of 0 may change links, routes and addresses here; any other user
    // gets false, and no password prompt is offered.
    return ::geteuid() == 0;
}

std::vector<NetworkAdapter> NetlinkConfiguration::adapters()
{
    std::vector<NetworkAdapter> found;
    for (const KernelLink& link : kernel_.links()) {
        // The interface name serves as the id, the interface name and the description all at once.
        if ((link.flags & IFF_LOOPBACK) || !(link.flags & IFF_BROADCAST))
            continue;
        found.push_back({link.name, link.name, QString::fromStdString(link.name)});
    }
    return found;
}

int NetlinkConfiguration::linkIndex(const NetworkAdapter& adapter) const
{
    // Finds the index by interface name in kernel_.links(). When no link has that name it returns
    // 0, which callers read as "the adapter is gone".
    for (const KernelLink& link : kernel_.links())
        if (link.name == adapter.interfaceName)
            return link.index;
    return 0;
}

std::optional<Ipv4Settings> NetlinkConfiguration::settings(const NetworkAdapter& adapter)
{
    const int index = linkIndex(adapter);
    if (index == 0)
        return std::nullopt;
    Ipv4Settings found;
    for (const KernelAddress& address : kernel_.addresses(index)) {
        // One dynamic address, meaning one given with a lifetime, is enough to report the whole
        // adapter as DHCP.
        found.dhcp = found.dhcp || address.dynamic;
        found.addresses.push_back(address.address);
    }
    found.gateway = kernel_.defaultGateway(index);
    const std::optional<ResolverServers> linkDns = resolved_.runs() ? resolved_.link(index) : std::nullopt;
    // The servers that resolved has for this link come first. When resolved does not run, or has
    // nothing for the link, the file at resolvConf_ is read instead.
    const ResolverServers dns = linkDns ? *linkDns : readResolvConf(resolvConf_);
    found.dnsServers = dns.servers;
    found.searchDomains = dns.searchDomains;
    return found;
}

ApplyOutcome NetlinkConfiguration::apply(const NetworkAdapter& adapter, const Ipv4Settings& settings,
                                         const Ipv4Settings& before)
{
    ApplyOutcome outcome;
    const int index = linkIndex(adapter);
    if (index == 0) {
        outcome.failure = QStringLiteral("The network adapter %1 is gone.").arg(interfaceText(adapter));
        return outcome;
    }
    // Switching DHCP on cannot be done by this backend, so it fails before anything is touched.
    // Staying on DHCP, or switching it off, carries on.
    if (settings.dhcp && !before.dhcp) {
        outcome.failure = QStringLiteral("DHCP cannot be switched on for %1: no network manager runs that would ask "
                                         "a DHCP server for an address.")
                              .arg(interfaceText(adapter));
        return outcome;
    }
    // When DHCP stays on, the addresses are left alone and only the gateway and DNS below may
    // change.
    if (!settings.dhcp) {
        // The new addresses first, so that the link is never without one.
        for (const Ipv4Address& address : settings.addresses)
            if (const int error = kernel_.addAddress(index, address)) {
                // A failing add ends the whole apply as a failure, although addresses added
                // earlier in this loop stay on the link.
                outcome.failure = failed(QStringLiteral("The address %1 could not be given to %2")
                                             .arg(addressText(address), interfaceText(adapter)),
                                         error);
                return outcome;
            }
        for (const KernelAddress& old : kernel_.addresses(index))
            if (std::find(settings.addresses.begin(), settings.addresses.end(), old.address) == settings.addresses.end())
                if (const int error = kernel_.deleteAddress(index, old.address))
                    outcome.notApplied << failed(QStringLiteral("The old address %1 could not be taken from %2")
                                                     .arg(addressText(old.address), interfaceText(adapter)),
                                                 error);
    }
    if (settings.gateway != before.gateway) {
        // Every default route of the link is dropped before the new one is added, so a changed
        // gateway never leaves two default routes.
        if (const int error = kernel_.deleteDefaultRoutes(index))
            outcome.notApplied << failed(QStringLiteral("The old default route of %1 could not be removed")
                                             .arg(interfaceText(adapter)),
                                         error);
        // An empty gateway means none: the old routes are removed and nothing takes their place.
        if (!settings.gateway.empty())
            if (const int error = kernel_.addDefaultRoute(index, settings.gateway))
                outcome.notApplied << failed(QStringLiteral("The default gateway %1 could not be set on %2")
                                                 .arg(QString::fromStdString(settings.gateway), interfaceText(adapter)),
                                             error);
    }
    // DNS is touched only when the servers or the search domains changed, and resolved then gets
    // both together as the link's set.
    if (settings.dnsServers != before.dnsServers || settings.searchDomains != before.searchDomains) {
        if (!resolved_.runs())
            outcome.notApplied << QStringLiteral("The DNS servers and search domains of %1 were not set: "
                                                 "systemd-resolved, which would take them, does not run.")
                                      .arg(interfaceText(adapter));
        else if (const auto problem = resolved_.setLink(index, {settings.dnsServers, settings.searchDomains}))
            outcome.notApplied << QStringLiteral("The DNS servers of %1 were not set: %2")
                                      .arg(interfaceText(adapter), *problem);
    }
    return outcome;
}

std::optional<QString> NetlinkConfiguration::restart(const NetworkAdapter& adapter)
{
    const int index = linkIndex(adapter);
    if (index == 0)
        return QStringLiteral("The network adapter %1 is gone.").arg(interfaceText(adapter));
    // The gateway is read while the route still exists, so it can be added back after the link
    // comes up.
    const std::string gateway = kernel_.defaultGateway(index);
    if (const int error = kernel_.setLinkUp(index, false))
        return failed(QStringLiteral("%1 could not be restarted").arg(interfaceText(adapter)), error);
    // If bringing the link up fails, the link stays down and the text says so.
    if (const int error = kernel_.setLinkUp(index, true))
        return failed(QStringLiteral("%1 could not be switched on again").arg(interfaceText(adapter)), error);
    if (!gateway.empty())
        if (const int error = kernel_.addDefaultRoute(index, gateway))
            return failed(QStringLiteral("The default gateway %1 could not be set on %2 again")
                              .arg(QString::fromStdString(gateway), interfaceText(adapter)),
                          error);
    return std::nullopt;
}

}  // namespace kavex::net
