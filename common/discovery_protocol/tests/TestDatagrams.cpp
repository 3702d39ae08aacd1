/*
 * Builds answer datagrams the way a device would send them, and opens UDP sockets on chosen local
 * addresses for tests to send from and read on. datagramOf fills a zeroed packet buffer field by
 * field, then cuts or pads it to the requested length; receivedPacket fits a datagram back into
 * the fixed buffer. Every sendTo form ends in the one that takes an address and a port.
 */
#include "common/discovery_protocol/tests/TestDatagrams.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kavex::protocol::testing {
std::vector<std::uint8_t> datagramOf(const AnswerSpec& answer)
{
    // Zeroed, so fields the spec leaves empty, and the rest of each text field, stay zeros.
    PacketBuffer packet{};
    writeHeader(packet, {answer.serviceId, answer.packetType, answer.opCode, answer.modelCode});
    writeText(packet, PRINTER_NAME_OFFSET, sizeof(DeviceInfoBlock::PrinterName), answer.printer);
    writeText(packet, SSID_OFFSET, sizeof(DeviceInfoBlock::SSID), answer.ssid);
    writeText(packet, SUBNET_MASK_OFFSET, sizeof(DeviceInfoBlock::SubnetMask), answer.mask);
    writeText(packet, PRODUCT_NAME_OFFSET, sizeof(DeviceInfoBlock::ProductName), answer.product);
    writeText(packet, NET_PACKET_HEADER_SIZE + sizeof(DeviceInfoBlock), packet.size(), answer.trailer);
    // The datagram is cut or padded to length: 300 keeps the first 300 bytes of the packet, and
    // 513 keeps all 512 and adds one zero.
    std::vector<std::uint8_t> bytes(answer.length);  // zeros past 512 bytes
    std::copy_n(packet.begin(), std::min(answer.length, packet.size()), bytes.begin());
    return bytes;
}

PacketBuffer receivedPacket(const std::vector<std::uint8_t>& datagram)
{
    PacketBuffer packet{};
    // A longer datagram keeps only its first packet.size() bytes.
    std::copy_n(datagram.begin(), std::min(datagram.size(), packet.size()), packet.begin());
    return packet;
}

AnswerSpec answerNamed(std::string product, std::string printer)
{
    AnswerSpec answer;
    answer.product = std::move(product);
    answer.printer = std::move(printer);
    answer.ssid = "Home";
    answer.mask = "255.255.255.0";
    return answer;
}

sockaddr_in ipv4(const std::string& address, std::uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    // inet_pton returns 1 only for a dotted IPv4 address; anything else throws instead of leaving
    // the address zero.
    if (::inet_pton(AF_INET, address.c_str(), &result.sin_addr) != 1)
        throw std::invalid_argument("not an IPv4 address: " + address);
    return result;
}

LoopbackSocket::LoopbackSocket(const std::string& address)
{
    // SOCK_CLOEXEC keeps the descriptor out of any program the test starts.
    descriptor_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local = ipv4(address);
    // Port 0 from ipv4's default lets bind pick a free port; a failed socket call and a failed
    // bind throw the same error.
    if (descriptor_ < 0 || ::bind(descriptor_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error("cannot bind a loopback socket to " + address);
    socklen_t length = sizeof local;
    ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length);
    port_ = ntohs(local.sin_port);
}

LoopbackSocket::~LoopbackSocket()
{
    ::close(descriptor_);
}

void LoopbackSocket::sendTo(const LoopbackSocket& receiver, const std::vector<std::uint8_t>& datagram) const
{
    sendTo(receiver.port(), datagram);
}

void LoopbackSocket::sendTo(std::uint16_t port, const std::vector<std::uint8_t>& datagram) const
{
    sendTo("127.0.0.1", port, datagram);
}

void LoopbackSocket::sendTo(const std::string& address, std::uint16_t port,
                            const std::vector<std::uint8_t>& datagram) const
{
    const sockaddr_in destination = ipv4(address, port);
    // A short or failed send throws, so a test never waits for a datagram that was not sent.
    if (::sendto(descriptor_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
                 sizeof destination)
        != static_cast<ssize_t>(datagram.size()))
        throw std::runtime_error("loopback send failed");
}

}  // namespace kavex::protocol::testing
