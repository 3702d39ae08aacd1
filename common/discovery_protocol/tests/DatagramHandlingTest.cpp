// Classification and record filling, one incoming datagram at a time, for
// both record layouts.

#include "common/discovery_protocol/DiscoveryReceiver.h"
#include "common/discovery_protocol/tests/RecordingTraceSink.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kavex::protocol {
namespace {

using testing::AnswerSpec;
using testing::RecordingTraceSink;
using testing::answerNamed;
using testing::datagramOf;
using testing::ipv4;
using testing::receivedPacket;

// Returns a copy of answer changed by change, so each case reads as a default answer plus one
// difference.
AnswerSpec with(AnswerSpec answer, void (*change)(AnswerSpec&))
{
    change(answer);
    return answer;
}

// What both record layouts should hold. stored and rejected mirror handleDatagram's outcome, and
// wizardPrinter is the wizard record's printer, which can run longer than the finder's.
struct Expected {
    bool stored;
    bool rejected;
    std::string product;
    std::string printer;
    std::string ssid;
    std::string mask;
    std::string wizardPrinter;
};

struct Case {
    const char* name;
    AnswerSpec answer;
    Expected expected;
};

// Texts exactly as long as their wire fields, so no NUL ends them inside the field.
const std::string printer128(128, 'P');
const std::string ssid32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Each case gives one answer's changes and what both layouts should make of it. A rejected
// datagram and a dropped one are both left unstored, but only rejection makes handleDatagram
// return true.
const Case cases[] = {
    {"answer named by its ProductName", answerNamed("QN7D0 Router"),
     {true, false, "QN7D0 Router", "HP LaserJet 1200", "Home", "255.255.255.0", "HP LaserJet 1200"}},
    {"model code 00 00 02 00 names QN7A1 whatever ProductName holds",
     with(answerNamed("Other"), [](AnswerSpec& a) { a.modelCode = 0x00020000; }),
     {true, false, "QN7A1", "HP LaserJet 1200", "Home", "255.255.255.0", "HP LaserJet 1200"}},
    {"model code 00 00 01 00 names QN7B0",
     with(answerNamed("Other"), [](AnswerSpec& a) { a.modelCode = 0x00010000; }),
     {true, false, "QN7B0", "HP LaserJet 1200", "Home", "255.255.255.0", "HP LaserJet 1200"}},
    {"model code bytes in the other order use ProductName",
     with(answerNamed("Other"), [](AnswerSpec& a) { a.modelCode = 0x00000200; }),
     {true, false, "Other", "HP LaserJet 1200", "Home", "255.255.255.0", "HP LaserJet 1200"}},
    {"an 8-byte answer is stored with every text empty",
     with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.length = 8; }), {true, false, "", "", "", "", ""}},
    {"a 32-character SSID is taken whole, apart from the mask after it",
     with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.ssid = ssid32; }),
     {true, false, "QN7D0", "HP LaserJet 1200", ssid32, "255.255.255.0", "HP LaserJet 1200"}},
    {"texts that fill their fields are cut to the record's fields",
     with(answerNamed(std::string(32, 'R'), printer128),
          [](AnswerSpec& a) {
              // A mask that fills its field is cut to 31 characters. The ssid "Home" ends with a
              // NUL, so the wizard's printer stops after it: 128 P followed by Home.
              a.mask = std::string(32, 'M');
              a.ssid = "Home";
          }),
     {true, false, std::string(31, 'R'), std::string(127, 'P'), "Home", std::string(31, 'M'), printer128 + "Home"}},
    {"the wizard's printer runs on to the first NUL, at most 255 characters",
     with(answerNamed(std::string(32, 'R'), printer128),
          [](AnswerSpec& a) {
              // The SSID and the mask both fill their fields, so nothing stops the wizard's
              // printer. 128 + 32 + 32 + 32 product + 100 trailer makes 324 characters, cut to
              // 255.
              a.ssid = ssid32;
              a.mask = std::string(32, 'M');
              a.trailer = std::string(100, 'T');
          }),
     {true, false, std::string(31, 'R'), std::string(127, 'P'), ssid32, std::string(31, 'M'),
      (printer128 + ssid32 + std::string(32, 'M') + std::string(32, 'R') + std::string(100, 'T')).substr(0, 255)}},
    {"the PC's own query is dropped without rejection", with({}, [](AnswerSpec& a) { a.packetType = NET_PACKET_TYPE_CMD; }),
     {false, false, "", "", "", "", ""}},
    {"a query is recognised before its command is checked",
     with({}, [](AnswerSpec& a) {
         // A query carrying a command that would be rejected in an answer is still dropped
         // quietly, because the type is looked at first.
         a.packetType = NET_PACKET_TYPE_CMD;
         a.opCode = 0x011F;
     }),
     {false, false, "", "", "", "", ""}},
    {"another service is rejected", with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.serviceId = 13; }),
     {false, true, "", "", "", "", ""}},
    {"the service is checked before the query type",
     with({}, [](AnswerSpec& a) {
         // Service 0 with the query type is rejected rather than dropped, because the service test
         // comes before the type test.
         a.serviceId = 0;
         a.packetType = NET_PACKET_TYPE_CMD;
     }),
     {false, true, "", "", "", "", ""}},
    {"an unknown packet type is rejected", with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.packetType = 0x17; }),
     {false, true, "", "", "", "", ""}},
    {"OpCode bytes 1F 01 are an unknown command", with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.opCode = 0x011F; }),
     {false, true, "", "", "", "", ""}},
    {"service 12, type 22, command 30 is rejected", with(answerNamed("QN7D0"), [](AnswerSpec& a) { a.opCode = 30; }),
     {false, true, "", "", "", "", ""}},
    {"an empty datagram is rejected", with({}, [](AnswerSpec& a) { a.length = 0; }), {false, true, "", "", "", "", ""}},
};

