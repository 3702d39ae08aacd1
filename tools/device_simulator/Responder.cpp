/*
 * Runs the UDP side of the simulator. The constructor encodes each device's answer once, and
 * listen binds the discovery socket with packet information enabled. run then waits in ppoll until
 * a datagram arrives, the deadline passes or a stop signal is caught. Each received datagram is
 * logged and, when it is a query, answered by sending every prebuilt answer with the device's
 * address set as its source through IP_PKTINFO control data. listen must come before run, and
 * answers_ and devices_ share their indexes.
 */
#include "tools/device_simulator/Responder.h"

#include "common/discovery_protocol/DatagramClass.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kavex::simulator {
namespace {

using namespace kavex::protocol;

std::string addressText(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// Any datagram with the query's header is answered, whatever its length.
bool isQuery(const std::uint8_t* bytes, std::size_t length)
{
    // The zero-filled copy lets the header be read even from a datagram shorter than it; the
    // length test below then rejects such datagrams.
    PacketBuffer packet{};
    std::copy_n(bytes, std::min(length, packet.size()), packet.begin());
    const NetPacketHeader header = readHeader(packet);
    return length >= NET_PACKET_HEADER_SIZE && classify(header) == DatagramClass::Query
        && header.OpCode == NET_CMD_ID_GETINFO;
}

// A datagram with room for its packet information: the header's destination
// address when received, the source address to use when sent.
class PacketInfoMessage {
public:
    // The peer and the data buffer belong to the caller and must outlive the message.
    PacketInfoMessage(sockaddr_in& peer, void* bytes, std::size_t size) : data_{bytes, size}
    {
        message.msg_name = &peer;
        message.msg_namelen = sizeof peer;
        message.msg_iov = &data_;
        message.msg_iovlen = 1;
        message.msg_control = control_;
        message.msg_controllen = sizeof control_;
    }
    // message points into this object's own iovec and control buffer, so a copy would still point
    // into the original; copying is therefore deleted.
    PacketInfoMessage(const PacketInfoMessage&) = delete;
    PacketInfoMessage& operator=(const PacketInfoMessage&) = delete;

    msghdr message{};

private:
    iovec data_;
    // Aligned and sized for exactly one in_pktinfo control header, as the CMSG macros require.
    alignas(cmsghdr) char control_[CMSG_SPACE(sizeof(in_pktinfo))] = {};
};

long nanosecondsUntil(const timespec& deadline)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Example: a deadline of 10.2 s and a now of 9.9 s give 1 s plus -700000000 ns, that is
    // 300000000 ns; a past deadline gives zero or less.
    return (deadline.tv_sec - now.tv_sec) * 1'000'000'000L + (deadline.tv_nsec - now.tv_nsec);
}

}  // namespace

Responder::Responder(std::vector<SimulatedDevice> devices, std::FILE* log, long paceMicroseconds)
    : devices_(std::move(devices)), log_(log), paceMicroseconds_(paceMicroseconds)
{
    // Answers are encoded once here so that each query only sends; answers_[i] belongs to
    // devices_[i].
    for (const SimulatedDevice& device : devices_)
        answers_.push_back(answerOf(device));
}

Responder::~Responder()
{
    if (socket_ >= 0)
        ::close(socket_);
}

