#include "platform/spooler/MakeSpooler.h"

#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/spooler/tests/CupsServerTest.h"

#include <map>

namespace kavex::spooler {
namespace {

using SpoolerMakeTest = testing::CupsServerTest;

TEST_F(SpoolerMakeTest, ChoosesCupsWhenItsServerAnswersUnlessTheVariableForcesABackend)
{
    const std::string answering = m_server->socketPath();
    const std::string gone = (m_folder.path() / "gone.sock").string();
    struct Case
    {
        const char* name;
        const char* forced;  // KAVEX_SPOOLER, nullptr for unset
        std::string server;  // CUPS_SERVER
        bool cups;
    };
    const Case cases[] = {
        {"server answers", nullptr, answering, true},
        {"server gone", nullptr, gone, false},
        {"unknown choice decides as unset", "lpr", answering, true},
        {"embedded forced", "embedded", answering, false},
        {"cups forced", "cups", gone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> variables{{"CUPS_SERVER", c.server}};
        if (c.forced != nullptr)
            variables["KAVEX_SPOOLER"] = c.forced;
        const auto environment = [&](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        const std::unique_ptr<Spooler> spooler = makeSpooler(m_store, systemFolder(), environment);
        EXPECT_EQ(dynamic_cast<CupsSpooler*>(spooler.get()) != nullptr, c.cups);
        EXPECT_EQ(dynamic_cast<EmbeddedSpooler*>(spooler.get()) != nullptr, !c.cups);
        // A CUPS spooler talks to the server that was named.
        if (c.cups) {
            EXPECT_EQ(listLocalPrinters(*spooler).error,
                      c.server == answering ? win32::ERROR_SUCCESS : RPC_S_SERVER_UNAVAILABLE);
        }
    }
}

}  // namespace
}  // namespace kavex::spooler
