#pragma once
// One simulated device: its address and what it answers.

#include "common/discovery_protocol/WireFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::simulator {

// The answers a device can give; all but Normal are malformed on purpose.
enum class AnswerKind {
    Normal,
    WrongService,  // ServiceID 13
    WrongType,     // PacketType 0x17
    WrongCommand,  // OpCode bytes 1F 01
    Short,         // the 8-byte header alone
    Oversized,     // 600 bytes
};

struct SimulatedDevice {
    std::string address;  // dotted IPv4, the answer's source
    std::uint32_t modelCode = 0;
    std::string product;
    std::string ssid;
    std::string mask = "255.255.255.0";
    std::string printer;
    AnswerKind answer = AnswerKind::Normal;
};

// Parses "addr=192.0.2.10,product=QN7B0,model=0x10000,ssid=Home,mask=255.255.255.0,
// printer=HP LaserJet 1200,answer=wrong-command". A value runs to the next
// comma; "\," stands for a comma and "\\" for a backslash inside a value. Throws
// std::invalid_argument naming what is wrong.
SimulatedDevice parseDevice(std::string_view description);

// The devices of a file: one description a line; blank lines and lines that
// start with # are skipped. Throws std::invalid_argument with the line number.
std::vector<SimulatedDevice> parseDevicesFile(const std::string& path);

// count devices with distinct addresses from the documentation ranges (hosts 2
// to 253 of 192.0.2.0/24, then 198.51.100.0/24, then 203.0.113.0/24) and
// numbered names. At most 756.
std::vector<SimulatedDevice> generateDevices(int count);

// The datagram the device sends in answer to a query. Texts are cut to their
// fields; a text as long as its field has no terminator.
std::vector<std::uint8_t> answerOf(const SimulatedDevice& device);

}  // namespace kavex::simulator
