#pragma once
// Where the monitor library comes from and which versions are at hand: the
// folder holding the ".dl_" copies that the installer ships, and the number
// each library's LprGetVersion reports.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavex::files {
class FileSystem;
}
namespace kavex::registry {
class Store;
}

namespace kavex::spoolkit {

// `AppPath` of "Kavex WLAN Hearthnet Utilities" when "vyromon.dl_" is found
// there, else `AppPath` of "Kavex Wireless Router Utilities", whatever it
// holds ("" when missing). Both keys are created when missing.
std::string monitorSourceFolder(registry::Store& store, const files::FileSystem& files);

// "folder\base.extension", the Windows path of a library copy.
std::string libraryPath(std::string_view folder, std::string_view base, std::string_view extension);

// What the library's LprGetVersion returns, or withoutExport when the
// library does not load or lacks the export.
std::uint32_t libraryVersion(const files::FileSystem& files, std::string_view windowsPath,
                             std::uint32_t withoutExport);

}  // namespace kavex::spoolkit
