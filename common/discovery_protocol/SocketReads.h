#pragma once
// Waiting for and reading datagrams on the discovery socket.

#include "common/discovery_protocol/DeviceTable.h"
#include "common/discovery_protocol/WireFormat.h"

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <span>

namespace kavex::protocol {

// Asks for a receive buffer that holds a burst of answers from a full device
// table, which every query copy brings at once. A smaller buffer than asked
// for is no failure: the search works, and may miss devices in a burst.
void makeRoomForABurstOfAnswers(int socket);

// Waits until socket is readable (or reports an error or end) for at most
// timeout, or without limit when timeout is null: 1 readable, 0 time-out,
// -1 error.
int waitReadable(int socket, const timespec* timeout);
int waitsock(int socket, long seconds, long microseconds);

// Reads one datagram of at most buffer.size() bytes, waiting up to seconds
// for one when none is waiting, and fills in its sender. -1 on time-out, on a
// failed read, and for a datagram longer than the buffer (it is dropped,
// excess and all); otherwise the datagram's length.
long recvTimeout(int socket, std::span<std::uint8_t> buffer, sockaddr_in& sender, long seconds);

// Discards what follows a rejected datagram: nothing when the socket stays
// quiet for a second; otherwise the first datagram, the one after it however
// long it takes, and each further one readable within 100 microseconds of the
// last. Gives up once stopFlag is 1, so that a stopped client cannot be kept
// reading. Returns 0.
int drainSocket(int socket, const std::atomic<int>& stopFlag);

}  // namespace kavex::protocol
