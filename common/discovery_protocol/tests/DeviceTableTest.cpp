/*
 * Checks DeviceTable on its own: one entry per address in first-answer order, a ceiling of
 * MAX_NO_OF_VYRO entries, clearing that leaves no stale bytes, and snapshots that stay consistent
 * while one thread stores and another clears. Answers are built with the shared test-datagram
 * helpers and stored directly, without a receiver.
 */
#include "common/discovery_protocol/DeviceTable.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace kavex::protocol {
namespace {

using testing::answerNamed;
using testing::datagramOf;
using testing::receivedPacket;

PacketBuffer answerFrom(const std::string& product, const std::string& printer = "HP LaserJet 1200")
{
    return receivedPacket(datagramOf(answerNamed(product, printer)));
}

// Distinct addresses for counts past 255: i = 300 gives 10.0.1.44.
std::string addressNumber(int i)
{
    return "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
}

TEST(DeviceTable, KeepsOneEntryPerAddressWithTheFirstAnswersData)
{
    DeviceTable<VyroInfoRecord> table;
    using Outcome = DeviceTable<VyroInfoRecord>::Outcome;
    EXPECT_EQ(table.store("192.0.2.30", answerFrom("QN7B0", "First printer")).outcome, Outcome::Stored);
    EXPECT_EQ(table.store("192.0.2.10", answerFrom("QN7A1")).outcome, Outcome::Stored);
    // A second answer from an address already listed changes nothing and reports the index that
    // address already holds, 0 here.
    const auto again = table.store("192.0.2.30", answerFrom("Changed", "Second printer"));
    EXPECT_EQ(again.outcome, Outcome::AlreadyListed);
    EXPECT_EQ(again.index, 0);

    const auto entries = table.snapshot();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].vyroIP, "192.0.2.30");
    EXPECT_STREQ(entries[0].product, "QN7B0");
    EXPECT_STREQ(entries[0].printer, "First printer");
    EXPECT_STREQ(entries[1].vyroIP, "192.0.2.10");
}

TEST(DeviceTable, HoldsAtMost255DevicesAndKeepsTheFirst255)
{
    DeviceTable<WizardVyroInfoRecord> table;
    const PacketBuffer answer = answerFrom("QN7B0");
    // Indices follow the order of storing, 0 through 254.
    for (int i = 0; i < MAX_NO_OF_VYRO; ++i)
        ASSERT_EQ(table.store(addressNumber(i), answer).index, i);

    const auto overflow = table.store(addressNumber(MAX_NO_OF_VYRO), answer);
    EXPECT_EQ(overflow.outcome, DeviceTable<WizardVyroInfoRecord>::Outcome::Full);
    const auto entries = table.snapshot();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(MAX_NO_OF_VYRO));
    EXPECT_STREQ(entries.back().vyroIP, addressNumber(MAX_NO_OF_VYRO - 1).c_str());
}

TEST(DeviceTable, ClearingLeavesNothingOfEarlierEntries)
{
    DeviceTable<VyroInfoRecord> table;
    // Texts longer than the record's fields fill those fields, so any stale byte would show after
    // a shorter later entry.
    table.store("198.51.100.200", answerFrom(std::string(40, 'X'), std::string(200, 'Y')));
    table.ClearDeviceTable();
    EXPECT_EQ(table.count(), 0);

    // A late answer after the clear counts for the new search, in entry 0,
    // and no byte of the longer earlier entry shows through.
    table.store("192.0.2.1", answerFrom("QN7B0", "HP"));
    VyroInfoRecord expected;
    // memset zeroes the padding too, so the memcmp below demands that every byte the new answer
    // did not write is zero.
    std::memset(&expected, 0, sizeof expected);
    std::strcpy(expected.vyroIP, "192.0.2.1");
    std::strcpy(expected.printer, "HP");
    std::strcpy(expected.ssid, "Home");
    std::strcpy(expected.subnetMask, "255.255.255.0");
    std::strcpy(expected.product, "QN7B0");
    expected.bFlag = 1;
    const auto entries = table.snapshot();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::memcmp(&entries[0], &expected, sizeof expected), 0);
}

// The receive thread stores while the window's thread clears and reads.
TEST(DeviceTable, ReadersSeeDistinctCompleteEntriesWhileAnswersMeetClears)
{
    DeviceTable<VyroInfoRecord> table;
    const PacketBuffer answer = answerFrom("QN7B0", "HP LaserJet 1200");
    std::atomic<bool> done = false;
    std::thread receiving([&] {
        for (int i = 0; !done; ++i)
            table.store(addressNumber(i % 20), answer);
    });
    std::thread searching([&] {
        for (int round = 0; round < 300000; ++round)
            table.ClearDeviceTable();
        done = true;
    });
    std::string fault;
    while (!done && fault.empty()) {
        std::set<std::string> addresses;
        for (const VyroInfoRecord& entry : table.snapshot()) {
            // Each snapshot must hold only finished entries and no address twice, however a store
            // and a clear interleave.
            if (entry.bFlag != 1 || std::string_view(entry.printer) != "HP LaserJet 1200")
                fault = "incomplete entry " + std::string(entry.vyroIP);
            else if (!addresses.insert(entry.vyroIP).second)
                fault = "listed twice: " + std::string(entry.vyroIP);
        }
    }
    // Stops the storing thread when a fault ended the loop early. The clearing thread still
    // finishes its 300000 rounds before it joins.
    done = true;
    searching.join();
    receiving.join();
    EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace kavex::protocol
