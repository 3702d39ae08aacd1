#pragma once
// The spooler of a program, chosen once in its main and handed to whatever
// needs it:
//
//   KAVEX_SPOOLER=cups      CupsSpooler, whether or not its server answers
//   KAVEX_SPOOLER=embedded  EmbeddedSpooler, the emulated machine's spooler
//   otherwise               CupsSpooler when its server answers a request
//                           within about a second, else EmbeddedSpooler
//
// The CUPS server is the one CUPS_SERVER names (a socket path or host[:port]),
// else the one libcups is configured with (client.conf, the local socket).
// The question is a CUPS-Get-Default request: it asks for no devices and
// changes nothing.

#include "platform/registry/Store.h"
#include "platform/spooler/Spooler.h"
#include "platform/system/Environment.h"

#include <filesystem>
#include <memory>

namespace kavex::spooler {

// systemFolder: where addMonitor finds monitor libraries.
std::unique_ptr<Spooler> makeSpooler(registry::Store& store, const std::filesystem::path& systemFolder,
                                     const system::EnvironmentLookup& environment = system::processEnvironment());

}  // namespace kavex::spooler
