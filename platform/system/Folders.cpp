/*
 * Maps the system folder's Windows path into the machine folder, creating it as needed, and picks
 * the temporary folder from the environment.
 */
#include "platform/system/Folders.h"

#include "platform/files/WindowsPath.h"

#include <system_error>

namespace kavex::system {

std::filesystem::path systemFolder(const std::filesystem::path& machineFolder)
{
    std::filesystem::path folder = files::mapWindowsPath(kSystemFolderWindowsPath, machineFolder);
    std::error_code ignored;
    // Errors go into ignored, so create_directories does not throw; the path is returned either
    // way.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path temporaryFolder(const EnvironmentLookup& environment)
{
    const char* value = environment("TMPDIR");
    // An empty TMPDIR counts as unset, so both fall back to /tmp.
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path("/tmp");
}

}  // namespace kavex::system
