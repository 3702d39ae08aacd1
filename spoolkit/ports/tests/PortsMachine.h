#pragma once
// One emulated machine for the port routines' tests, and below the wizard's
// (spoolkit/tests/WizardMachine.h): registry, system folder, spooler with
// fault injection, scripted message boxes and modal dialogs.

#include "platform/files/FileSystem.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/spooler/FaultySpooler.h"
#include "platform/system/FakeSystem.h"
#include "spoolkit/ports/PortsContext.h"
#include "spoolkit/ports/tests/ScriptedUi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kavex::spoolkit::testing {

// The monitor libraries built for the tests.
enum class MonitorBuild { Version3, Version5, Unversioned };

class PortsMachine
{
public:
    PortsMachine();

    // Windows 98 (the suite's own monitor) or XP (Standard TCP/IP ports).
    void runWindows98();

    void addPrinter(const std::string& name, const std::string& port);
    std::string portOf(const std::string& printer);
    // Registers the monitor with lprmon.dll of the system folder built as given.
    void installMonitor(MonitorBuild build);
    bool monitorRegistered();
    // Puts a ".dl_" copy into a folder of the machine (a Windows path).
    void putSource(const std::string& folder, const std::string& base, MonitorBuild build);
    void setAppPath(const std::string& key, const std::string& folder);
    std::string serverAddress();
    void storeServerAddress(const std::string& address);

    std::vector<std::string> boxTexts() const;

    PortsContext context() { return {spooler, store, system, files, ui, nullptr}; }

    kavex::testing::TemporaryFolder folder;
    registry::Store store{folder.path()};
    system::FakeSystem system;
    files::FileSystem files{folder.path()};
    spooler::EmbeddedSpooler embedded;
    spooler::FaultySpooler spooler{embedded};
    ScriptedUi ui;
};

std::filesystem::path monitorLibrary(MonitorBuild build);

}  // namespace kavex::spoolkit::testing
