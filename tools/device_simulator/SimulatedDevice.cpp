/*
 * Turns device descriptions from the command line, a file or a count into SimulatedDevice values,
 * and encodes the answer datagram each device sends. A description is split at unescaped commas,
 * and each field is split at its first equals sign. Values are checked as they are stored, so
 * parse errors name the bad part. answerOf builds a full packet in a PacketBuffer, then changes
 * header fields and cuts or pads the packet according to the device's AnswerKind.
 */
#include "tools/device_simulator/SimulatedDevice.h"

#include <arpa/inet.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kavex::simulator {
namespace {

using namespace kavex::protocol;

// Splits at unescaped commas and resolves the escapes.
std::vector<std::string> splitFields(std::string_view description)
{
    // Starts with one empty field, so an empty description gives a single empty field, which
    // parseDevice rejects as not key=value. Example: ssid=Caf\,e,mask=M gives the fields
    // ssid=Caf,e and mask=M.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < description.size(); ++i) {
        const char c = description[i];
        // A backslash before any other character, or at the very end, is kept as it is.
        if (c == '\\' && i + 1 < description.size() && (description[i + 1] == ',' || description[i + 1] == '\\'))
            fields.back() += description[++i];
        else if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

AnswerKind answerKindNamed(const std::string& name)
{
    static const std::pair<const char*, AnswerKind> kinds[] = {
        {"normal", AnswerKind::Normal},           {"wrong-service", AnswerKind::WrongService},
        {"wrong-type", AnswerKind::WrongType},    {"wrong-command", AnswerKind::WrongCommand},
        {"short", AnswerKind::Short},             {"oversized", AnswerKind::Oversized},
    };
    // Names must match exactly, including case.
    for (const auto& [kindName, kind] : kinds) {
        if (name == kindName)
            return kind;
    }
    throw std::invalid_argument("unknown answer kind '" + name
                                + "' (normal, wrong-service, wrong-type, wrong-command, short, oversized)");
}

std::uint32_t parseModelCode(const std::string& text)
{
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. A non-number or a value
        // too large for unsigned long throws, and the catch turns it into a zero-length parse.
        value = std::stoul(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // Rejects trailing text, as in 12abc where only 12 is parsed, and values above 32 bits, such
    // as 0x1FFFFFFFF.
    if (used != text.size() || text.empty() || value > 0xFFFFFFFFul)
        throw std::invalid_argument("model must be a 32-bit number, e.g. 0x00010000: '" + text + "'");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

SimulatedDevice parseDevice(std::string_view description)
{
    SimulatedDevice device;
    bool hasAddress = false;
    for (const std::string& field : splitFields(description)) {
        // Only the first equals sign splits the field, so a value may contain further equals
        // signs.
        const std::size_t equals = field.find('=');
        if (equals == std::string::npos)
            throw std::invalid_argument("expected key=value, got '" + field + "'");
        const std::string key = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        // A repeated key overwrites its earlier value; keys that are not given keep the defaults
        // of SimulatedDevice.
        if (key == "addr") {
            in_addr parsed{};
            // inet_pton returns 1 only for a full dotted quad, so 192.0.2 is rejected; the text is
            // stored as given.
            if (::inet_pton(AF_INET, value.c_str(), &parsed) != 1)
                throw std::invalid_argument("addr must be an IPv4 address: '" + value + "'");
            device.address = value;
            hasAddress = true;
        } else if (key == "model") {
            device.modelCode = parseModelCode(value);
        } else if (key == "product") {
            device.product = value;
        } else if (key == "ssid") {
            device.ssid = value;
        } else if (key == "mask") {
            device.mask = value;
        } else if (key == "printer") {
            device.printer = value;
        } else if (key == "answer") {
            device.answer = answerKindNamed(value);
        } else {
            throw std::invalid_argument("unknown key '" + key + "' (addr, model, product, ssid, mask, printer, answer)");
        }
    }
    if (!hasAddress)
        throw std::invalid_argument("a device needs addr=");
    return device;
}

std::vector<SimulatedDevice> parseDevicesFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::invalid_argument("cannot read " + path);
    std::vector<SimulatedDevice> devices;
    std::string line;
    // number counts every line, skipped ones too, so an error names the line as an editor shows
    // it.
    for (int number = 1; std::getline(file, line); ++number) {
        // Drops the carriage return of a CRLF line end before the blank and comment tests.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a # in the first column starts a comment; a line holding only spaces and tabs
        // counts as blank.
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#')
            continue;
        try {
            devices.push_back(parseDevice(line));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return devices;
}

std::vector<SimulatedDevice> generateDevices(int count)
{
    static const char* const networks[] = {"192.0.2.", "198.51.100.", "203.0.113."};
    // Hosts 0, 1, 254 and 255 of each network are never generated, which leaves 252 per network
    // and 756 in all.
    constexpr int firstHost = 2;
    constexpr int lastHost = 253;
    constexpr int perNetwork = lastHost - firstHost + 1;
    if (count < 0 || count > perNetwork * 3)
        throw std::invalid_argument("--count must be 0 to " + std::to_string(perNetwork * 3));
    std::vector<SimulatedDevice> devices;
    for (int i = 0; i < count; ++i) {
        SimulatedDevice device;
        device.address = networks[i / perNetwork] + std::to_string(firstHost + i % perNetwork);
        device.product = "SIM" + std::to_string(i);
        device.ssid = "Lab" + std::to_string(i);
        device.printer = "Printer " + std::to_string(i);
        // Model code, mask and answer kind keep their defaults.
        devices.push_back(device);
    }
    return devices;
}

std::vector<std::uint8_t> answerOf(const SimulatedDevice& device)
{
    constexpr std::size_t oversizedLength = 600;
    // Each malformed kind changes exactly one header field of an otherwise normal answer.
    NetPacketHeader header{NET_SERVICE_ID_VYRO_INFO, NET_PACKET_TYPE_RES, NET_CMD_ID_GETINFO, device.modelCode};
    if (device.answer == AnswerKind::WrongService)
        header.ServiceID = 13;
    else if (device.answer == AnswerKind::WrongType)
        header.PacketType = 0x17;
    else if (device.answer == AnswerKind::WrongCommand)
        header.OpCode = 0x011F;

    PacketBuffer full{};
    writeHeader(full, header);
    // The texts are written into the full packet even for Short; cutting the packet afterwards
    // drops them.
    writeText(full, PRINTER_NAME_OFFSET, sizeof(DeviceInfoBlock::PrinterName), device.printer);
    writeText(full, SSID_OFFSET, sizeof(DeviceInfoBlock::SSID), device.ssid);
    writeText(full, SUBNET_MASK_OFFSET, sizeof(DeviceInfoBlock::SubnetMask), device.mask);
    writeText(full, PRODUCT_NAME_OFFSET, sizeof(DeviceInfoBlock::ProductName), device.product);
    std::size_t length = NET_PACKET_SIZE;
    std::uint8_t filler = 0;
    if (device.answer == AnswerKind::Short) {
        length = NET_PACKET_HEADER_SIZE;
    } else if (device.answer == AnswerKind::Oversized) {
        length = oversizedLength;
        filler = 0xEE;
    }
    // Oversized answers are prefilled with 0xEE, so the bytes past the full packet stay 0xEE; the
    // copy takes the first length bytes, only 8 for Short.
    std::vector<std::uint8_t> packet(length, filler);
    std::copy_n(full.begin(), std::min(length, full.size()), packet.begin());
    return packet;
}

}  // namespace kavex::simulator
