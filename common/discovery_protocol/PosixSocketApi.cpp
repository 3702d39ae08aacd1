#include "common/discovery_protocol/PosixSocketApi.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kavex::protocol {
namespace {

int resultOf(int callResult)
{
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

void PosixSocketApi::close(int socket)
{
    ::close(socket);
}

}  // namespace kavex::protocol
