#pragma once
// A test fixture with a CUPS server of its own (CupsTestServer.h) in a
// network namespace of its own, and an empty emulated machine beside it.
// Where no such server can be had the test fails and says why, or is
// skipped like every test that needs root (tools/netlab/Requirements.h).
// The process's CUPS server is the test's; libcups's searches for network
// printers ask the desktop's service on the system bus: the tests' bus does
// not exist.

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"
#include "platform/spooler/tests/CupsTestServer.h"
#include "tools/netlab/Requirements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kavex::spooler::testing {

class CupsServerTest : public ::testing::Test
{
protected:
    CupsServerTest()
    {
        // Open to the user nobody, whose requests the server must refuse.
        std::filesystem::permissions(m_folder.path(), std::filesystem::perms(0755));
        std::filesystem::create_directories(systemFolder());
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + (m_folder.path() / "no-bus").string()).c_str(), 1);
        ::setenv("CUPS_SERVER", (m_folder.path() / "cups" / "cups.sock").c_str(), 1);
    }

    void SetUp() override
    {
        try {
            enterPrivateNetworkOnce();
            m_server.emplace(m_folder.path() / "cups", m_passwordAdministrator);
        } catch (const CupsUnavailable& unavailable) {
            KAVEX_UNAVAILABLE(unavailable.what());
        }
    }

    std::filesystem::path machineFolder() const { return m_folder.path() / "machine"; }
    std::filesystem::path systemFolder() const { return machineFolder() / "system32"; }

    // A queue printing to file:///dev/null with the driver of the fixture PPD.
    void addQueue(const std::string& name)
    {
        ASSERT_EQ(m_server->lpadmin({"-p", name, "-E", "-v", "file:///dev/null", "-P", OFFICE_LASER_PPD}), 0)
            << "lpadmin could not add " << name;
    }

    kavex::testing::TemporaryFolder m_folder;
    registry::Store m_store{machineFolder()};
    // Set before SetUp for a server that also takes this administrator.
    std::optional<PasswordAdministrator> m_passwordAdministrator;
    std::optional<CupsTestServer> m_server;

private:
    static void enterPrivateNetworkOnce()
    {
        static bool entered = false;
        if (!entered)
            enterPrivateNetwork();
        entered = true;
    }
};

}  // namespace kavex::spooler::testing
