/*
 * Uses rtnetlink through libmnl to list the kernel's links, IPv4 addresses and default routes, and
 * to change them. Every operation builds a Request (a buffer holding a netlink header, one family
 * header and attributes) and hands it to transact. transact opens a fresh socket, sends the
 * request and feeds each answer to an optional handler until the dump or acknowledgement ends.
 * Readers filter the dumped messages in their handlers. Writers ask for an acknowledgement, so
 * transact returns the kernel's errno. Queries ignore transact's error and return whatever they
 * collected.
 */
#include "platform/net/Rtnetlink.h"

#include <libmnl/libmnl.h>

#include <arpa/inet.h>
#include <linux/if_addr.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace kavex::net {

namespace {

using MessageHandler = std::function<void(const nlmsghdr&)>;

struct SocketCloser
{
    void operator()(mnl_socket* socket) const { mnl_socket_close(socket); }
};
using NetlinkSocket = std::unique_ptr<mnl_socket, SocketCloser>;

// Sends one request and reads every answer to it, handing each message to
// handle: 0, or the errno of the failure (an error the kernel sent back
// included).
int transact(nlmsghdr* request, const MessageHandler& handle = {})
{
    // A new socket is opened per call, and the kernel picks the port id that mnl_cb_run later
    // checks answers against.
    const NetlinkSocket socket(mnl_socket_open2(NETLINK_ROUTE, SOCK_CLOEXEC));
    if (!socket || mnl_socket_bind(socket.get(), 0, MNL_SOCKET_AUTOPID) < 0)
        return errno;
    const unsigned portId = mnl_socket_get_portid(socket.get());
    // The current time serves as the sequence number; mnl_cb_run fails on answers that carry a
    // different one.
    request->nlmsg_seq = static_cast<unsigned>(std::time(nullptr));
    if (mnl_socket_sendto(socket.get(), request, request->nlmsg_len) < 0)
        return errno;
    std::vector<char> buffer(MNL_SOCKET_BUFFER_SIZE);
    // A captureless lambda converts to the C callback type. The handler travels through the data
    // pointer, and an empty std::function is skipped.
    const auto callback = [](const nlmsghdr* message, void* data) {
        if (const auto* handler = static_cast<const MessageHandler*>(data); *handler)
            (*handler)(*message);
        return MNL_CB_OK;
    };
    for (;;) {
        const ssize_t length = mnl_socket_recvfrom(socket.get(), buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        const int result = mnl_cb_run(buffer.data(), static_cast<size_t>(length), request->nlmsg_seq, portId,
                                      callback, const_cast<MessageHandler*>(&handle));
        // mnl_cb_run returns below zero for an NLMSG_ERROR with a nonzero code, after setting
        // errno from it. It returns MNL_CB_STOP on NLMSG_DONE or on an acknowledgement of zero.
        // Any other result means more messages follow.
        if (result < 0)
            return errno;
        if (result == MNL_CB_STOP)
            return 0;
    }
}

// The attributes of one message, by type.
template <std::size_t Count>
std::array<const nlattr*, Count> attributesOf(const nlmsghdr& message, std::size_t headerSize)
{
    // Attributes are indexed by type in a Count-sized array. Types at or past Count and malformed
    // attributes stay null, and a repeated type overwrites the earlier entry.
    std::array<const nlattr*, Count> attributes{};
    mnl_attr_parse(
        &message, static_cast<unsigned>(headerSize),
        [](const nlattr* attribute, void* data) {
            auto& found = *static_cast<std::array<const nlattr*, Count>*>(data);
            const auto type = static_cast<std::size_t>(mnl_attr_get_type(attribute));
            if (type < Count && mnl_attr_validate(attribute, MNL_TYPE_UNSPEC) >= 0)
                found[type] = attribute;
            return MNL_CB_OK;
        },
        &attributes);
    return attributes;
}

std::string addressText(const nlattr* attribute)
{
    // A missing attribute, or any payload other than four bytes, gives the empty string that
    // callers treat as no address.
    if (!attribute || mnl_attr_get_payload_len(attribute) != sizeof(in_addr))
        return {};
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, mnl_attr_get_payload(attribute), text, sizeof text);
    return text;
}

bool parseAddress(const std::string& text, in_addr& address)
{
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

struct Request
{
    // header points into this buffer, so the buffer must never reallocate. Returning a Request
    // moves the vector, which keeps its storage, so header stays valid; a copy would point into
    // the old buffer.
    std::vector<char> buffer = std::vector<char>(MNL_SOCKET_BUFFER_SIZE);
    nlmsghdr* header;

    Request(std::uint16_t type, std::uint16_t flags) : header(mnl_nlmsg_put_header(buffer.data()))
    {
        header->nlmsg_type = type;
        header->nlmsg_flags = NLM_F_REQUEST | flags;
    }
    // Appends a zeroed family header of type T after the netlink header; call it once, before any
    // attribute is added.
    template <class T>
    T* extra()
    {
        return static_cast<T*>(mnl_nlmsg_put_extra_header(header, sizeof(T)));
    }
};

int changeAddress(std::uint16_t type, std::uint16_t flags, int linkIndex, const Ipv4Address& address)
{
    in_addr local{};
    // A non-IPv4 address, or a prefix outside 0..32, is rejected with EINVAL before anything is
    // sent.
    if (!parseAddress(address.address, local) || address.prefix < 0 || address.prefix > 32)
        return EINVAL;
    Request request(type, NLM_F_ACK | flags);
    auto* message = request.extra<ifaddrmsg>();
    message->ifa_family = AF_INET;
    message->ifa_prefixlen = static_cast<unsigned char>(address.prefix);
    message->ifa_scope = RT_SCOPE_UNIVERSE;
    message->ifa_index = static_cast<unsigned>(linkIndex);
    mnl_attr_put(request.header, IFA_LOCAL, sizeof local, &local);
    mnl_attr_put(request.header, IFA_ADDRESS, sizeof local, &local);
    if (type == RTM_NEWADDR && address.prefix < 31) {
        in_addr broadcast = local;
        broadcast.s_addr |= htonl(address.prefix == 0 ? 0xFFFFFFFFu : (1u << (32 - address.prefix)) - 1);
        mnl_attr_put(request.header, IFA_BROADCAST, sizeof broadcast, &broadcast);
    }
    return transact(request.header);
}

Request defaultRouteRequest(std::uint16_t type, std::uint16_t flags)
{
    Request request(type, flags);
    auto* route = request.extra<rtmsg>();
    route->rtm_family = AF_INET;
    route->rtm_table = RT_TABLE_MAIN;
    route->rtm_protocol = RTPROT_STATIC;
    route->rtm_scope = RT_SCOPE_UNIVERSE;
    route->rtm_type = RTN_UNICAST;
    return request;
}

struct DefaultRoute
{
    std::string gateway;
    bool hasGateway = false;
};

std::vector<DefaultRoute> defaultRoutes(int linkIndex)
{
    // Dumps every route and keeps only IPv4 main-table entries with destination length 0 whose
    // output interface is linkIndex.
    Request request = defaultRouteRequest(RTM_GETROUTE, NLM_F_DUMP);
    std::vector<DefaultRoute> routes;
    transact(request.header, [&](const nlmsghdr& message) {
        const auto* route = static_cast<const rtmsg*>(mnl_nlmsg_get_payload(&message));
        if (message.nlmsg_type != RTM_NEWROUTE || route->rtm_family != AF_INET || route->rtm_dst_len != 0
            || route->rtm_table != RT_TABLE_MAIN)
            return;
        const auto attributes = attributesOf<RTA_MAX + 1>(message, sizeof(rtmsg));
        if (!attributes[RTA_OIF] || static_cast<int>(mnl_attr_get_u32(attributes[RTA_OIF])) != linkIndex)
            return;
        // A default route without RTA_GATEWAY is still listed, with hasGateway false and an empty
        // gateway.
        routes.push_back({addressText(attributes[RTA_GATEWAY]), attributes[RTA_GATEWAY] != nullptr});
    });
    return routes;
}

}  // namespace

std::vector<KernelLink> Rtnetlink::links() const
{
    Request request(RTM_GETLINK, NLM_F_DUMP);
    // AF_UNSPEC asks for links of every family; messages without a name are skipped.
    request.extra<ifinfomsg>()->ifi_family = AF_UNSPEC;
    std::vector<KernelLink> found;
    transact(request.header, [&](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWLINK)
            return;
        const auto* link = static_cast<const ifinfomsg*>(mnl_nlmsg_get_payload(&message));
        const auto attributes = attributesOf<IFLA_MAX + 1>(message, sizeof(ifinfomsg));
        if (!attributes[IFLA_IFNAME])
            return;
        found.push_back({link->ifi_index, mnl_attr_get_str(attributes[IFLA_IFNAME]), link->ifi_flags});
    });
    return found;
}

