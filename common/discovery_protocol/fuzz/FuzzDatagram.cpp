// Feeds arbitrary datagrams through classification and the device table of
// both record layouts, with trace lines formatted, as the receive thread does.
// The first byte picks the sender, so repeated and new devices both occur.

#include "common/discovery_protocol/DiscoveryReceiver.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using namespace kavex::protocol;

class CheckingTraceSink final : public TraceSink {
public:
    void trace(std::string_view line) override
    {
        if (line.empty() || line.back() != '\n')
            __builtin_trap();
    }
};

template <class Record>
void checkTable(const DeviceTable<Record>& table)
{
    for (const Record& entry : table.snapshot()) {
        if (entry.bFlag != 1 || std::memchr(entry.vyroIP, 0, sizeof entry.vyroIP) == nullptr
            || std::memchr(entry.printer, 0, sizeof entry.printer) == nullptr
            || std::memchr(entry.product, 0, sizeof entry.product) == nullptr)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static DiscoveryReceiver<VyroInfoRecord> finder(std::make_shared<CheckingTraceSink>());
    static DiscoveryReceiver<WizardVyroInfoRecord> wizard(std::make_shared<CheckingTraceSink>());
    // A datagram over 512 bytes never reaches classification: the read fails.
    if (size == 0 || size > NET_PACKET_SIZE + 1)
        return 0;
    sockaddr_in sender{};
    sender.sin_family = AF_INET;
    sender.sin_addr.s_addr = htonl(0xC0000200u | data[0]);
    PacketBuffer packet{};
    std::copy(data + 1, data + size, packet.begin());

    finder.handleDatagram(packet, sender);
    wizard.handleDatagram(packet, sender);
    checkTable(finder.table());
    checkTable(wizard.table());
    if (finder.table().count() == MAX_NO_OF_VYRO || data[0] == 0xFF) {
        finder.table().ClearDeviceTable();
        wizard.table().ClearDeviceTable();
    }
    return 0;
}
