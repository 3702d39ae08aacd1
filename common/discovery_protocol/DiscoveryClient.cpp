/*
 * Drives the socket side of discovery. open runs its steps through the SocketApi, SendQuery sends
 * the query copies, and a detached thread runs the shared DiscoveryReceiver on the socket. The
 * thread's lambda holds its own shared_ptr copies of the receiver and the socket handle, so both
 * outlive the client. StopFlag refers to the receiver's flag, so setting it here is what the
 * thread sees.
 */
#include "common/discovery_protocol/DiscoveryClient.h"

#include "common/discovery_protocol/SocketHandle.h"
#include "common/discovery_protocol/SocketReads.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace kavex::protocol {
namespace {

constexpr int QUERY_COPIES = 5;
constexpr auto PAUSE_AFTER_QUERY = std::chrono::milliseconds(10);

}  // namespace

// StopFlag is bound to the receiver made just before it; this works because StopFlag is declared
// after receiver_, and members start in declaration order.
template <class Record>
DiscoveryClient<Record>::DiscoveryClient(SocketApi& sockets, std::uint16_t port, std::shared_ptr<TraceSink> trace)
    : sockets_(sockets),
      port_(port),
      receiver_(std::make_shared<DiscoveryReceiver<Record>>(std::move(trace))),
      StopFlag(receiver_->StopFlag)
{
}

template <class Record>
DiscoveryClient<Record>::~DiscoveryClient()
{
    StopFlag = 1;
    // Clearing the hand-over waits for one that is running, so no record reaches the owner's
    // callback after this point.
    receiver_->setRecordStored({});
    // A shut-down socket reads as ready, which wakes the thread wherever it
    // waits; it finds StopFlag set and ends.
    if (receiveThreadStarted_ && socket_)
        ::shutdown(socket_->descriptor(), SHUT_RDWR);
}

template <class Record>
std::optional<OpenFailure> DiscoveryClient<Record>::open()
{
    if (const int error = sockets_.startup())
        return OpenFailure{OpenStep::Startup, error};
    int descriptor = -1;
    if (const int error = sockets_.createUdpSocket(descriptor))
        return OpenFailure{OpenStep::Socket, error};
    // The handle is made before the later steps, so a failed broadcast or bind still leaves the
    // socket owned and open.
    socket_ = std::make_shared<SocketHandle>(descriptor);
    if (const int error = sockets_.enableBroadcast(descriptor))
        return OpenFailure{OpenStep::Broadcast, error};
    makeRoomForABurstOfAnswers(descriptor);
    if (const int error = sockets_.bindAny(descriptor, port_))
        return OpenFailure{OpenStep::Bind, error};
    return std::nullopt;
}

template <class Record>
int DiscoveryClient<Record>::rebind()
{
    return socket_ ? sockets_.bindAny(socket_->descriptor(), port_) : EBADF;
}

template <class Record>
void DiscoveryClient<Record>::closeSocket()
{
    if (!socket_)
        return;
    if (receiveThreadStarted_) {
        // The thread still waits on the descriptor; it closes when the thread ends.
        StopFlag = 1;
        ::shutdown(socket_->descriptor(), SHUT_RDWR);
    } else {
        sockets_.close(socket_->release());
    }
    socket_.reset();
}

template <class Record>
void DiscoveryClient<Record>::cleanup()
{
    sockets_.cleanup();
}

template <class Record>
void DiscoveryClient<Record>::setRecordStored(RecordStored recordStored)
{
    receiver_->setRecordStored(std::move(recordStored));
}

template <class Record>
void DiscoveryClient<Record>::StartReceiveThread()
{
    // The table is cleared on every call, even when the thread already runs or there is no socket.
    ClearDeviceTable();
    if (receiveThreadStarted_ || !socket_)
        return;
    receiveThreadStarted_ = true;
    std::thread([receiver = receiver_, socket = socket_] { receiver->receiveThread(socket->descriptor()); }).detach();
}

template <class Record>
void DiscoveryClient<Record>::ClearDeviceTable()
{
    receiver_->table().ClearDeviceTable();
}

template <class Record>
void DiscoveryClient<Record>::SendQuery(std::string_view address)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port_);
    // Nothing is sent unless inet_pton returns 1, which it does only for a valid dotted IPv4 text.
    if (!socket_ || ::inet_pton(AF_INET, std::string(address).c_str(), &destination.sin_addr) != 1)
        return;
    const PacketBuffer query = makeQuery();
    // The limited broadcast leaves through the link of the route that covers
    // it, if any: with several links, or with none routed (a PC cabled
    // straight to a device has no default route), it goes out of every link.
    const bool limited = destination.sin_addr.s_addr == htonl(INADDR_BROADCAST);
    const int socket = socket_->descriptor();
    // Links are looked up only for the limited broadcast; any other address gets an empty list and
    // always goes by plain sendTo.
    const std::vector<unsigned> links = limited ? sockets_.broadcastInterfaces(socket) : std::vector<unsigned>{};
    // Example: links {2, 3} set everyLink at once, so each of the five copies goes to both links
    // and never through sendTo; with the single link {2}, the first sendTo that returns
    // ENETUNREACH switches that copy and all later ones to link 2.
    bool everyLink = links.size() > 1;
    for (int copy = 0; copy < QUERY_COPIES; ++copy) {
        if (!everyLink)
            everyLink = sockets_.sendTo(socket, query, destination) == ENETUNREACH && !links.empty();
        if (everyLink)
            for (const unsigned link : links)
                sockets_.sendToInterface(socket, query, destination, link);
        std::this_thread::sleep_for(PAUSE_AFTER_QUERY);
    }
}

template <class Record>
std::vector<Record> DiscoveryClient<Record>::snapshot() const
{
    return receiver_->table().snapshot();
}

template <class Record>
int DiscoveryClient<Record>::processReq(int socket)
{
    return receiver_->processReq(socket);
}

template class DiscoveryClient<VyroInfoRecord>;
template class DiscoveryClient<WizardVyroInfoRecord>;

}  // namespace kavex::protocol