std::vector<KernelAddress> Rtnetlink::addresses(int linkIndex) const
{
    Request request(RTM_GETADDR, NLM_F_DUMP);
    request.extra<ifaddrmsg>()->ifa_family = AF_INET;
    std::vector<KernelAddress> found;
    transact(request.header, [&](const nlmsghdr& message) {
        const auto* address = static_cast<const ifaddrmsg*>(mnl_nlmsg_get_payload(&message));
        if (message.nlmsg_type != RTM_NEWADDR || address->ifa_family != AF_INET
            || static_cast<int>(address->ifa_index) != linkIndex)
            return;
        const auto attributes = attributesOf<IFA_MAX + 1>(message, sizeof(ifaddrmsg));
        // IFA_LOCAL is the address itself; IFA_ADDRESS is used only when IFA_LOCAL is absent.
        const std::string local = addressText(attributes[IFA_LOCAL] ? attributes[IFA_LOCAL] : attributes[IFA_ADDRESS]);
        if (local.empty())
            return;
        // IFA_FLAGS, where present, holds all the flags; ifa_flags only the low eight.
        const std::uint32_t flags = attributes[IFA_FLAGS] ? mnl_attr_get_u32(attributes[IFA_FLAGS]) : address->ifa_flags;
        found.push_back({{local, address->ifa_prefixlen}, (flags & IFA_F_PERMANENT) == 0});
    });
    return found;
}

