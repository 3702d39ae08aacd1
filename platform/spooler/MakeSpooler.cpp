#include "platform/spooler/MakeSpooler.h"

#include "platform/spooler/CupsClient.h"
#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/EmbeddedSpooler.h"

#include <string_view>

namespace kavex::spooler {

std::unique_ptr<Spooler> makeSpooler(registry::Store& store, const std::filesystem::path& systemFolder,
                                     const system::EnvironmentLookup& environment)
{
    const char* forced = environment("KAVEX_SPOOLER");
    const std::string_view choice = forced != nullptr ? forced : "";
    const char* server = environment("CUPS_SERVER");
    const std::string cupsServer = server != nullptr ? server : "";

    if (choice == "embedded")
        return std::make_unique<EmbeddedSpooler>(store, systemFolder);
    if (choice == "cups" || CupsClient(cupsServer).answers())
        return std::make_unique<CupsSpooler>(store, systemFolder, cupsServer);
    return std::make_unique<EmbeddedSpooler>(store, systemFolder);
}

}  // namespace kavex::spooler
