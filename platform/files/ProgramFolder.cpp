#include "platform/files/ProgramFolder.h"

#include <system_error>

namespace kavex::files {

std::filesystem::path programFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace kavex::files