void Responder::listen()
{
    // A failed socket call leaves socket_ negative, which the combined test below reports before
    // any setsockopt is tried.
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Bursts of hundreds of answers must not be cut short by a small buffer.
    const int bufferSize = 4 << 20;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(DISCOVERY_PORT);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // IP_PKTINFO makes recvmsg report each datagram's destination and lets sendmsg choose the
    // source address. Binding the wildcard address receives broadcasts as well as datagrams sent
    // to each device address. SO_SNDBUFFORCE needs CAP_NET_ADMIN, so listen throws without it.
    if (socket_ < 0 || ::setsockopt(socket_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0
        || ::setsockopt(socket_, SOL_SOCKET, SO_SNDBUFFORCE, &bufferSize, sizeof bufferSize) != 0
        || ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error(std::string("cannot listen on UDP port 9999: ") + std::strerror(errno));
}

void Responder::run(const timespec* deadline, const sigset_t& waitMask, const volatile std::sig_atomic_t& stop)
{
    // ppoll installs waitMask only while it waits, so a stop signal interrupts the wait and the
    // loop tests stop before handling anything else.
    while (!stop) {
        timespec timeout{};
        if (deadline) {
            const long remaining = nanosecondsUntil(*deadline);
            if (remaining <= 0)
                return;
            // Example: 2500000000 ns remaining become a timeout of 2 s and 500000000 ns.
            timeout = {remaining / 1'000'000'000L, remaining % 1'000'000'000L};
        }
        pollfd watched{socket_, POLLIN, 0};
        // A return of zero is a timeout and -1 an interrupting signal; both go round to recheck
        // stop and the deadline.
        if (::ppoll(&watched, 1, deadline ? &timeout : nullptr, &waitMask) > 0)
            handleDatagram();
    }
}

void Responder::handleDatagram()
{
    std::array<std::uint8_t, 2048> bytes;
    sockaddr_in sender{};
    PacketInfoMessage received(sender, bytes.data(), bytes.size());
    msghdr& message = received.message;
    // With MSG_TRUNC the kernel reports a datagram's full length even when it exceeds the buffer,
    // so the log shows the real size.
    const ssize_t length = ::recvmsg(socket_, &message, MSG_TRUNC);
    if (length < 0)
        return;

    in_addr destination{};
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO)
            destination = reinterpret_cast<const in_pktinfo*>(CMSG_DATA(header))->ipi_addr;
    }
    const bool query = isQuery(bytes.data(), static_cast<std::size_t>(length));
    if (log_) {
        std::fprintf(log_, "%s from=%s:%u to=%s size=%zd\n", query ? "query" : "other",
                     addressText(sender.sin_addr).c_str(), ntohs(sender.sin_port), addressText(destination).c_str(),
                     length);
        std::fflush(log_);
    }
    if (query)
        answer(sender);
}

void Responder::answer(const sockaddr_in& querier)
{
    sockaddr_in destination = querier;
    // Answers always go to the discovery port on the querier's address, whatever port the query
    // came from.
    destination.sin_port = htons(DISCOVERY_PORT);
    timespec due{};
    ::clock_gettime(CLOCK_MONOTONIC, &due);
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        // Each answer after the first is due one pace after the one before on an absolute
        // monotonic time, so time spent sending does not add up. Example: a pace of 1500 with
        // tv_nsec at 999000000 gives 1000500000, carried to one more second and 500000 ns.
        if (paceMicroseconds_ > 0 && i > 0) {
            due.tv_nsec += paceMicroseconds_ * 1000;
            due.tv_sec += due.tv_nsec / 1'000'000'000L;
            due.tv_nsec %= 1'000'000'000L;
            ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        }
        PacketInfoMessage outgoing(destination, answers_[i].data(), answers_[i].size());
        msghdr& message = outgoing.message;
        // The control buffer has room for exactly this one header, so CMSG_FIRSTHDR does not
        // return null here.
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        // ipi_spec_dst sets the device's address as the answer's source; main adds the addresses
        // to the interface before the Responder is created.
        in_pktinfo source{};
        ::inet_pton(AF_INET, devices_[i].address.c_str(), &source.ipi_spec_dst);
        std::memcpy(CMSG_DATA(header), &source, sizeof source);
        // A failed send is reported, and the remaining devices are still answered.
        if (::sendmsg(socket_, &message, 0) < 0)
            std::fprintf(stderr, "device-simulator: answer from %s failed: %s\n", devices_[i].address.c_str(),
                         std::strerror(errno));
    }
}

}  // namespace kavex::simulator
