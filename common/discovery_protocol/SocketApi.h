#pragma once
// The socket calls of the client that a test must be able to make fail or keep
// off the network. Waiting and reading are done with POSIX calls on the
// descriptor itself, so every implementation hands out real descriptors.

#include <netinet/in.h>

#include <cstdint>
#include <span>
#include <vector>

namespace kavex::protocol {

class SocketApi {
public:
    virtual ~SocketApi() = default;

    // Starts the socket layer (the version 2.2 request of the original
    // platform): 0, or the error number the start call reports.
    virtual int startup() = 0;
    virtual void cleanup() = 0;

    // The calls below return 0 or an errno value, the "last socket error".
    // socket receives a real IPv4 UDP descriptor on success.
    virtual int createUdpSocket(int& socket) = 0;
    virtual int enableBroadcast(int socket) = 0;
    // Binds to 0.0.0.0 at port.
    virtual int bindAny(int socket, std::uint16_t port) = 0;
    virtual int sendTo(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination) = 0;
    // sendTo, leaving through the interface of that index whatever the
    // routing table says: a limited broadcast reaches that link even where no
    // route covers it.
    virtual int sendToInterface(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination,
                                unsigned interfaceIndex) = 0;
    // The indexes of the interfaces a limited broadcast may leave through:
    // up, broadcast-capable, not loopback, holding an IPv4 address; in the
    // system's order, seen from the socket's network namespace. Read anew at
    // every call.
    virtual std::vector<unsigned> broadcastInterfaces(int socket) = 0;
    virtual void close(int socket) = 0;
};

}  // namespace kavex::protocol
