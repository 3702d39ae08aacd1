#include "common/discovery_protocol/SocketReads.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace kavex::protocol {
namespace {

// Long enough for the datagrams a drain throws away.
constexpr std::size_t DRAIN_READ_SIZE = 1024;

void discardOne(int socket)
{
    std::array<std::uint8_t, DRAIN_READ_SIZE> discarded;
    ::recv(socket, discarded.data(), discarded.size(), 0);
}

ssize_t receive(int socket, std::span<std::uint8_t> buffer, sockaddr_in& sender, int flags)
{
    socklen_t senderLength = sizeof sender;
    // MSG_TRUNC reports the datagram's real length, so an oversized one is
    // seen instead of silently cut to the buffer.
    return ::recvfrom(socket, buffer.data(), buffer.size(), flags | MSG_TRUNC, reinterpret_cast<sockaddr*>(&sender),
                      &senderLength);
}

}  // namespace

void makeRoomForABurstOfAnswers(int socket)
{
    // A full table's answers can arrive within a millisecond, faster than the
    // receive thread reads them, and the default buffer holds about 165. The
    // kernel charges each datagram's whole buffer, not its 512 bytes (about
    // 1.3 KiB on a virtual link, up to 4 KiB on some network cards), doubles
    // the size asked for and caps it at net.core.rmem_max; with that limit's
    // default of 208 KiB the buffer holds about 320 answers on a virtual link.
    const int size = MAX_NO_OF_VYRO * 4096 / 2;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

int waitReadable(int socket, const timespec* timeout)
{
    pollfd watched{socket, POLLIN, 0};
    const int ready = ::ppoll(&watched, 1, timeout, nullptr);
    if (ready < 0)
        return -1;
    // Like select, an error or a shut-down socket counts as readable: a read
    // will not block.
    return ready > 0 && watched.revents != 0 ? 1 : 0;
}

int waitsock(int socket, long seconds, long microseconds)
{
    const timespec timeout{seconds, microseconds * 1000};
    return waitReadable(socket, &timeout);
}

long recvTimeout(int socket, std::span<std::uint8_t> buffer, sockaddr_in& sender, long seconds)
{
    // In a burst the next datagram is already waiting: reading it at once
    // spares the wait's system call.
    ssize_t length = receive(socket, buffer, sender, MSG_DONTWAIT);
    if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        const int ready = waitsock(socket, seconds, 0);
        if (ready != 1) {
            if (ready == 0)
                errno = ETIMEDOUT;
            return -1;
        }
        length = receive(socket, buffer, sender, 0);
    }
    if (length > static_cast<ssize_t>(buffer.size())) {
        errno = EMSGSIZE;
        return -1;
    }
    return length;
}

int drainSocket(int socket, const std::atomic<int>& stopFlag)
{
    if (waitsock(socket, 1, 0) != 1)
        return 0;
    discardOne(socket);
    do {
        if (stopFlag == 1)
            return 0;
        discardOne(socket);  // waits for it as long as it takes
    } while (waitsock(socket, 0, 100) == 1);
    return 0;
}

}  // namespace kavex::protocol
