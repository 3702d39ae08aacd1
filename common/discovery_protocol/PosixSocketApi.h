#pragma once

#include "common/discovery_protocol/SocketApi.h"

namespace kavex::protocol {

// The real sockets. There is no socket layer to start on Linux: startup always
// succeeds and cleanup does nothing.
class PosixSocketApi final : public SocketApi {
public:
    int startup() override;
    void cleanup() override;
    int createUdpSocket(int& socket) override;
    int enableBroadcast(int socket) override;
    int bindAny(int socket, std::uint16_t port) override;
    int sendTo(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination) override;
    int sendToInterface(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination,
                        unsigned interfaceIndex) override;
    std::vector<unsigned> broadcastInterfaces(int socket) override;
    void close(int socket) override;
};

}  // namespace kavex::protocol
