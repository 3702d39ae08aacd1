#pragma once
// The bytes of the device query and its answer. Every multi-byte number is
// little-endian on the wire, whatever the host's byte order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kavex::protocol {

inline constexpr std::uint16_t DISCOVERY_PORT = 9999;

// A query is exactly this long; an answer is read into a zeroed buffer of this
// size, so bytes the answer does not carry read as zero.
inline constexpr std::size_t NET_PACKET_SIZE = 512;
inline constexpr std::size_t NET_PACKET_HEADER_SIZE = 8;

inline constexpr std::uint8_t NET_SERVICE_ID_VYRO_INFO = 0x0C;
inline constexpr std::uint8_t NET_PACKET_TYPE_CMD = 0x15;
inline constexpr std::uint8_t NET_PACKET_TYPE_RES = 0x16;
inline constexpr std::uint16_t NET_CMD_ID_GETINFO = 0x001F;

// Answers carrying one of these model codes are named by the code; their
// ProductName is not read.
inline constexpr std::uint32_t MODEL_CODE_QN7A1 = 0x00020000;
inline constexpr std::uint32_t MODEL_CODE_QN7B0 = 0x00010000;

using PacketBuffer = std::array<std::uint8_t, NET_PACKET_SIZE>;

struct NetPacketHeader {
    std::uint8_t ServiceID = 0;
    std::uint8_t PacketType = 0;
    std::uint16_t OpCode = 0;
    std::uint32_t ModelCode = 0;
};

// The answer's block after the header. Texts are NUL-terminated when shorter
// than their field; a 32-character SSID fills its field with no terminator.
struct DeviceInfoBlock {
    char PrinterName[128];
    char SSID[32];
    char SubnetMask[32];
    char ProductName[32];
};
static_assert(sizeof(DeviceInfoBlock) == 224);

// Where each field of DeviceInfoBlock starts in a datagram.
inline constexpr std::size_t PRINTER_NAME_OFFSET = NET_PACKET_HEADER_SIZE + offsetof(DeviceInfoBlock, PrinterName);
inline constexpr std::size_t SSID_OFFSET = NET_PACKET_HEADER_SIZE + offsetof(DeviceInfoBlock, SSID);
inline constexpr std::size_t SUBNET_MASK_OFFSET = NET_PACKET_HEADER_SIZE + offsetof(DeviceInfoBlock, SubnetMask);
inline constexpr std::size_t PRODUCT_NAME_OFFSET = NET_PACKET_HEADER_SIZE + offsetof(DeviceInfoBlock, ProductName);

NetPacketHeader readHeader(const PacketBuffer& packet);
void writeHeader(PacketBuffer& packet, const NetPacketHeader& header);
// Writes text at offset as a device does: cut to fieldSize, with no
// terminator added, so a text as long as its field runs up to the next one.
void writeText(PacketBuffer& packet, std::size_t offset, std::size_t fieldSize, std::string_view text);

// The text at offset up to its first NUL, at most maxLength characters and
// never past the end of the packet.
std::string_view textAt(const PacketBuffer& packet, std::size_t offset, std::size_t maxLength);

// The query the PC broadcasts: service 12, type 21, command 31, model 0, and
// zeros to 512 bytes.
PacketBuffer makeQuery();

}  // namespace kavex::protocol
