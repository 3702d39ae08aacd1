/*
 * Reads KAVEX_MACHINE on each call; the match is exact and case-sensitive, so only "emulated"
 * selects the emulated machine.
 */
#include "platform/system/MachineKind.h"

#include <string_view>

namespace kavex::system {

MachineKind chosenMachine(const EnvironmentLookup& environment)
{
    const char* value = environment("KAVEX_MACHINE");
    return value != nullptr && std::string_view(value) == "emulated" ? MachineKind::Emulated : MachineKind::Real;
}

}  // namespace kavex::system
