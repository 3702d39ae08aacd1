#pragma once

#include <filesystem>

namespace kavex::files {

// The folder of the running program's executable (from /proc/self/exe), where
// the programs look for their language files and help first. Empty when the
// system does not tell, so a lookup then falls back to the current folder.
std::filesystem::path programFolder();

// Where the program's own files lie (language files, help), given its
// programFolder: for an installed program the data folder of its prefix
// (bin/discovery finds share/kavex/), when that folder exists; otherwise the
// program's folder itself, as in the build folder. Found from the program's
// own place, so a moved installation and a staging root work alike.
std::filesystem::path programDataFolder(const std::filesystem::path& programFolder);

}  // namespace kavex::files
