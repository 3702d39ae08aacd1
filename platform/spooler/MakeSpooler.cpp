/*
 * Picks the spooler for the machine kind: EmbeddedSpooler over the registry store for an emulated
 * machine, otherwise a CupsSpooler whose server comes from CUPS_SERVER.
 */
#include "platform/spooler/MakeSpooler.h"

#include "platform/spooler/EmbeddedSpooler.h"

namespace kavex::spooler {

std::unique_ptr<Spooler> makeSpooler(registry::Store& store, const std::filesystem::path& systemFolder,
                                     system::MachineKind machine, CupsSpoolerSettings cups,
                                     const system::EnvironmentLookup& environment)
{
    if (machine == system::MachineKind::Emulated)
        return std::make_unique<EmbeddedSpooler>(store, systemFolder);
    // An unset CUPS_SERVER leaves the server empty, replacing any server already set in cups.
    const char* server = environment("CUPS_SERVER");
    cups.server = server != nullptr ? server : "";
    return std::make_unique<CupsSpooler>(store, systemFolder, std::move(cups));
}

}  // namespace kavex::spooler
