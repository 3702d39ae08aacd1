/*
 * Unit tests, run without a network lab, for parsing device descriptions and files, for the bytes
 * each answer kind produces, for the generated address ranges and for the lab guard. The tests
 * that use files write into the temporary directory under names that include the process id, and
 * they remove those files at the end.
 */
#include "tools/device_simulator/LabGuard.h"
#include "tools/device_simulator/SimulatedDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kavex::simulator {
namespace {

using namespace kavex::protocol;

TEST(SimulatedDevice, ParsesDescriptionsWithEscapedCommas)
{
    const SimulatedDevice device = parseDevice(
        "addr=192.0.2.10,product=QN7D0,model=0x00010000,ssid=Caf\\,e,mask=255.255.0.0,printer=HP \\\\ 1200,"
        "answer=short");
    EXPECT_EQ(device.address, "192.0.2.10");
    EXPECT_EQ(device.product, "QN7D0");
    EXPECT_EQ(device.modelCode, 0x00010000u);
    EXPECT_EQ(device.ssid, "Caf,e");
    EXPECT_EQ(device.mask, "255.255.0.0");
    EXPECT_EQ(device.printer, "HP \\ 1200");
    EXPECT_EQ(device.answer, AnswerKind::Short);
    // A device without mask= gets 255.255.255.0.
    EXPECT_EQ(parseDevice("addr=198.51.100.7").mask, "255.255.255.0");
}

TEST(SimulatedDevice, RejectsBadDescriptionsSayingWhatIsWrong)
{
    struct Case {
        const char* description;
        const char* complaint;
    };
    // Each complaint only has to appear as a substring of the thrown message, so the messages may
    // add detail without breaking the test.
    const Case cases[] = {
        {"product=QN7B0", "needs addr="},
        {"addr=192.0.2", "addr must be an IPv4 address"},
        {"addr=192.0.2.1,model=0x1FFFFFFFF", "model must be a 32-bit number"},
        {"addr=192.0.2.1,model=12abc", "model must be a 32-bit number"},
        {"addr=192.0.2.1,colour=red", "unknown key 'colour'"},
        {"addr=192.0.2.1,answer=late", "unknown answer kind 'late'"},
        {"addr=192.0.2.1,printer", "expected key=value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        try {
            parseDevice(c.description);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.complaint), std::string::npos) << error.what();
        }
    }
}

TEST(SimulatedDevice, DevicesFileSkipsCommentsAndNamesTheBadLine)
{
    const auto path = std::filesystem::temp_directory_path() / ("devices-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << "# lab devices\r\naddr=192.0.2.10,product=A\r\n\r\n   \naddr=192.0.2.11\naddr=oops\n";
    try {
        parseDevicesFile(path);
        ADD_FAILURE() << "accepted a bad line";
    } catch (const std::invalid_argument& error) {
        // Line numbers count the skipped lines too.
        EXPECT_NE(std::string(error.what()).find(":6: addr must be"), std::string::npos) << error.what();
    }
    // Rewriting the file without the bad line checks that CRLF ends are stripped from values,
    // giving the product A rather than A followed by a carriage return.
    std::ofstream(path) << "# lab devices\r\naddr=192.0.2.10,product=A\r\n\r\naddr=192.0.2.11\n";
    const auto devices = parseDevicesFile(path);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].product, "A");
    EXPECT_EQ(devices[1].address, "192.0.2.11");
    std::filesystem::remove(path);
}

