#pragma once
// The spooler of a program, chosen once in its main with the machine
// (MachineKind.h) and handed to whatever needs it: on the real machine the
// printers of a CUPS server, on the emulated machine EmbeddedSpooler.
//
// The CUPS server is the one CUPS_SERVER names (a socket path or host[:port]),
// else the one libcups is configured with (client.conf, the local socket).
// Nothing is asked of it here: a server that does not answer makes each call
// fail with RPC_S_SERVER_UNAVAILABLE, which the pages report.

#include "platform/registry/Store.h"
#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/Spooler.h"
#include "platform/system/Environment.h"
#include "platform/system/MachineKind.h"

#include <filesystem>
#include <memory>

namespace kavex::spooler {

// systemFolder: where addMonitor finds monitor libraries. cups: what the
// CUPS spooler needs beyond its server, which comes from the environment.
std::unique_ptr<Spooler> makeSpooler(registry::Store& store, const std::filesystem::path& systemFolder,
                                     system::MachineKind machine, CupsSpoolerSettings cups = {},
                                     const system::EnvironmentLookup& environment = system::processEnvironment());

}  // namespace kavex::spooler
