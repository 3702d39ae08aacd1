#include "common/discovery_protocol/DiscoveryReceiver.h"

#include "common/discovery_protocol/SocketReads.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace kavex::protocol {
namespace {

[[gnu::format(printf, 2, 3)]] void traceFormatted(TraceSink* sink, const char* format, ...)
{
    if (!sink)
        return;
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length >= 0)
        sink->trace({line, std::min(static_cast<std::size_t>(length), sizeof line - 1)});
}

}  // namespace

template <class Record>
DiscoveryReceiver<Record>::DiscoveryReceiver(std::shared_ptr<TraceSink> trace) : trace_(std::move(trace))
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
    if (recordStored_)
        recordStored_(record);
}

template <class Record>
int DiscoveryReceiver<Record>::processReq(int socket)
{
    traceFormatted(trace_.get(), "Enter processReq\n");
    if (StopFlag == 1)
        return 0;
    PacketBuffer packet{};
    sockaddr_in sender{};
    if (recvTimeout(socket, packet, sender, 1) == -1) {
        const int error = errno;
        traceFormatted(trace_.get(), "RECV error\n");
        traceFormatted(trace_.get(), "err %d\n", error);
        return 1;
    }
    if (!handleDatagram(packet, sender))
        return 0;
    drainSocket(socket, StopFlag);
    return -1;
}

template <class Record>
bool DiscoveryReceiver<Record>::handleDatagram(const PacketBuffer& packet, const sockaddr_in& sender)
{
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
    for (;;) {
        if (waitReadable(socket, nullptr) == 1)
            processReq(socket);
        if (StopFlag == 1)
            return;
    }
}

template class DiscoveryReceiver<VyroInfoRecord>;
template class DiscoveryReceiver<WizardVyroInfoRecord>;

}  // namespace kavex::protocol
