/*
 * Decides whether the simulator may run by checking the lab variable, then comparing the device
 * and inode of the process's network namespace file with those of each entry in the
 * named-namespace folder.
 */
#include "tools/device_simulator/LabGuard.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

namespace kavex::simulator {

std::string refusalOutsideTheLab(const char* labVariable, const std::string& ownNamespace,
                                 const std::string& namedNamespaces)
{
    if (!labVariable || std::string_view(labVariable) != "1")
        return "KAVEX_NETLAB=1 is not set: start the simulator through tools/netlab/netlab.sh exec-lan";
    struct stat own {};
    if (::stat(ownNamespace.c_str(), &own) != 0)
        return "cannot find out the network namespace through " + ownNamespace;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(namedNamespaces, error)) {
        struct stat named {};
        // Two paths name the same namespace exactly when device and inode both match; entries that
        // cannot be stat'ed are skipped, and a missing or unreadable folder yields no entries and
        // so a refusal.
        if (::stat(entry.path().c_str(), &named) == 0 && named.st_dev == own.st_dev && named.st_ino == own.st_ino)
            return {};
    }
    return "not inside a named network namespace (see ip netns list)";
}

}  // namespace kavex::simulator
