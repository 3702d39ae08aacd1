#pragma once
// Which machine the programs act on when they read or change something outside
// themselves (adapters and their TCP/IP settings, the administrator check, the
// browser's proxy exceptions, printers): the real Linux PC, or the emulated
// Windows machine kept in the machine folder's registry files. Chosen once at
// start and handed to whatever picks a backend.

#include "platform/system/Environment.h"

namespace kavex::system {

enum class MachineKind { Real, Emulated };

// KAVEX_MACHINE=emulated gives the emulated machine; unset, "real" or any
// other value the real one.
MachineKind chosenMachine(const EnvironmentLookup& environment = processEnvironment());

}  // namespace kavex::system
