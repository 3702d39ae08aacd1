/*
 * Carries the SocketApi calls onto plain POSIX sockets, each returning 0 or the errno value of the
 * failed call. sendToInterface picks the outgoing interface per datagram through an IP_PKTINFO
 * control message. broadcastInterfaces lists the indexes of interfaces that are up, broadcast
 * capable and not loopback, through ioctl queries on the given socket.
 */
#include "common/discovery_protocol/PosixSocketApi.h"

#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kavex::protocol {
namespace {

int resultOf(int callResult)
{
    // Any nonzero result, not only -1, is reported as errno.
    return callResult == 0 ? 0 : errno;
}

}  // namespace

int PosixSocketApi::startup()
{
    return 0;
}

void PosixSocketApi::cleanup() {}

int PosixSocketApi::createUdpSocket(int& socket)
{
    // SOCK_CLOEXEC keeps the descriptor from passing into programs started with exec.
    socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return socket >= 0 ? 0 : errno;
}

int PosixSocketApi::enableBroadcast(int socket)
{
    const int on = 1;
    return resultOf(::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on));
}

int PosixSocketApi::bindAny(int socket, std::uint16_t port)
{
    // No SO_REUSEADDR: a second program bound to the port must make this fail.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    return resultOf(::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local));
}

int PosixSocketApi::sendTo(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination)
{
    const ssize_t sent = ::sendto(socket, datagram.data(), datagram.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    return sent >= 0 ? 0 : errno;
}

int PosixSocketApi::sendToInterface(int socket, std::span<const std::uint8_t> datagram,
                                    const sockaddr_in& destination, unsigned interfaceIndex)
{
    iovec payload{const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
    // The buffer is aligned for cmsghdr and sized by CMSG_SPACE, so exactly one in_pktinfo header
    // fits and CMSG_FIRSTHDR is not null.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = const_cast<sockaddr_in*>(&destination);
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    // No source address: the kernel takes one of that interface's.
    in_pktinfo info{};
    // ipi_ifindex selects the interface the datagram leaves through; the destination stays the one
    // given.
    info.ipi_ifindex = static_cast<int>(interfaceIndex);
    std::memcpy(CMSG_DATA(header), &info, sizeof info);
    return ::sendmsg(socket, &message, 0) >= 0 ? 0 : errno;
}

std::vector<unsigned> PosixSocketApi::broadcastInterfaces(int socket)
{
    // Asked through the socket itself, so that the answer is about the
    // network the socket lives in. SIOCGIFCONF lists one entry per IPv4 address.
    std::vector<ifreq> entries(16);
    ifconf list{};
    for (;;) {
        list.ifc_len = static_cast<int>(entries.size() * sizeof(ifreq));
        list.ifc_req = entries.data();
        if (::ioctl(socket, SIOCGIFCONF, &list) != 0)
            return {};
        // A full list may have been cut short, so the buffer doubles until the kernel leaves room:
        // 16 entries, then 32, 64 and so on.
        if (static_cast<std::size_t>(list.ifc_len) < entries.size() * sizeof(ifreq))
            break;
        entries.resize(entries.size() * 2);
    }
    // ifc_len now holds the bytes written, so only the entries returned are kept.
    entries.resize(static_cast<std::size_t>(list.ifc_len) / sizeof(ifreq));

    std::vector<unsigned> indexes;
    // entry is a copy because the flag and index ioctls overwrite the address part of the ifreq.
    for (ifreq entry : entries) {
        if (entry.ifr_addr.sa_family != AF_INET || ::ioctl(socket, SIOCGIFFLAGS, &entry) != 0)
            continue;
        // Flags are read as unsigned short so that a negative short does not spread its sign into
        // the high bits.
        const unsigned flags = static_cast<unsigned short>(entry.ifr_flags);
        if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)
            || ::ioctl(socket, SIOCGIFINDEX, &entry) != 0)
            continue;
        // An interface with two addresses counts once.
        const auto index = static_cast<unsigned>(entry.ifr_ifindex);
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end())
            indexes.push_back(index);
    }
    return indexes;
}

void PosixSocketApi::close(int socket)
{
    ::close(socket);
}

}  // namespace kavex::protocol