TEST(SimulatedDevice, AnswersCarryTheMalformationsAskedFor)
{
    struct Case {
        AnswerKind kind;
        std::size_t size;
        std::uint8_t header[4];
    };
    // Header bytes are ServiceID, PacketType and the OpCode low byte first, so 0x011F appears as
    // 1F 01.
    const Case cases[] = {
        {AnswerKind::Normal, 512, {0x0C, 0x16, 0x1F, 0x00}},       {AnswerKind::WrongService, 512, {0x0D, 0x16, 0x1F, 0x00}},
        {AnswerKind::WrongType, 512, {0x0C, 0x17, 0x1F, 0x00}},    {AnswerKind::WrongCommand, 512, {0x0C, 0x16, 0x1F, 0x01}},
        {AnswerKind::Short, 8, {0x0C, 0x16, 0x1F, 0x00}},          {AnswerKind::Oversized, 600, {0x0C, 0x16, 0x1F, 0x00}},
    };
    // The 32-character SSID fills its whole field, which exercises the unterminated case.
    SimulatedDevice device = parseDevice("addr=192.0.2.10,model=0x00020000,ssid=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345,"
                                         "printer=HP LaserJet 1200");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        device.answer = c.kind;
        const auto answer = answerOf(device);
        ASSERT_EQ(answer.size(), c.size);
        EXPECT_EQ(std::vector<std::uint8_t>(answer.begin(), answer.begin() + 4),
                  std::vector<std::uint8_t>(c.header, c.header + 4));
        // Model 0x00020000 appears low byte first as 00 00 02 00 in every kind, Short included.
        EXPECT_EQ(std::vector<std::uint8_t>(answer.begin() + 4, answer.begin() + 8),
                  (std::vector<std::uint8_t>{0x00, 0x00, 0x02, 0x00}));
        // A Short answer ends after the header, so it has no text fields to check.
        if (c.size < NET_PACKET_SIZE)
            continue;
        const std::string text(answer.begin(), answer.end());
        // 17 bytes: the 16 characters of the printer name and its terminator.
        EXPECT_EQ(text.substr(PRINTER_NAME_OFFSET, 17), std::string("HP LaserJet 1200\0", 17));
        // A full-length SSID leaves no terminator before the mask.
        EXPECT_EQ(text.substr(SSID_OFFSET, 45), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345255.255.255.0");
    }
}

TEST(SimulatedDevice, GeneratedDevicesHaveDistinctAddressesApartFromTheLabs)
{
    // 756 is the largest count allowed: 252 hosts in each of three networks.
    const auto devices = generateDevices(756);
    std::set<std::string> addresses;
    for (const SimulatedDevice& device : devices)
        addresses.insert(device.address);
    EXPECT_EQ(addresses.size(), 756u);
    // None of the generated addresses is host 1, 254 or 255 of a network.
    for (const char* lab : {"192.0.2.1", "192.0.2.254", "198.51.100.1", "198.51.100.254", "192.0.2.255"})
        EXPECT_EQ(addresses.count(lab), 0u) << lab;
    EXPECT_THROW(generateDevices(757), std::invalid_argument);
}

TEST(LabGuard, RunsOnlyWhenStartedByTheLabInsideANamedNamespace)
{
    // The guard compares only device and inode, so ordinary files can take the namespace roles
    // here: named lies inside folder and matches itself.
    const auto folder = std::filesystem::temp_directory_path() / ("named-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string named = (folder / "lab-lan").string();
    std::ofstream(named) << "";
    // elsewhere lies in the parent folder, so no entry of folder shares its inode.
    const std::string elsewhere = (folder.parent_path() / ("other-" + std::to_string(::getpid()))).string();
    std::ofstream(elsewhere) << "";

    // An absent variable and a wrong value give the same complaint.
    EXPECT_NE(refusalOutsideTheLab(nullptr, named, folder).find("KAVEX_NETLAB=1"), std::string::npos);
    EXPECT_NE(refusalOutsideTheLab("0", named, folder).find("KAVEX_NETLAB=1"), std::string::npos);
    EXPECT_NE(refusalOutsideTheLab("1", elsewhere, folder).find("not inside a named network namespace"),
              std::string::npos);
    EXPECT_EQ(refusalOutsideTheLab("1", named, folder), "");
    // Here, in the host's namespace, the simulator refuses.
    EXPECT_NE(refusalOutsideTheLab("1"), "");

    // folder and elsewhere are removed separately because elsewhere lies outside folder.
    std::filesystem::remove_all(folder);
    std::filesystem::remove(elsewhere);
}

}  // namespace
}  // namespace kavex::simulator
