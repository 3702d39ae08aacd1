/*
 * Finds the folder holding the monitor library copies through AppPath values in the registry, and
 * reads the version a library reports.
 */
#include "spoolkit/ports/MonitorSource.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileSystem.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryObject.h"
#include "spoolkit/ports/PortNames.h"

namespace kavex::spoolkit {
namespace {

std::string appPathOf(registry::Store& store, std::string_view key)
{
    registry::RegistryObject registry(store);
    registry.rootKey(registry::RootKey::LocalMachine);
    // Opened with creation allowed; a key that cannot be opened gives an empty path.
    if (!registry.openKey(key, true))
        return {};
    try {
        return registry.readString("AppPath");
    } catch (const registry::RegistryError&) {
        return {};
    }
}

}  // namespace

std::string libraryPath(std::string_view folder, std::string_view base, std::string_view extension)
{
    // Example: folder "D:\Tools", base "mon" and extension "dl_" give "D:\Tools\mon.dl_".
    return std::string(folder) + "\\" + std::string(base) + "." + std::string(extension);
}

std::string monitorSourceFolder(registry::Store& store, const files::FileSystem& files)
{
    const std::string first = appPathOf(store, "\\Software\\Kavex\\Kavex WLAN Hearthnet Utilities");
    // The new library's copy decides for both Windows lines.
    if (files.getFileAttributes(libraryPath(first, kNewMonitorLibrary, "dl_")) != files::INVALID_FILE_ATTRIBUTES)
        return first;
    // The second folder is returned without checking for any file.
    return appPathOf(store, "\\Software\\Kavex\\Kavex Wireless Router Utilities");
}

std::uint32_t libraryVersion(const files::FileSystem& files, std::string_view windowsPath,
                             std::uint32_t withoutExport)
{
    files::Library library;
    if (files.loadLibrary(windowsPath, library) != win32::ERROR_SUCCESS)
        return withoutExport;
    const auto LprGetVersion = library.function<std::uint32_t()>("LprGetVersion");
    // A null export pointer counts the same as a load failure.
    return LprGetVersion != nullptr ? LprGetVersion() : withoutExport;
}

}  // namespace kavex::spoolkit
