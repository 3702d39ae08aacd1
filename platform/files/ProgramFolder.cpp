/*
 * Finds the running executable's folder by reading the /proc/self/exe link, and from it the data
 * folder, falling back to the program folder when the installed data folder is missing.
 */
#include "platform/files/ProgramFolder.h"

#include <system_error>

namespace kavex::files {

std::filesystem::path programFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, never an exception.
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path programDataFolder(const std::filesystem::path& programFolder)
{
    if (programFolder.empty())
        return programFolder;
    // The install rules put the data folder there, relative to the programs.
    const std::filesystem::path installed = (programFolder / KAVEX_DATA_FROM_PROGRAM).lexically_normal();
    std::error_code error;
    return std::filesystem::is_directory(installed, error) ? installed : programFolder;
}

}  // namespace kavex::files
