#pragma once
// Datagrams and loopback sockets for the tests.

#include "common/discovery_protocol/WireFormat.h"

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kavex::protocol::testing {

// An answer as a device would send it; texts are written raw, up to their
// field's size, so a text as long as its field has no terminator.
struct AnswerSpec {
    std::uint8_t serviceId = NET_SERVICE_ID_VYRO_INFO;
    std::uint8_t packetType = NET_PACKET_TYPE_RES;
    std::uint16_t opCode = NET_CMD_ID_GETINFO;
    std::uint32_t modelCode = 0;
    std::string printer;
    std::string ssid;
    std::string mask;
    std::string product;
    std::string trailer;  // bytes from offset 232 on
    std::size_t length = NET_PACKET_SIZE;  // bytes on the wire
};

std::vector<std::uint8_t> datagramOf(const AnswerSpec& answer);
// The datagram as the receiver holds it: zeros past its length.
PacketBuffer receivedPacket(const std::vector<std::uint8_t>& datagram);
AnswerSpec answerNamed(std::string product, std::string printer = "HP LaserJet 1200");
sockaddr_in ipv4(const std::string& address, std::uint16_t port = 0);

// A UDP socket bound to an address (a loopback one unless said) on a port the
// system picks.
class LoopbackSocket {
public:
    explicit LoopbackSocket(const std::string& address = "127.0.0.1");
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int descriptor() const { return descriptor_; }
    std::uint16_t port() const { return port_; }
    void sendTo(const LoopbackSocket& receiver, const std::vector<std::uint8_t>& datagram) const;
    void sendTo(std::uint16_t port, const std::vector<std::uint8_t>& datagram) const;
    void sendTo(const std::string& address, std::uint16_t port, const std::vector<std::uint8_t>& datagram) const;

private:
    int descriptor_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace kavex::protocol::testing
