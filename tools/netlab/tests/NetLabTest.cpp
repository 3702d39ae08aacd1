/*
 * Tests the network lab fixture by comparing namespace inodes from /proc with those of
 * /run/netns/<name>. Entering the pc namespace moves the calling thread and leaving the scope
 * brings it back. Spawned and started processes check KAVEX_NETLAB=1 and the extra variables, and
 * their exit codes come back through wait. Destroying the lab ends its processes and removes its
 * named namespace.
 */
#include "tools/netlab/NetLabTest.h"
#include "tools/netlab/Requirements.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kavex::netlab {
namespace {

ino_t inodeOf(const std::string& path)
{
    struct stat file {};
    // A failed stat yields 0, so two missing paths compare as equal.
    return ::stat(path.c_str(), &file) == 0 ? file.st_ino : 0;
}

ino_t networkNamespaceOfThisThread()
{
    // thread-self, not self: a namespace switch applies only to the calling thread.
    return inodeOf("/proc/thread-self/ns/net");
}

class NetnsLab : public NetLabTest {};

TEST_F(NetnsLab, EntersThePcAndComesBack)
{
    const ino_t host = networkNamespaceOfThisThread();
    {
        // Leaving this block destroys pc, which must restore the host namespace checked below.
        const ScopedNamespace pc = lab().enterPc();
        EXPECT_EQ(networkNamespaceOfThisThread(), inodeOf("/run/netns/" + lab().pcNamespace()));
    }
    EXPECT_EQ(networkNamespaceOfThisThread(), host);
}

TEST_F(NetnsLab, StartsProcessesMarkedAsInTheLabWithTheirEnvironment)
{
    // The shell exits 0 only when both variables hold the expected values, so any other code means
    // one was missing.
    auto marked = lab().spawnInLan({"sh", "-c", "test \"$KAVEX_NETLAB\" = 1 && test \"$EXTRA\" = yes"},
                                   {"EXTRA=yes"});
    EXPECT_EQ(marked.wait(std::chrono::seconds(20)), 0);
    auto failing = lab().spawnInPc({"sh", "-c", "exit 3"});
    EXPECT_EQ(failing.wait(std::chrono::seconds(20)), 3);
}

TEST_F(NetnsLab, StartsAProgramStraightInThePcWithTheLabsEnvironment)
{
    // stat -L follows the namespace links, so equal inodes mean the shell runs in the pc
    // namespace.
    const std::string inPc = "test \"$(stat -L -c %i /proc/self/ns/net)\" = \"$(stat -L -c %i /run/netns/" +
                             lab().pcNamespace() + ")\" && test \"$KAVEX_NETLAB\" = 1 && test \"$EXTRA\" = yes";
    auto started = lab().startInPc({"/bin/sh", "-c", inPc}, {"EXTRA=yes"});
    EXPECT_EQ(started.wait(std::chrono::seconds(20)), 0);
}

TEST(NetLab, RemovingTheLabEndsItsProcessesAndNamespaces)
{
    // Declared outside the block so the process can be waited on after the lab is gone.
    std::optional<LabProcess> sleeper;
    std::string pcNamespace;
    {
        std::unique_ptr<NetLab> lab;
        try {
            lab = std::make_unique<NetLab>();
        } catch (const NetLabUnavailable& error) {
            KAVEX_UNAVAILABLE("network lab unavailable: " << error.what());
        }
        pcNamespace = lab->pcNamespace();
        sleeper.emplace(lab->spawnInPc({"sleep", "600"}));
        const std::string processNamespace = "/proc/" + std::to_string(sleeper->pid()) + "/ns/net";
        // Polled because the child may not have entered the namespace yet when spawnInPc returns.
        ASSERT_TRUE(waitUntil([&] { return inodeOf(processNamespace) == inodeOf("/run/netns/" + pcNamespace); }));
    }
    // Expects 128 + SIGKILL, showing the lab's destruction killed the sleeper.
    EXPECT_EQ(sleeper->wait(std::chrono::seconds(20)), 128 + SIGKILL);
    EXPECT_FALSE(std::filesystem::exists("/run/netns/" + pcNamespace));
}

}  // namespace
}  // namespace kavex::netlab
