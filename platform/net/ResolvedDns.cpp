/*
 * Reads and sets one link's DNS servers and search domains in systemd-resolved over D-Bus. The
 * constructor registers the D-Bus marshalling of two structs once per process; link and setLink
 * need it to decode resolved's a(iay) and a(sb) and to encode their arguments. link asks the
 * manager for the link's object path, then reads that object's DNS and Domains properties. setLink
 * calls SetLinkDNS and then SetLinkDomains on the manager. Only IPv4 servers cross in either
 * direction.
 */
#include "platform/net/ResolvedDns.h"

#include "platform/net/DbusCalls.h"
#include "platform/net/ResolvedNames.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

#include <arpa/inet.h>

namespace {

// One entry of resolved's a(iay): an address family and the address's bytes.
struct LinkAddress
{
    int family = 0;
    QByteArray address;
};

// One entry of its a(sb): a domain and whether it only routes lookups.
struct LinkDomain
{
    QString name;
    bool routingOnly = false;
};

QDBusArgument& operator<<(QDBusArgument& argument, const LinkAddress& address)
{
    argument.beginStructure();
    argument << address.family << address.address;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, LinkAddress& address)
{
    argument.beginStructure();
    argument >> address.family >> address.address;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const LinkDomain& domain)
{
    argument.beginStructure();
    argument << domain.name << domain.routingOnly;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, LinkDomain& domain)
{
    argument.beginStructure();
    argument >> domain.name >> domain.routingOnly;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(LinkAddress)
Q_DECLARE_METATYPE(LinkDomain)

namespace kavex::net {

namespace {

QString text(const char* name)
{
    return QString::fromLatin1(name);
}

void registerTypes()
{
    // A function-local static runs the registration once, even with several instances or threads.
    static const bool registered = [] {
        qDBusRegisterMetaType<LinkAddress>();
        qDBusRegisterMetaType<QList<LinkAddress>>();
        qDBusRegisterMetaType<LinkDomain>();
        qDBusRegisterMetaType<QList<LinkDomain>>();
        return true;
    }();
    (void)registered;
}

}  // namespace

ResolvedDns::ResolvedDns(QDBusConnection bus) : bus_(std::move(bus))
{
    registerTypes();
}

bool ResolvedDns::runs() const
{
    return serviceRuns(bus_, text(resolved::kService));
}

std::optional<ResolverServers> ResolvedDns::link(int linkIndex) const
{
    const QDBusMessage reply = callService(bus_, text(resolved::kService), text(resolved::kManagerPath),
                                           text(resolved::kManagerInterface), QStringLiteral("GetLink"), {linkIndex});
    // An error reply, or a reply without the path argument, gives nothing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QString path = reply.arguments().front().value<QDBusObjectPath>().path();
    const QVariant dns = serviceProperty(bus_, text(resolved::kService), path, text(resolved::kLinkInterface),
                                         QStringLiteral("DNS"));
    const QVariant domains = serviceProperty(bus_, text(resolved::kService), path, text(resolved::kLinkInterface),
                                             QStringLiteral("Domains"));
    // A missing DNS property gives nothing, while a missing Domains property only leaves
    // searchDomains empty.
    if (!dns.isValid())
        return std::nullopt;
    ResolverServers found;
    for (const LinkAddress& address : qdbus_cast<QList<LinkAddress>>(dns.value<QDBusArgument>())) {
        char printed[INET_ADDRSTRLEN] = {};
        // Entries of another family, or with a byte count other than four, are skipped, so IPv6
        // servers never appear.
        if (address.family == AF_INET && address.address.size() == 4
            && ::inet_ntop(AF_INET, address.address.constData(), printed, sizeof printed))
            found.servers.push_back(printed);
    }
    // Routing-only entries are not search domains, so only entries whose flag is false are kept.
    if (domains.isValid())
        for (const LinkDomain& domain : qdbus_cast<QList<LinkDomain>>(domains.value<QDBusArgument>()))
            if (!domain.routingOnly)
                found.searchDomains.push_back(domain.name.toStdString());
    return found;
}

std::optional<QString> ResolvedDns::setLink(int linkIndex, const ResolverServers& servers) const
{
    QList<LinkAddress> addresses;
    for (const std::string& server : servers.servers) {
        in_addr parsed{};
        // Servers that are not dotted IPv4 are dropped without error; each one kept is sent as its
        // four bytes in network order.
        if (::inet_pton(AF_INET, server.c_str(), &parsed) == 1)
            addresses.append({AF_INET, QByteArray(reinterpret_cast<const char*>(&parsed), sizeof parsed)});
    }
    QList<LinkDomain> domains;
    // Every domain is sent as a search domain, never as routing-only.
    for (const std::string& domain : servers.searchDomains)
        domains.append({QString::fromStdString(domain), false});
    // DNS is set before domains. If the first call fails, the function returns at once and the
    // domains are left untouched.
    for (const auto& [method, argument] :
         {std::pair{QStringLiteral("SetLinkDNS"), QVariant::fromValue(addresses)},
          std::pair{QStringLiteral("SetLinkDomains"), QVariant::fromValue(domains)}}) {
        const QDBusMessage reply = callService(bus_, text(resolved::kService), text(resolved::kManagerPath),
                                               text(resolved::kManagerInterface), method, {linkIndex, argument});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return errorText(reply);
    }
    // Nothing here means both calls got a reply.
    return std::nullopt;
}

}  // namespace kavex::net
