/*
 * Converts between the 512-byte packet buffer and its fields. Header numbers are read and written
 * byte by byte as little-endian, so the host's byte order never matters. Texts are bounded both by
 * their field and by the buffer's end. makeQuery builds the query on a zeroed buffer through
 * writeHeader.
 */
#include "common/discovery_protocol/WireFormat.h"

#include <algorithm>

namespace kavex::protocol {

// Pins the offsets the device layout uses, so a change to DeviceInfoBlock breaks the build rather
// than the wire format.
static_assert(PRINTER_NAME_OFFSET == 8 && SSID_OFFSET == 136 && SUBNET_MASK_OFFSET == 168 && PRODUCT_NAME_OFFSET == 200);

NetPacketHeader readHeader(const PacketBuffer& packet)
{
    NetPacketHeader header;
    header.ServiceID = packet[0];
    header.PacketType = packet[1];
    // Bytes 1F 00 give OpCode 0x001F.
    header.OpCode = static_cast<std::uint16_t>(packet[2] | packet[3] << 8);
    header.ModelCode = static_cast<std::uint32_t>(packet[4]) | static_cast<std::uint32_t>(packet[5]) << 8
        | static_cast<std::uint32_t>(packet[6]) << 16 | static_cast<std::uint32_t>(packet[7]) << 24;
    return header;
}

void writeHeader(PacketBuffer& packet, const NetPacketHeader& header)
{
    packet[0] = header.ServiceID;
    packet[1] = header.PacketType;
    packet[2] = static_cast<std::uint8_t>(header.OpCode);
    packet[3] = static_cast<std::uint8_t>(header.OpCode >> 8);
    for (int i = 0; i < 4; ++i)
        packet[4 + i] = static_cast<std::uint8_t>(header.ModelCode >> (8 * i));
}

void writeText(PacketBuffer& packet, std::size_t offset, std::size_t fieldSize, std::string_view text)
{
    if (offset >= packet.size())
        return;
    // Never writes past the packet: offset 500 with a 32-byte field copies at most 12 bytes.
    std::copy_n(text.data(), std::min({text.size(), fieldSize, packet.size() - offset}), packet.begin() + offset);
}

std::string_view textAt(const PacketBuffer& packet, std::size_t offset, std::size_t maxLength)
{
    if (offset >= packet.size())
        return {};
    const auto* begin = reinterpret_cast<const char*>(packet.data()) + offset;
    const std::size_t available = std::min(maxLength, packet.size() - offset);
    return {begin, static_cast<std::size_t>(std::find(begin, begin + available, '\0') - begin)};
}

PacketBuffer makeQuery()
{
    PacketBuffer query{};
    writeHeader(query, {NET_SERVICE_ID_VYRO_INFO, NET_PACKET_TYPE_CMD, NET_CMD_ID_GETINFO, 0});
    return query;
}

}  // namespace kavex::protocol
