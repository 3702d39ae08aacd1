#pragma once
// The discovery client a program owns from start to end: one UDP socket on
// the discovery port, the detached receive thread and the device table.
//
//   PosixSocketApi sockets;                        // outlives the client
//   DiscoveryClient<VyroInfoRecord> client(sockets);
//   if (auto failure = client.open()) { ... the program's message ... }
//   client.setRecordStored([&](const VyroInfoRecord& r) { post r to the window });
//   client.StartReceiveThread();
//   client.ClearDeviceTable(); client.SendQuery("255.255.255.255");
//
// The receive thread is never joined. Destroying the client sets StopFlag,
// wakes the thread and ends the hand-over of records; the thread then ends on
// its own and the socket closes with it.

#include "common/discovery_protocol/DeviceTable.h"
#include "common/discovery_protocol/DiscoveryReceiver.h"
#include "common/discovery_protocol/OpenFailure.h"
#include "common/discovery_protocol/SocketApi.h"
#include "common/discovery_protocol/TraceSink.h"
#include "common/discovery_protocol/VyroInfoRecord.h"
#include "common/discovery_protocol/WireFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kavex::protocol {

class SocketHandle;

// Record is VyroInfoRecord (discovery) or WizardVyroInfoRecord (the wizard).
template <class Record>
class DiscoveryClient {
public:
    using RecordStored = typename DiscoveryReceiver<Record>::RecordStored;

    // port is the discovery port; only tests pass another one. trace receives
    // the receiver's step lines (the wizard passes a DiscardingTraceSink);
    // without one no line is even formatted.
    explicit DiscoveryClient(SocketApi& sockets, std::uint16_t port = DISCOVERY_PORT,
                             std::shared_ptr<TraceSink> trace = nullptr);
    ~DiscoveryClient();
    DiscoveryClient(const DiscoveryClient&) = delete;
    DiscoveryClient& operator=(const DiscoveryClient&) = delete;

    // Starts the socket layer, creates the socket, allows broadcast, asks for a
    // receive buffer that holds a burst of answers from a full table, and
    // binds 0.0.0.0 at the port, stopping at the first step that fails. The socket
    // stays open after a failed bind, for rebind() or closeSocket().
    std::optional<OpenFailure> open();

    // The bind again, after a sibling program has released the port: 0 or
    // the errno value.
    int rebind();

    // Closes the socket (while no receive thread runs; with one running, it
    // only stops the thread). Searches then send nothing.
    void closeSocket();

    // Stops the socket layer.
    void cleanup();

    // Each newly stored record is passed to recordStored on the receive thread,
    // after it is stored and outside the table's lock. Set it before
    // StartReceiveThread.
    void setRecordStored(RecordStored recordStored);

    // Clears the table and starts the detached receive thread, once. Without an
    // open socket only the table is cleared.
    void StartReceiveThread();

    void ClearDeviceTable();

    // Sends the 512-byte query to address (dotted decimal) at the port, five
    // times, sleeping 10 ms after each send. Send results are not checked; an
    // address that is not dotted decimal sends nothing. The limited broadcast
    // 255.255.255.255 goes out of every broadcast link instead when the PC has
    // several, or when no route covers it: each copy once per link.
    void SendQuery(std::string_view address);

    // Copies of the entries in use, from entry 0, taken under the table's lock.
    std::vector<Record> snapshot() const;

    // Reads and handles one datagram from socket into this client's table, as
    // the receive thread does (for tests on a socket of their own).
    int processReq(int socket);

private:
    SocketApi& sockets_;
    std::uint16_t port_;
    std::shared_ptr<DiscoveryReceiver<Record>> receiver_;
    std::shared_ptr<SocketHandle> socket_;
    bool receiveThreadStarted_ = false;

public:
    // Set to 1 when the main window closes; the receive thread stops at its
    // next wake-up and reads nothing more.
    std::atomic<int>& StopFlag;
};

}  // namespace kavex::protocol
