#pragma once
// GetSystemDirectory and GetTempPath.

#include "platform/system/Environment.h"

#include <filesystem>

namespace kavex::system {

// Where the programs' Windows paths put the system folder; mapWindowsPath
// (platform/files) turns it into <machine>/drive_c/WINDOWS/system32, so a
// path built from either spelling names the same file.
inline constexpr char kSystemFolderWindowsPath[] = "C:\\WINDOWS\\system32";

// The system folder of the machine, created when missing. When it cannot be
// created the path is still returned; whatever is done in it then fails and
// says so.
std::filesystem::path systemFolder(const std::filesystem::path& machineFolder);

// $TMPDIR when set and not empty, else /tmp.
std::filesystem::path temporaryFolder(const EnvironmentLookup& environment);

}  // namespace kavex::system
