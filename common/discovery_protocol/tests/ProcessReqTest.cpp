// Reading one datagram from a socket, and the drain after a rejected one, on
// loopback sockets the test controls. Datagrams are sent before the read
// wherever possible, so the waits of the drain end at once.

#include "common/discovery_protocol/DiscoveryReceiver.h"
#include "common/discovery_protocol/SocketReads.h"
#include "common/discovery_protocol/tests/RecordingTraceSink.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace kavex::protocol {
namespace {

using testing::AnswerSpec;
using testing::RecordingTraceSink;
using testing::LoopbackSocket;
using testing::answerNamed;
using testing::datagramOf;

// A valid info answer with the given product and the default printer, at full packet length.
std::vector<std::uint8_t> answer(const std::string& product)
{
    return datagramOf(answerNamed(product));
}

// The same answer with only its op code changed to 30, which the receiver rejects; everything else
// stays a valid answer.
std::vector<std::uint8_t> rejected()
{
    AnswerSpec unknownCommand = answerNamed("Rejected");
    unknownCommand.opCode = 30;
    return datagramOf(unknownCommand);
}

// Addresses in table order; each datagram is identified by its sender's loopback address.
std::vector<std::string> storedAddresses(const DiscoveryReceiver<VyroInfoRecord>& receiver)
{
    std::vector<std::string> addresses;
    for (const VyroInfoRecord& entry : receiver.table().snapshot())
        addresses.emplace_back(entry.vyroIP);
    return addresses;
}

// Waits zero time; 1 means a datagram is ready to read.
bool hasPendingDatagram(int socket)
{
    return waitsock(socket, 0, 0) == 1;
}

TEST(ProcessReq, DropsOwnQueriesAndFailedReadsWithoutDraining)
{
    // Each case sends a first datagram and then a normal answer from 127.0.0.3. If the second
    // processReq stores that answer, the first datagram did not start a drain.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> first;
        int result;
        bool firstStored;
    };
    AnswerSpec oversized = answerNamed("Oversized");
    // One byte past NET_PACKET_SIZE, so the read comes up short and counts as failed.
    oversized.length = NET_PACKET_SIZE + 1;
    const PacketBuffer query = makeQuery();
    const Case cases[] = {
        {"the PC's own query", {query.begin(), query.end()}, 0, false},
        {"a datagram of 513 bytes is a failed read", datagramOf(oversized), 1, false},
        {"a datagram of 512 bytes is read whole", answer("Exact"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackSocket pc;
        LoopbackSocket first("127.0.0.2");
        LoopbackSocket next("127.0.0.3");
        // A null trace sink, since these cases check only results and the table.
        DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
        // Both datagrams are sent before the first read, so a drain, had it started, would find
        // the second at once.
        first.sendTo(pc, c.first);
        next.sendTo(pc, answer("Next"));

        // The result is 0 for a dropped own query or a stored answer, and 1 for the failed read.
        EXPECT_EQ(receiver.processReq(pc.descriptor()), c.result);
        EXPECT_EQ(receiver.processReq(pc.descriptor()), 0);
        std::vector<std::string> expected{"127.0.0.3"};
        if (c.firstStored)
            expected.insert(expected.begin(), "127.0.0.2");
        EXPECT_EQ(storedAddresses(receiver), expected);
    }
}

TEST(ProcessReq, RejectedDatagramDiscardsTheNextTwoAndAllThatFollowClosely)
{
    LoopbackSocket pc;
    LoopbackSocket junk("127.0.0.9");
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    junk.sendTo(pc, rejected());
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        LoopbackSocket(address).sendTo(pc, answer("Drained"));

    // The result is -1 for the rejected datagram; by then the next two answers and the third that
    // followed closely are gone from the socket.
    EXPECT_EQ(receiver.processReq(pc.descriptor()), -1);
    EXPECT_FALSE(hasPendingDatagram(pc.descriptor()));

    // Sent after the drain ended, so it is read normally and is the only record stored.
    LoopbackSocket("127.0.0.5").sendTo(pc, answer("After"));
    EXPECT_EQ(receiver.processReq(pc.descriptor()), 0);
    EXPECT_EQ(storedAddresses(receiver), std::vector<std::string>{"127.0.0.5"});
}

TEST(ProcessReq, DrainWaitsForTheSecondDatagramHoweverLongItTakes)
{
    LoopbackSocket pc;
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    LoopbackSocket("127.0.0.9").sendTo(pc, rejected());
    LoopbackSocket("127.0.0.2").sendTo(pc, answer("Drained"));

    // Runs on another thread because the drain blocks until the late datagram arrives.
    auto processed = std::async(std::launch::async, [&] { return receiver.processReq(pc.descriptor()); });
    // Once both datagrams are taken, the drain waits for one more; it comes
    // well after the 100 microseconds that end the drain's later reads.
    while (hasPendingDatagram(pc.descriptor()))
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    LoopbackSocket("127.0.0.3").sendTo(pc, answer("Late"));
    // Returns only once Late has been read, and Late is discarded like the other drained datagram,
    // as the table check below shows.
    EXPECT_EQ(processed.get(), -1);

    LoopbackSocket("127.0.0.4").sendTo(pc, answer("After"));
    EXPECT_EQ(receiver.processReq(pc.descriptor()), 0);
    EXPECT_EQ(storedAddresses(receiver), std::vector<std::string>{"127.0.0.4"});
}

TEST(ProcessReq, RejectedDatagramFollowedByNothingEndsTheDrainAfterASecond)
{
    LoopbackSocket pc;
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    LoopbackSocket("127.0.0.9").sendTo(pc, rejected());

    auto processed = std::async(std::launch::async, [&] { return receiver.processReq(pc.descriptor()); });
    // The drain should end about a second after the rejected datagram; 30 seconds leaves room on a
    // slow machine and still catches a drain that waits forever.
    if (processed.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Free the stuck read before failing, so the test program can end.
        receiver.StopFlag = 1;
        // A datagram from another loopback socket wakes the blocked read.
        LoopbackSocket().sendTo(pc, answer("Unblock"));
        FAIL() << "the drain kept waiting although nothing followed the rejected datagram";
    }
    EXPECT_EQ(processed.get(), -1);
}

TEST(ProcessReq, ReadsNothingOnceStopped)
{
    LoopbackSocket pc;
    auto sink = std::make_shared<RecordingTraceSink>();
    DiscoveryReceiver<WizardVyroInfoRecord> receiver(sink);
    LoopbackSocket("127.0.0.2").sendTo(pc, answer("Waiting"));
    // Set before the call, so processReq returns before it reads anything.
    receiver.StopFlag = 1;

    EXPECT_EQ(receiver.processReq(pc.descriptor()), 0);
    // The datagram stays unread in the socket.
    EXPECT_TRUE(hasPendingDatagram(pc.descriptor()));
    // The entry line is traced even when the receiver is stopped.
    EXPECT_EQ(sink->lines(), std::vector<std::string>{"Enter processReq\n"});
}

TEST(ProcessReq, TracesAFailedReadWithItsError)
{
    LoopbackSocket pc;
    auto sink = std::make_shared<RecordingTraceSink>();
    DiscoveryReceiver<WizardVyroInfoRecord> receiver(sink);
    AnswerSpec oversized = answerNamed("Oversized");
    // Far past the packet size, so the read fails; the trace is expected to carry EMSGSIZE as the
    // error number.
    oversized.length = 2000;
    LoopbackSocket("127.0.0.2").sendTo(pc, datagramOf(oversized));

    EXPECT_EQ(receiver.processReq(pc.descriptor()), 1);
    EXPECT_EQ(sink->lines(), (std::vector<std::string>{"Enter processReq\n", "RECV error\n",
                                                     "err " + std::to_string(EMSGSIZE) + "\n"}));
}

TEST(ReceiveThread, BacksOffWhileReadsKeepFailing)
{
    // A pipe with data is always readable, and every datagram read from it fails.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The byte is never read, so the pipe stays readable.
    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    DiscoveryReceiver<VyroInfoRecord> receiver(nullptr);
    std::vector<long> pauses;
    // Called with each pause the thread takes after a failed read; setting StopFlag at the ninth
    // ends the loop, so join returns.
    receiver.setFailurePause([&](std::chrono::milliseconds pause) {
        pauses.push_back(static_cast<long>(pause.count()));
        if (pauses.size() == 9)
            receiver.StopFlag = 1;
    });

    std::thread thread([&] { receiver.receiveThread(ends[0]); });
    thread.join();
    // The pause doubles from 10 ms after each further failure and is capped at 1000: 640 doubled
    // would be 1280, so the eighth and ninth pauses are both 1000.
    EXPECT_EQ(pauses, (std::vector<long>{10, 20, 40, 80, 160, 320, 640, 1000, 1000}));
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
}  // namespace kavex::protocol
