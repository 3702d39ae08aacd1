/*
 * Builds the emulated machine that the port tests run against: a temporary folder holds the
 * registry store, a system32 folder and the embedded spooler, and FaultySpooler wraps that
 * spooler. Code under test reaches the machine only through context(), which hands out the
 * wrapping spooler. So faults injected with failNext and the call counts in the tests apply only
 * to calls made by that code. The helpers here set up and read back state through the embedded
 * spooler and the store directly. Their own printer and monitor calls are therefore never counted
 * and never hit an injected fault.
 */
#include "spoolkit/ports/tests/PortsMachine.h"

#include "platform/registry/RegistryObject.h"
#include "platform/spooler/SpoolerListing.h"
#include "spoolkit/ports/PortNames.h"

namespace kavex::spoolkit::testing {

// Maps a build to the test library file that gets copied; Unversioned, and any value outside the
// enum, leave the switch and get the unversioned library.
std::filesystem::path monitorLibrary(MonitorBuild build)
{
    switch (build) {
    case MonitorBuild::Version3:
        return PORTS_MONITOR_V3;
    case MonitorBuild::Version5:
        return PORTS_MONITOR_V5;
    case MonitorBuild::Unversioned:
        break;
    }
    return PORTS_MONITOR_UNVERSIONED;
}

// The embedded spooler is rooted at the same system32 folder that system.systemFolderPath names.
// This works because folder and store are declared before embedded and so already exist here.
PortsMachine::PortsMachine()
    : embedded(store, folder.path() / "system32")
{
    system.systemFolderPath = folder.path() / "system32";
    // Created up front so installMonitor can copy lprmon.dll into it without making the folder
    // first.
    std::filesystem::create_directories(system.systemFolderPath);
}

void PortsMachine::runWindows98()
{
    // A major version of 4 puts the machine below version 5, which is the line the monitor tests
    // treat as the older Windows family.
    system.versionInfo = {4, 10, 2222, system::VER_PLATFORM_WIN32_WINDOWS, ""};
}

void PortsMachine::addPrinter(const std::string& name, const std::string& port)
{
    spooler::PrinterInfo2 printer;
    printer.pPrinterName = name;
    printer.pPortName = port;
    // Driver name and security bytes are set so the SetPrinterPort tests can check that a port
    // write leaves them as they were.
    printer.pDriverName = name + " Driver";
    printer.pSecurityDescriptor = std::vector<std::uint8_t>{9, 9};
    // Throwing stops a test at setup instead of letting it go on with a printer that is missing.
    if (embedded.addPrinter(printer) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot add printer " + name);
}

// Reads the listing from the embedded spooler, so checking a port never adds to the counted
// OpenPrinter or EnumPrinters calls.
std::string PortsMachine::portOf(const std::string& printer)
{
    for (const spooler::PrinterInfo2& record : spooler::listLocalPrinters(embedded).value)
        if (record.pPrinterName == printer)
            return record.pPortName;
    // A text that is not a port name makes a lookup of an unknown printer fail the comparison
    // rather than throw.
    return "(no such printer)";
}

void PortsMachine::installMonitor(MonitorBuild build)
{
    // Overwrites any earlier lprmon.dll, so a test can install one build and then another on the
    // same machine.
    std::filesystem::copy_file(monitorLibrary(build), system.systemFolderPath / "lprmon.dll",
                               std::filesystem::copy_options::overwrite_existing);
    // Registered through the embedded spooler, so this AddMonitor does not count. The upgrade test
    // relies on that when it expects exactly one counted AddMonitor.
    if (embedded.addMonitor({std::string(kMonitorName), "Windows 4.0", "lprmon.dll"}) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot register the monitor");
}

// True only if the listing holds an entry named exactly kMonitorName.
bool PortsMachine::monitorRegistered()
{
    for (const spooler::MonitorInfo1& monitor : spooler::listMonitors(embedded).value)
        if (monitor.pName == kMonitorName)
            return true;
    return false;
}

void PortsMachine::putSource(const std::string& folder, const std::string& base, MonitorBuild build)
{
    // Takes a Windows path such as a folder plus "\\lprmon.dl_" and turns it into the path under
    // the temporary folder that the file system maps it to.
    const std::filesystem::path target = files.toLinuxPath(folder + "\\" + base + ".dl_");
    std::filesystem::create_directories(target.parent_path());
    // Overwriting lets source() put a different build over the libraries that freshMachine placed.
    std::filesystem::copy_file(monitorLibrary(build), target, std::filesystem::copy_options::overwrite_existing);
}

void PortsMachine::setAppPath(const std::string& key, const std::string& folder)
{
    registry::RegistryObject registry(store);
    registry.rootKey(registry::RootKey::LocalMachine);
    // The second argument creates the key under HKLM\Software\Kavex when it does not exist yet.
    registry.openKey("\\Software\\Kavex\\" + key, true);
    registry.writeString("AppPath", folder);
}

// Opens read-only, so looking at the value never creates the key that the code under test may or
// may not have made.
std::string PortsMachine::serverAddress()
{
    registry::RegistryObject registry(store);
    registry.rootKey(registry::RootKey::LocalMachine);
    // Gives "(no key)" when the key is absent, so a test can tell a missing key from an empty
    // value.
    return registry.openKeyReadOnly(kMonitorKey) ? registry.readString(kServerAddressValue) : "(no key)";
}

// Creates the monitor key if needed, then writes the address, as if an earlier run had saved one.
void PortsMachine::storeServerAddress(const std::string& address)
{
    registry::RegistryObject registry(store);
    registry.rootKey(registry::RootKey::LocalMachine);
    registry.openKey(kMonitorKey, true);
    registry.writeString(kServerAddressValue, address);
}

// Gives the texts in the order the boxes were shown, for exact comparison with a list.
std::vector<std::string> PortsMachine::boxTexts() const
{
    std::vector<std::string> texts;
    for (const ui::MessageBoxRecord& box : ui.boxes())
        texts.push_back(box.text.toStdString());
    return texts;
}

}  // namespace kavex::spoolkit::testing
