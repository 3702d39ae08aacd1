#include "tools/device_simulator/InterfaceAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kavex::simulator {
namespace {

class NetlinkSocket {
public:
    NetlinkSocket() : descriptor_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    {
        if (descriptor_ < 0)
            throw std::runtime_error(std::string("netlink socket: ") + std::strerror(errno));
    }
    ~NetlinkSocket() { ::close(descriptor_); }
    NetlinkSocket(const NetlinkSocket&) = delete;
    NetlinkSocket& operator=(const NetlinkSocket&) = delete;

    // Sends one request and returns the error of its acknowledgement (0 = done).
    int request(nlmsghdr& message)
    {
        message.nlmsg_seq = ++sequence_;
        if (::send(descriptor_, &message, message.nlmsg_len, 0) < 0)
            return errno;
        alignas(nlmsghdr) char reply[4096];
        for (;;) {
            const ssize_t received = ::recv(descriptor_, reply, sizeof reply, 0);
            if (received < 0)
                return errno;
            unsigned length = static_cast<unsigned>(received);
            for (auto* answer = reinterpret_cast<nlmsghdr*>(reply); NLMSG_OK(answer, length);
                 answer = NLMSG_NEXT(answer, length)) {
                if (answer->nlmsg_seq == sequence_ && answer->nlmsg_type == NLMSG_ERROR)
                    return -reinterpret_cast<nlmsgerr*>(NLMSG_DATA(answer))->error;
            }
        }
    }

private:
    int descriptor_;
    unsigned sequence_ = 0;
};

struct AddAddressRequest {
    nlmsghdr header;
    ifaddrmsg address;
    char attributes[64];
};

void appendAttribute(nlmsghdr& header, unsigned short type, const void* data, unsigned short length)
{
    auto* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(&header) + NLMSG_ALIGN(header.nlmsg_len));
    attribute->rta_type = type;
    attribute->rta_len = static_cast<unsigned short>(RTA_LENGTH(length));
    std::memcpy(RTA_DATA(attribute), data, length);
    header.nlmsg_len = NLMSG_ALIGN(header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
}

}  // namespace

std::string firstLanInterface()
{
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::string found;
    for (const ifaddrs* entry = interfaces; entry && found.empty(); entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK))
            found = entry->ifa_name;
    }
    ::freeifaddrs(interfaces);
    return found;
}

void addAddresses(const std::string& interface, const std::vector<std::string>& addresses)
{
    const unsigned index = ::if_nametoindex(interface.c_str());
    if (index == 0)
        throw std::runtime_error("no interface " + interface);
    NetlinkSocket netlink;
    for (const std::string& text : addresses) {
        in_addr address{};
        if (::inet_pton(AF_INET, text.c_str(), &address) != 1)
            throw std::runtime_error("not an IPv4 address: " + text);
        AddAddressRequest request{};
        request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
        request.header.nlmsg_type = RTM_NEWADDR;
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL;
        request.address.ifa_family = AF_INET;
        request.address.ifa_prefixlen = 32;
        request.address.ifa_index = index;
        appendAttribute(request.header, IFA_LOCAL, &address, sizeof address);
        appendAttribute(request.header, IFA_ADDRESS, &address, sizeof address);
        const int error = netlink.request(request.header);
        if (error != 0 && error != EEXIST)
            throw std::runtime_error("cannot add " + text + " to " + interface + ": " + std::strerror(error));
    }
}

}  // namespace kavex::simulator