std::string Rtnetlink::defaultGateway(int linkIndex) const
{
    // The first default route that has a gateway wins; routes without one are passed over.
    for (const DefaultRoute& route : defaultRoutes(linkIndex))
        if (route.hasGateway)
            return route.gateway;
    return {};
}

int Rtnetlink::addAddress(int linkIndex, const Ipv4Address& address) const
{
    // NLM_F_REPLACE makes adding an address that already exists update it rather than fail.
    return changeAddress(RTM_NEWADDR, NLM_F_CREATE | NLM_F_REPLACE, linkIndex, address);
}

int Rtnetlink::deleteAddress(int linkIndex, const Ipv4Address& address) const
{
    return changeAddress(RTM_DELADDR, 0, linkIndex, address);
}

int Rtnetlink::deleteDefaultRoutes(int linkIndex) const
{
    for (const DefaultRoute& route : defaultRoutes(linkIndex)) {
        // Each route found is deleted in its own transaction, matched by its output interface and
        // gateway.
        Request request = defaultRouteRequest(RTM_DELROUTE, NLM_F_ACK);
        mnl_attr_put_u32(request.header, RTA_OIF, static_cast<std::uint32_t>(linkIndex));
        in_addr gateway{};
        if (route.hasGateway && parseAddress(route.gateway, gateway))
            mnl_attr_put(request.header, RTA_GATEWAY, sizeof gateway, &gateway);
        // ESRCH means the route is already gone and is not an error. Any other failure stops the
        // loop and leaves the later routes in place.
        if (const int error = transact(request.header); error != 0 && error != ESRCH)
            return error;
    }
    return 0;
}

int Rtnetlink::addDefaultRoute(int linkIndex, const std::string& gateway) const
{
    in_addr address{};
    if (!parseAddress(gateway, address))
        return EINVAL;
    // Create-or-replace, so an equal default route in the main table is replaced rather than added
    // a second time.
    Request request = defaultRouteRequest(RTM_NEWROUTE, NLM_F_ACK | NLM_F_CREATE | NLM_F_REPLACE);
    mnl_attr_put_u32(request.header, RTA_OIF, static_cast<std::uint32_t>(linkIndex));
    mnl_attr_put(request.header, RTA_GATEWAY, sizeof address, &address);
    return transact(request.header);
}

int Rtnetlink::setLinkUp(int linkIndex, bool up) const
{
    Request request(RTM_NEWLINK, NLM_F_ACK);
    auto* link = request.extra<ifinfomsg>();
    link->ifi_family = AF_UNSPEC;
    link->ifi_index = linkIndex;
    // ifi_change limits the change to IFF_UP, so the link's other flags stay as they are.
    link->ifi_change = IFF_UP;
    link->ifi_flags = up ? IFF_UP : 0;
    return transact(request.header);
}

}  // namespace kavex::net
