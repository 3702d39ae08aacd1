#pragma once
// What the receive thread works on: the device table, StopFlag, the trace
// sink and the hand-over of new records. The client shares it with the
// detached thread, so it lives as long as either of them.

#include "common/discovery_protocol/DatagramClass.h"
#include "common/discovery_protocol/DeviceTable.h"
#include "common/discovery_protocol/TraceSink.h"
#include "common/discovery_protocol/WireFormat.h"

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace kavex::protocol {

template <class Record>
class DiscoveryReceiver {
public:
    // Runs on the receive thread right after a new entry is stored.
    using RecordStored = std::function<void(const Record& record)>;
    // Blocks the receive thread for a while; tests pass one that does not sleep.
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // trace may be null: then no step line is formatted.
    explicit DiscoveryReceiver(std::shared_ptr<TraceSink> trace);

    DeviceTable<Record>& table() { return table_; }
    const DeviceTable<Record>& table() const { return table_; }

    // Replaces the hand-over; an empty function ends it. Waits for a hand-over
    // that is running, so nothing is handed over once this returns.
    void setRecordStored(RecordStored recordStored);

    // Reads and handles one datagram: 0 when it was stored or dropped by rule
    // (or the client is stopping), 1 when the read failed or timed out, -1
    // when it was rejected and the socket drained.
    int processReq(int socket);

    // Handles a datagram already read into a zeroed buffer: true when it is
    // rejected (the caller drains).
    bool handleDatagram(const PacketBuffer& packet, const sockaddr_in& sender);

    // Waits on socket without time-out and handles what arrives, until a
    // wake-up finds StopFlag at 1. A wake-up whose wait or read fails is
    // followed by a pause that doubles while the failures go on (10 ms up to
    // a second), so that a broken socket cannot keep a core busy.
    void receiveThread(int socket);

    // Replaces the sleep of those pauses. Set it before the thread starts.
    void setFailurePause(Pause pause) { failurePause_ = std::move(pause); }

    // 0 while running; 1 once the program's main window has closed.
    std::atomic<int> StopFlag{0};

private:
    enum class ReadOutcome { Handled, Rejected, NothingRead, Failed };
    ReadOutcome readOne(int socket);
    void handOver(const Record& record);
    void traceClassification(const NetPacketHeader& header, DatagramClass datagramClass);

    DeviceTable<Record> table_;
    std::shared_ptr<TraceSink> trace_;
    std::mutex handOverLock_;
    RecordStored recordStored_;
    Pause failurePause_;
};

}  // namespace kavex::protocol
