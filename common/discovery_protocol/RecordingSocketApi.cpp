/*
 * Implements SocketApi for tests. Queued failures make chosen open steps return an error, real
 * sockets are created and bound on the loopback address, and every datagram is recorded with its
 * destination, port and interface index instead of being sent. One mutex guards all recorded
 * state, so the receive thread and the test can use it at once.
 */
#include "common/discovery_protocol/RecordingSocketApi.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kavex::protocol {

void RecordingSocketApi::failNext(OpenStep step, int error, int times)
{
    const std::lock_guard guard(lock_);
    // Failures queue in call order; for a given step the oldest queued one is used first.
    failures_.push_back({step, error, times});
}

int RecordingSocketApi::takeFailure(OpenStep step)
{
    const std::lock_guard guard(lock_);
    const auto failure = std::find_if(failures_.begin(), failures_.end(),
                                      [step](const Failure& f) { return f.step == step; });
    if (failure == failures_.end())
        return 0;
    const int error = failure->error;
    // Example: failNext(OpenStep::Bind, EADDRINUSE, 2) makes the next two binds fail, then the
    // entry is removed and binds succeed.
    if (--failure->times == 0)
        failures_.erase(failure);
    return error;
}

int RecordingSocketApi::startup()
{
    return takeFailure(OpenStep::Startup);
}

void RecordingSocketApi::cleanup()
{
    const std::lock_guard guard(lock_);
    ++cleanupCalls_;
}

int RecordingSocketApi::createUdpSocket(int& socket)
{
    // socket is -1 on an injected failure, so the caller has no descriptor to keep.
    socket = -1;
    if (const int error = takeFailure(OpenStep::Socket))
        return error;
    socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return socket >= 0 ? 0 : errno;
}

int RecordingSocketApi::enableBroadcast(int)
{
    return takeFailure(OpenStep::Broadcast);
}

int RecordingSocketApi::bindAny(int socket, std::uint16_t)
{
    if (const int error = takeFailure(OpenStep::Bind))
        return error;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The port argument is ignored: loopback at port 0 gets a free port from the kernel, which
    // getsockname reads back into boundPort_.
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return errno;
    socklen_t length = sizeof local;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length);
    const std::lock_guard guard(lock_);
    boundPort_ = ntohs(local.sin_port);
    return 0;
}

int RecordingSocketApi::sendTo(int socket, std::span<const std::uint8_t> datagram, const sockaddr_in& destination)
{
    {
        const std::lock_guard guard(lock_);
        // Only the limited broadcast is refused, and only when marked unroutable, as on a PC with
        // no route covering it.
        if (limitedBroadcastUnroutable_ && destination.sin_addr.s_addr == htonl(INADDR_BROADCAST))
            return ENETUNREACH;
    }
    // Everything else is recorded as sent on interface 0, which marks a plain sendTo.
    return sendToInterface(socket, datagram, destination, 0);
}

int RecordingSocketApi::sendToInterface(int, std::span<const std::uint8_t> datagram, const sockaddr_in& destination,
                                        unsigned interfaceIndex)
{
    char address[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &destination.sin_addr, address, sizeof address);
    const std::lock_guard guard(lock_);
    // No datagram leaves the process; the test reads them back through sent.
    sent_.push_back({address, ntohs(destination.sin_port), {datagram.begin(), datagram.end()}, interfaceIndex});
    return 0;
}

std::vector<unsigned> RecordingSocketApi::broadcastInterfaces(int)
{
    const std::lock_guard guard(lock_);
    return broadcastInterfaces_;
}

void RecordingSocketApi::setBroadcastInterfaces(std::vector<unsigned> indexes)
{
    const std::lock_guard guard(lock_);
    broadcastInterfaces_ = std::move(indexes);
}

void RecordingSocketApi::setLimitedBroadcastUnroutable(bool unroutable)
{
    const std::lock_guard guard(lock_);
    limitedBroadcastUnroutable_ = unroutable;
}

void RecordingSocketApi::close(int socket)
{
    ::close(socket);
    // The descriptor is closed for real before it is recorded.
    const std::lock_guard guard(lock_);
    closedSockets_.push_back(socket);
}

std::uint16_t RecordingSocketApi::boundPort() const
{
    const std::lock_guard guard(lock_);
    return boundPort_;
}

std::vector<RecordingSocketApi::SentDatagram> RecordingSocketApi::sent() const
{
    const std::lock_guard guard(lock_);
    return sent_;
}

int RecordingSocketApi::cleanupCalls() const
{
    const std::lock_guard guard(lock_);
    return cleanupCalls_;
}

std::vector<int> RecordingSocketApi::closedSockets() const
{
    const std::lock_guard guard(lock_);
    return closedSockets_;
}

}  // namespace kavex::protocol
