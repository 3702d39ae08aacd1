#pragma once

#include <filesystem>

namespace kavex::files {

// The folder of the running program's executable (from /proc/self/exe), where
// the programs look for their language files and help first. Empty when the
// system does not tell, so a lookup then falls back to the current folder.
std::filesystem::path programFolder();

}  // namespace kavex::files
