/*
 * Finds the emulated machine's folder from the environment; the home folder comes from HOME or,
 * failing that, the user's password entry.
 */
#include "platform/registry/MachineFolder.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace kavex::registry {

namespace {

bool isSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

const char* homeFolder()
{
    if (const char* home = std::getenv("HOME"); isSet(home))
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user ? user->pw_dir : nullptr;
}

}  // namespace

std::filesystem::path machineFolderFrom(const char* machineDir, const char* xdgDataHome, const char* home)
{
    if (isSet(machineDir))
        return machineDir;
    // A relative XDG_DATA_HOME counts as unset, and with no home at all the path starts at "/",
    // giving /.local/share/kavex/machine.
    if (isSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "kavex" / "machine";
    return std::filesystem::path(isSet(home) ? home : "/") / ".local" / "share" / "kavex" / "machine";
}

std::filesystem::path machineFolder()
{
    return machineFolderFrom(std::getenv("KAVEX_MACHINE_DIR"), std::getenv("XDG_DATA_HOME"), homeFolder());
}

}  // namespace kavex::registry
