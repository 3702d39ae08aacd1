#pragma once
// A whole wizard on an emulated machine for the page tests: the port
// routines' machine (registry, system folder, spooler, monitor libraries),
// sockets that stay on loopback, fake adapters and windows, and message
// boxes and modal pages that a test scripts.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/shell/RecordingShell.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/SpoolkitWizard.h"
#include "spoolkit/ports/tests/PortsMachine.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

namespace kavex::spoolkit::testing {

// A FakeUi whose modal shows can act: a page named in onModal runs its
// action (show it, press its buttons) instead of only being recorded.
class ScriptedUi : public ui::FakeUi
{
public:
    std::map<QString, std::function<int(QDialog&)>> onModal;

    int showModal(QDialog& dialog) override;
};

class WizardTestMachine : public PortsMachine
{
public:
    WizardTestMachine();

    // A device answer from a loopback address to the wizard's socket; waits
    // until the receive thread has stored it.
    void answerFrom(const std::string& address, const std::string& product, const std::string& printer);

    // Windows 98 with the monitor's source copies in the suite's folder.
    void runWindows98WithMonitorSource();
    // A Standard TCP/IP port pointing at address; its name.
    std::string addStandardTcpIpPort(const std::string& address);

    std::vector<std::string> modalPages() const;
    // The texts of the boxes the wizard showed.
    std::vector<std::string> boxes() const;

    ScriptedUi scriptedUi;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::FakeAdapterSource adapters;
    protocol::RecordingSocketApi sockets;
    QTemporaryDir program;
    SpoolkitServices services{store, system, files, scriptedUi, windows, shell, adapters, sockets, spooler,
                              program.path()};
    SpoolkitWizard wizard{services};
};

}  // namespace kavex::spoolkit::testing
