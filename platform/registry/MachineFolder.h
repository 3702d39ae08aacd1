#pragma once

#include <filesystem>

namespace kavex::registry {

// The emulated machine's folder, which holds the hives, the system folder
// and the emulated devices: $KAVEX_MACHINE_DIR when set and not empty, else
// $XDG_DATA_HOME/kavex/machine (when that is an absolute path), else
// ~/.local/share/kavex/machine. Not created here: the first change does that.
std::filesystem::path machineFolder();

// The same rule over given values (nullptr or "" for unset), for a caller
// that brings its own environment.
std::filesystem::path machineFolderFrom(const char* machineDir, const char* xdgDataHome, const char* home);

}  // namespace kavex::registry
