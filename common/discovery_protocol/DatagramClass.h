#pragma once
// How the receiver treats an incoming datagram, decided from its header alone.

#include "common/discovery_protocol/WireFormat.h"

namespace kavex::protocol {

enum class DatagramClass {
    DeviceAnswer,        // stored by its sender's address
    Query,               // a PC's query, usually our own broadcast coming back: dropped quietly
    UnsupportedService,  // rejected: the socket is drained
    UnknownType,         // rejected
    UnknownCommand,      // rejected
};

// The checks run in a fixed order: service, then query, then type, then
// command (all 16 bits of it).
DatagramClass classify(const NetPacketHeader& header);

bool isRejected(DatagramClass datagramClass);

}  // namespace kavex::protocol
