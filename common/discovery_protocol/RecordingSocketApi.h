#pragma once
// The socket layer for tests that must not touch the network: it fails the
// opening steps the test asks for, binds every socket to 127.0.0.1 on a port
// the system picks (whatever port was asked for), and records the datagrams it
// is asked to send instead of sending them. A test injects answers by sending
// them over loopback to boundPort().

#include "common/discovery_protocol/OpenFailure.h"
#include "common/discovery_protocol/SocketApi.h"

#include <mutex>
#include <string>
#include <vector>

namespace kavex::protocol {

class RecordingSocketApi final : public SocketApi {
public:
    struct SentDatagram {
        std::string address;  // dotted decimal
        std::uint16_t port = 0;
        std::vector<std::uint8_t> bytes;
        unsigned interfaceIndex = 0;  // the interface it was sent out of; 0 where routing chose
    };

    // The next `times` calls of step fail with error (for Startup, error is the
    // start call's result).
    void failNext(OpenStep step, int error, int times = 1);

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

    // The interfaces broadcastInterfaces reports; none unless set.
    void setBroadcastInterfaces(std::vector<unsigned> indexes);
    // Whether sendTo refuses the limited broadcast as Linux does without a
    // route for it (ENETUNREACH, nothing recorded).
    void setLimitedBroadcastUnroutable(bool unroutable);

    // The loopback port of the last socket bound, 0 before any.
    std::uint16_t boundPort() const;
    std::vector<SentDatagram> sent() const;
    int cleanupCalls() const;
    std::vector<int> closedSockets() const;

private:
    int takeFailure(OpenStep step);

    struct Failure {
        OpenStep step;
        int error;
        int times;
    };

    mutable std::mutex lock_;
    std::vector<Failure> failures_;
    std::uint16_t boundPort_ = 0;
    std::vector<SentDatagram> sent_;
    std::vector<unsigned> broadcastInterfaces_;
    bool limitedBroadcastUnroutable_ = false;
    int cleanupCalls_ = 0;
    std::vector<int> closedSockets_;
};

}  // namespace kavex::protocol