TEST(DatagramHandling, ClassifiesAndFillsBothRecordLayouts)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PacketBuffer packet = receivedPacket(datagramOf(c.answer));
        const sockaddr_in sender = ipv4("192.0.2.10", DISCOVERY_PORT);

        // A null trace sink is accepted. Fresh receivers for each case keep every table empty at
        // the start.
        DiscoveryReceiver<VyroInfoRecord> finder(nullptr);
        EXPECT_EQ(finder.handleDatagram(packet, sender), c.expected.rejected);
        const auto found = finder.table().snapshot();
        ASSERT_EQ(found.size(), c.expected.stored ? 1u : 0u);

        DiscoveryReceiver<WizardVyroInfoRecord> wizard(nullptr);
        EXPECT_EQ(wizard.handleDatagram(packet, sender), c.expected.rejected);
        const auto served = wizard.table().snapshot();
        // Both layouts store or drop the same datagrams; only the printer text differs between
        // them.
        ASSERT_EQ(served.size(), found.size());
        if (!c.expected.stored)
            continue;

        EXPECT_STREQ(found[0].vyroIP, "192.0.2.10");
        // The finder's product, printer, ssid and mask are cut to its fields, and the expected
        // strings above carry those lengths.
        EXPECT_EQ(found[0].product, c.expected.product);
        EXPECT_EQ(found[0].printer, c.expected.printer);
        EXPECT_EQ(found[0].ssid, c.expected.ssid);
        EXPECT_EQ(found[0].subnetMask, c.expected.mask);
        EXPECT_EQ(found[0].bFlag, 1);

        EXPECT_STREQ(served[0].vyroIP, "192.0.2.10");
        EXPECT_EQ(served[0].product, c.expected.product);
        EXPECT_EQ(served[0].printer, c.expected.wizardPrinter);
        EXPECT_EQ(served[0].bFlag, 1);
    }
}

// Trace lines are compared whole, with spaces and newlines included, so any change of wording in
// the receiver shows up here.
TEST(DatagramHandling, TracesEachStepWithTheProtocolsNames)
{
    struct TraceCase {
        const char* name;
        AnswerSpec answer;
        std::vector<std::string> lines;
    };
    // OpCode is traced in decimal and, when unknown, also in four hex digits: 0x011F appears as
    // 287 and as 011F. Service and type appear as two hex digits, AB and 07.
    const TraceCase traceCases[] = {
        {"stored answer", answerNamed("QN7D0"),
         {"from_addr ->192.0.2.10\n", "Service ID -> NET_SERVICE_ID_VYRO_INFO \n", ">>> NET_PACKET_TYPE_RES \n",
          "phdr->OpCode 31\n", ">>> NET_CMD_ID_GETINFO \n", "vyroInfo[iCount].bFlag =TRUE  0\n"}},
        {"query", with({}, [](AnswerSpec& a) { a.packetType = NET_PACKET_TYPE_CMD; }),
         {"from_addr ->192.0.2.10\n", "Service ID -> NET_SERVICE_ID_VYRO_INFO \n",
          "Discard >>> NET_PACKET_TYPE_CMD \n"}},
        {"other service", with({}, [](AnswerSpec& a) { a.serviceId = 0xAB; }),
         {"from_addr ->192.0.2.10\n", "Service ID -> Not Supported AB\n"}},
        {"unknown type", with({}, [](AnswerSpec& a) { a.packetType = 0x7; }),
         {"from_addr ->192.0.2.10\n", "Service ID -> NET_SERVICE_ID_VYRO_INFO \n", "Unknow type 07\n"}},
        {"unknown command", with({}, [](AnswerSpec& a) { a.opCode = 0x011F; }),
         {"from_addr ->192.0.2.10\n", "Service ID -> NET_SERVICE_ID_VYRO_INFO \n", ">>> NET_PACKET_TYPE_RES \n",
          "phdr->OpCode 287\n", ">>> Unknown OpCode 011F\n"}},
    };
    for (const TraceCase& c : traceCases) {
        SCOPED_TRACE(c.name);
        auto sink = std::make_shared<RecordingTraceSink>();
        DiscoveryReceiver<WizardVyroInfoRecord> wizard(sink);
        wizard.handleDatagram(receivedPacket(datagramOf(c.answer)), ipv4("192.0.2.10"));
        EXPECT_EQ(sink->lines(), c.lines);
    }
}

// A full table is not a rejection. handleDatagram returns false, the last trace line says the
// table is full, and the count stays at MAX_NO_OF_VYRO.
TEST(DatagramHandling, FullTableDropsTheAnswerAndSaysSo)
{
    auto sink = std::make_shared<RecordingTraceSink>();
    DiscoveryReceiver<WizardVyroInfoRecord> wizard(sink);
    const PacketBuffer answer = receivedPacket(datagramOf(answerNamed("QN7D0")));
    for (int i = 0; i < MAX_NO_OF_VYRO; ++i)
        wizard.table().store("10.0.0." + std::to_string(i), answer);

    sink->clear();
    EXPECT_FALSE(wizard.handleDatagram(answer, ipv4("192.0.2.10")));
    EXPECT_EQ(sink->lines().back(), "MAX_NO_OF_VYRO exceed!!\n");
    EXPECT_EQ(wizard.table().count(), MAX_NO_OF_VYRO);
}

}  // namespace
}  // namespace kavex::protocol
