// Handling one device answer: classify it and enter it in the table, the work
// the receive thread does per datagram after the read; and the read itself,
// over loopback.

#include "common/discovery_protocol/DiscoveryReceiver.h"
#include "common/discovery_protocol/SocketReads.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace kavex::protocol {
namespace {

PacketBuffer answer()
{
    PacketBuffer packet{};
    writeHeader(packet, {NET_SERVICE_ID_VYRO_INFO, NET_PACKET_TYPE_RES, NET_CMD_ID_GETINFO, 0});
    writeText(packet, PRINTER_NAME_OFFSET, sizeof(DeviceInfoBlock::PrinterName), "HP LaserJet 1200");
    writeText(packet, SSID_OFFSET, sizeof(DeviceInfoBlock::SSID), "Home");
    writeText(packet, SUBNET_MASK_OFFSET, sizeof(DeviceInfoBlock::SubnetMask), "255.255.255.0");
    writeText(packet, PRODUCT_NAME_OFFSET, sizeof(DeviceInfoBlock::ProductName), "QN7D0");
    return packet;
}

sockaddr_in sender(int number)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(0x0A000000u + static_cast<std::uint32_t>(number));
    return address;
}

// Fills the table with `inUse` devices 10.0.0.0 upwards.
void fill(DiscoveryReceiver<VyroInfoRecord>& receiver, int inUse)
{
    const PacketBuffer packet = answer();
    for (int i = 0; i < inUse; ++i)
        receiver.handleDatagram(packet, sender(i));
}

// A new device into an empty table; the clear that empties it again is
// measured on its own below, to be subtracted.
void BM_StoreAnswerIntoEmptyTable(benchmark::State& state)
{
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    const PacketBuffer packet = answer();
    const sockaddr_in from = sender(1);
    for (auto _ : state) {
        receiver.table().ClearDeviceTable();
        benchmark::DoNotOptimize(receiver.handleDatagram(packet, from));
    }
}
BENCHMARK(BM_StoreAnswerIntoEmptyTable);

void BM_ClearDeviceTable(benchmark::State& state)
{
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    for (auto _ : state)
        receiver.table().ClearDeviceTable();
}
BENCHMARK(BM_ClearDeviceTable);

// The copies 2 to 5 of the last device's answer in a nearly full table: the
// whole table is scanned before the answer is dropped.
void BM_RepeatedAnswerNearlyFullTable(benchmark::State& state)
{
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    fill(receiver, MAX_NO_OF_VYRO - 1);
    const PacketBuffer packet = answer();
    const sockaddr_in from = sender(MAX_NO_OF_VYRO - 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(receiver.handleDatagram(packet, from));
}
BENCHMARK(BM_RepeatedAnswerNearlyFullTable);

// Entering the last free entry of a nearly full table; the table is refilled
// to 254 entries outside the measurement, which costs a hundred times the
// measured part, hence the fixed count.
void BM_StoreAnswerIntoNearlyFullTable(benchmark::State& state)
{
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    const PacketBuffer packet = answer();
    const sockaddr_in from = sender(1000);
    for (auto _ : state) {
        state.PauseTiming();
        receiver.table().ClearDeviceTable();
        fill(receiver, MAX_NO_OF_VYRO - 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(receiver.handleDatagram(packet, from));
    }
}
BENCHMARK(BM_StoreAnswerIntoNearlyFullTable)->Iterations(20000);

// Filling all 255 entries after a clear, per answer.
void BM_FillWholeTable(benchmark::State& state)
{
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    for (auto _ : state) {
        receiver.table().ClearDeviceTable();
        fill(receiver, MAX_NO_OF_VYRO);
    }
    state.SetItemsProcessed(state.iterations() * MAX_NO_OF_VYRO);
}
BENCHMARK(BM_FillWholeTable);

// The receive thread's round for each answer of a burst, all of them waiting
// in the socket: its wait, then processReq's read and handling. The answers
// come over loopback from one sender, so all but the first are copies of an
// answer already listed, as most of a search's answers are.
void BM_ReceiveWaitingAnswers(benchmark::State& state)
{
    const int receiving = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int sending = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    makeRoomForABurstOfAnswers(receiving);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    if (::bind(receiving, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::getsockname(receiving, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        state.SkipWithError("no loopback socket");
        ::close(sending);
        ::close(receiving);
        return;
    }
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    const PacketBuffer packet = answer();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < MAX_NO_OF_VYRO; ++i)
            ::sendto(sending, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&local), sizeof local);
        state.ResumeTiming();
        for (int i = 0; i < MAX_NO_OF_VYRO; ++i) {
            if (waitReadable(receiving, nullptr) == 1)
                receiver.processReq(receiving);
        }
    }
    state.SetItemsProcessed(state.iterations() * MAX_NO_OF_VYRO);
    ::close(sending);
    ::close(receiving);
}
BENCHMARK(BM_ReceiveWaitingAnswers);

}  // namespace
}  // namespace kavex::protocol
