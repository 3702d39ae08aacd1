// Several processes on one machine folder, as the two programs run side by side.

#include "platform/registry/Store.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace kavex::registry {
namespace {

using testing::TemporaryFolder;
using win32::ERROR_SUCCESS;

constexpr char kKey[] = "Software\\Kavex\\Shared";
// Each write carries 20,000 bytes, which leaves a kill plenty of room to land in the middle of
// one.
constexpr std::size_t kBlobSize = 20000;

// Runs body in a child process; its exit code is 0 when body returned true.
pid_t startChild(const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    // _exit skips atexit handlers and static destructors, so the child never runs the parent's
    // test teardown.
    if (child == 0)
        ::_exit(body() ? 0 : 1);
    return child;
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, so it reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A value whose every byte follows from its first four, so a torn write shows.
std::vector<std::uint8_t> blobFor(std::uint32_t round)
{
    std::vector<std::uint8_t> blob(kBlobSize);
    for (std::size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<std::uint8_t>(i < 4 ? round >> (8 * i) : (round * 31 + i) & 0xFF);
    return blob;
}

TEST(RegistryProcesses, TwoWritersAtOnceLoseNothing)
{
    constexpr int kWrites = 150;
    TemporaryFolder machine;
    std::vector<pid_t> children;
    // Two processes, each with its own Store, write 150 values at the same time under distinct
    // names: first0 to first149 and second0 to second149.
    for (const char* writer : {"first", "second"}) {
        children.push_back(startChild([&] {
            Store store(machine.path());
            Key key;
            if (store.createKey(RootKey::LocalMachine, kKey, key) != ERROR_SUCCESS)
                return false;
            for (int i = 0; i < kWrites; ++i) {
                if (key.setDword(std::string(writer) + std::to_string(i), static_cast<std::uint32_t>(i)) != ERROR_SUCCESS)
                    return false;
            }
            return true;
        }));
    }
    for (const pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);

    // A fresh store opened after both children exit must hold all 300 values, so no write of
    // either process was lost.
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, kKey, Access::Read, key), ERROR_SUCCESS);
    for (const char* writer : {"first", "second"}) {
        for (int i = 0; i < kWrites; ++i) {
            std::uint32_t number = 0;
            ASSERT_EQ(key.queryDword(std::string(writer) + std::to_string(i), number), ERROR_SUCCESS) << writer << i;
            EXPECT_EQ(number, static_cast<std::uint32_t>(i));
        }
    }
}

TEST(RegistryProcesses, KilledWriterLeavesAWholeHive)
{
    TemporaryFolder machine;
    {
        Store store(machine.path());
        Key key;
        ASSERT_EQ(store.createKey(RootKey::LocalMachine, kKey, key), ERROR_SUCCESS);
        ASSERT_EQ(key.setBinary("Blob", blobFor(0)), ERROR_SUCCESS);
    }
    // A fixed seed gives the same kill delays on every run.
    std::mt19937 random(20240613);
    std::uniform_int_distribution<long> delayMicroseconds(500, 30000);
    std::uint32_t lastSeen = 0;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = startChild([&] {
            Store store(machine.path());
            Key key;
            if (store.openKey(RootKey::LocalMachine, kKey, Access::Write, key) != ERROR_SUCCESS)
                return false;
            // Writes forever, so only the kill ends it; returning false means a write failed.
            for (std::uint32_t round = 1;; ++round) {
                if (key.setBinary("Blob", blobFor(round)) != ERROR_SUCCESS)
                    return false;
            }
        });
        const long delay = delayMicroseconds(random);
        // Multiplying by 1000 turns microseconds into nanoseconds; the largest value is
        // 30,000,000, below the one second that tv_nsec must stay under.
        const timespec pause{0, delay * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // If the child exited on its own, then its open or one of its writes failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        Store store(machine.path());
        // After each kill a new store must load the hive without reporting any problem.
        ASSERT_TRUE(store.problems().empty()) << store.problems()[0].reason;
        Key key;
        ASSERT_EQ(store.openKey(RootKey::LocalMachine, kKey, Access::Read, key), ERROR_SUCCESS);
        std::vector<std::uint8_t> blob;
        ASSERT_EQ(key.queryValue("Blob", nullptr, &blob), ERROR_SUCCESS);
        ASSERT_EQ(blob.size(), kBlobSize);
        // Reads the round back from the first four bytes; the whole blob must then equal blobFor
        // of that round, which a mix of two writes would not.
        lastSeen = blob[0] | (blob[1] << 8) | (blob[2] << 16) | (static_cast<std::uint32_t>(blob[3]) << 24);
        EXPECT_EQ(blob, blobFor(lastSeen));
    }
    // A writer after all those kills finds no leftovers in its way.
    Store store(machine.path());
    Key key;
    ASSERT_EQ(store.openKey(RootKey::LocalMachine, kKey, Access::Write, key), ERROR_SUCCESS);
    EXPECT_EQ(key.setDword("After", 1), ERROR_SUCCESS);
    // No HKEY_LOCAL_MACHINE.reg.new file may remain beside the hive after a write that succeeded.
    EXPECT_FALSE(std::filesystem::exists(machine.path() / "HKEY_LOCAL_MACHINE.reg.new"));
}

}  // namespace
}  // namespace kavex::registry
