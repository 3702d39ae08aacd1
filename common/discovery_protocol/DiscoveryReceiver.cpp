/*
 * Runs the receiving side. receiveThread waits until the socket is readable and calls readOne,
 * which reads one datagram, has handleDatagram classify it and store device answers, and drains
 * the socket after a rejection. A newly stored record is handed to the owner's callback under
 * handOverLock_, which also guards replacing that callback.
 */
#include "common/discovery_protocol/DiscoveryReceiver.h"

#include "common/discovery_protocol/SocketReads.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace kavex::protocol {
namespace {

constexpr std::chrono::milliseconds kFirstFailurePause{10};
constexpr std::chrono::milliseconds kLongestFailurePause{1000};

[[gnu::format(printf, 2, 3)]] void traceFormatted(TraceSink* sink, const char* format, ...)
{
    if (!sink)
        return;
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole line would have had, so the length is capped at 159,
    // the part actually written into the 160-byte buffer; a negative result means a formatting
    // error and nothing is traced.
    if (length >= 0)
        sink->trace({line, std::min(static_cast<std::size_t>(length), sizeof line - 1)});
}

}  // namespace

template <class Record>
DiscoveryReceiver<Record>::DiscoveryReceiver(std::shared_ptr<TraceSink> trace)
    : trace_(std::move(trace)), failurePause_([](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
}

template <class Record>
void DiscoveryReceiver<Record>::setRecordStored(RecordStored recordStored)
{
    const std::lock_guard guard(handOverLock_);
    recordStored_ = std::move(recordStored);
}

template <class Record>
void DiscoveryReceiver<Record>::handOver(const Record& record)
{
    const std::lock_guard guard(handOverLock_);
    // Holding the lock through the call is what lets setRecordStored wait for a running hand-over.
    if (recordStored_)
        recordStored_(record);
}

template <class Record>
int DiscoveryReceiver<Record>::processReq(int socket)
{
    switch (readOne(socket)) {
    case ReadOutcome::Handled:
        return 0;
    case ReadOutcome::Rejected:
        return -1;
    case ReadOutcome::NothingRead:
    // A timeout and a failed read both give 1 here; only receiveThread tells them apart.
    case ReadOutcome::Failed:
        break;
    }
    return 1;
}

template <class Record>
typename DiscoveryReceiver<Record>::ReadOutcome DiscoveryReceiver<Record>::readOne(int socket)
{
    traceFormatted(trace_.get(), "Enter processReq\n");
    // Once stopping, nothing is read and the call reports Handled, so the thread loop sees no
    // failure.
    if (StopFlag == 1)
        return ReadOutcome::Handled;
    PacketBuffer packet{};
    sockaddr_in sender{};
    if (recvTimeout(socket, packet, sender, 1) == -1) {
        const int error = errno;
        traceFormatted(trace_.get(), "RECV error\n");
        traceFormatted(trace_.get(), "err %d\n", error);
        // A quiet second or an oversized datagram is no fault of the socket.
        return error == ETIMEDOUT || error == EMSGSIZE ? ReadOutcome::NothingRead : ReadOutcome::Failed;
    }
    // false means stored or dropped by rule; only a rejection goes on to drain the socket.
    if (!handleDatagram(packet, sender))
        return ReadOutcome::Handled;
    drainSocket(socket, StopFlag);
    return ReadOutcome::Rejected;
}

template <class Record>
bool DiscoveryReceiver<Record>::handleDatagram(const PacketBuffer& packet, const sockaddr_in& sender)
{
    // The sender's dotted text becomes the table key, so duplicates are found by IP address alone,
    // whatever the port.
    char address[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &sender.sin_addr, address, sizeof address);
    traceFormatted(trace_.get(), "from_addr ->%s\n", address);

    const NetPacketHeader header = readHeader(packet);
    const DatagramClass datagramClass = classify(header);
    traceClassification(header, datagramClass);
    if (datagramClass != DatagramClass::DeviceAnswer)
        return isRejected(datagramClass);

    const auto stored = table_.store(address, packet);
    if (stored.outcome == DeviceTable<Record>::Outcome::Full) {
        traceFormatted(trace_.get(), "MAX_NO_OF_VYRO exceed!!\n");
    } else if (stored.outcome == DeviceTable<Record>::Outcome::Stored) {
        traceFormatted(trace_.get(), "vyroInfo[iCount].bFlag =TRUE  %d\n", stored.index);
        handOver(stored.record);
    }
    // A full table or an address already listed is not a rejection: the socket is not drained.
    return false;
}

template <class Record>
void DiscoveryReceiver<Record>::traceClassification(const NetPacketHeader& header, DatagramClass datagramClass)
{
    TraceSink* sink = trace_.get();
    if (!sink)
        return;
    if (datagramClass == DatagramClass::UnsupportedService) {
        traceFormatted(sink, "Service ID -> Not Supported %02X\n", header.ServiceID);
        return;
    }
    traceFormatted(sink, "Service ID -> NET_SERVICE_ID_VYRO_INFO \n");
    if (datagramClass == DatagramClass::Query) {
        traceFormatted(sink, "Discard >>> NET_PACKET_TYPE_CMD \n");
        return;
    }
    if (datagramClass == DatagramClass::UnknownType) {
        traceFormatted(sink, "Unknow type %02X\n", header.PacketType);
        return;
    }
    traceFormatted(sink, ">>> NET_PACKET_TYPE_RES \n");
    traceFormatted(sink, "phdr->OpCode %d\n", header.OpCode);
    if (datagramClass == DatagramClass::UnknownCommand)
        traceFormatted(sink, ">>> Unknown OpCode %04X\n", header.OpCode);
    else
        traceFormatted(sink, ">>> NET_CMD_ID_GETINFO \n");
}

template <class Record>
void DiscoveryReceiver<Record>::receiveThread(int socket)
{
    std::chrono::milliseconds pause{0};
    for (;;) {
        const int ready = waitReadable(socket, nullptr);
        const bool failed = ready == -1 || (ready == 1 && readOne(socket) == ReadOutcome::Failed);
        // StopFlag is checked after the read and before any pause, so the wake-up from a shut-down
        // socket ends the thread without sleeping.
        if (StopFlag == 1)
            return;
        if (!failed) {
            pause = std::chrono::milliseconds{0};
            continue;
        }
        // Example: failures in a row pause 10, 20, 40 and so on up to 640 ms, then 1000 ms each;
        // one success resets the next failure's pause to 10 ms.
        pause = pause.count() == 0 ? kFirstFailurePause : std::min(pause * 2, kLongestFailurePause);
        failurePause_(pause);
    }
}

template class DiscoveryReceiver<VyroInfoRecord>;
template class DiscoveryReceiver<WizardVyroInfoRecord>;

}  // namespace kavex::protocol
