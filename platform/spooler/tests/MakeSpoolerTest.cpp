/*
 * Checks that makeSpooler picks the CUPS-backed spooler for the real machine and the embedded one
 * for an emulated machine. It reads CUPS_SERVER through the environment function it is handed. For
 * the real machine, the answering server lists its one queue, Alpha. A socket nobody listens on
 * gives RPC_S_SERVER_UNAVAILABLE, with no fallback to the embedded spooler.
 */
#include "platform/spooler/MakeSpooler.h"

#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/spooler/tests/CupsServerTest.h"

namespace kavex::spooler {
namespace {

using SpoolerMakeTest = testing::CupsServerTest;

TEST_F(SpoolerMakeTest, TheRealMachinesPrintersAreCupssAndTheEmulatedMachinesItsOwn)
{
    const std::string answering = m_server->socketPath();
    // gone.sock is never created, so nothing answers there.
    const std::string gone = (m_folder.path() / "gone.sock").string();
    struct Case
    {
        const char* name;
        system::MachineKind machine;
        std::string server;  // CUPS_SERVER
        bool cups;
        win32::LONG listing;
    };
    const Case cases[] = {
        {"real, server answers", system::MachineKind::Real, answering, true, win32::ERROR_SUCCESS},
        // No silent change of machine: a CUPS that is not there says so.
        {"real, server gone", system::MachineKind::Real, gone, true, RPC_S_SERVER_UNAVAILABLE},
        {"emulated, server answers", system::MachineKind::Emulated, answering, false, win32::ERROR_SUCCESS},
    };
    addQueue("Alpha");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This replaces getenv: only CUPS_SERVER has a value, so every other variable reads as
        // unset.
        const auto environment = [&](const char* name) -> const char* {
            return std::string_view(name) == "CUPS_SERVER" ? c.server.c_str() : nullptr;
        };
        const std::unique_ptr<Spooler> spooler = makeSpooler(m_store, systemFolder(), c.machine, {}, environment);
        EXPECT_EQ(dynamic_cast<CupsSpooler*>(spooler.get()) != nullptr, c.cups);
        EXPECT_EQ(dynamic_cast<EmbeddedSpooler*>(spooler.get()) != nullptr, !c.cups);
        const auto printers = listLocalPrinters(*spooler);
        EXPECT_EQ(printers.error, c.listing);
        // Only a CUPS spooler whose listing succeeded sees the queue Alpha; the emulated machine's
        // own store is empty.
        EXPECT_EQ(printers.value.size(), c.cups && c.listing == win32::ERROR_SUCCESS ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kavex::spooler
