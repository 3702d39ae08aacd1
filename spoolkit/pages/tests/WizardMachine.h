#pragma once
// The whole wizard on an emulated machine: every page created as the program
// creates them, a spooler with fault injection, scripted boxes, a recording
// shell, fixed adapters, no network, and a test page that goes into a PDF.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "platform/files/FileSystem.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/spooler/AddPortPrompt.h"
#include "platform/spooler/EmbeddedSpooler.h"
#include "platform/spooler/FaultySpooler.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/WizardPages.h"
#include "spoolkit/pages/tests/PdfTestPageDevice.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable texts in the failures of tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::spoolkit {
class TMainForm;
}

namespace kavex::spoolkit::testing {

enum class WindowsLine { Windows98, WindowsXp };

class WizardMachine
{
public:
    // The pages read the Windows version when they are created.
    explicit WizardMachine(WindowsLine line = WindowsLine::WindowsXp);
    // The same wizard on another spooler (which must outlive it), printing
    // its test page on the system's printers.
    WizardMachine(WindowsLine line, spooler::Spooler& printers);
    ~WizardMachine();

    // "Remote Port" comes with the suite's port monitor.
    void installMonitor();
    // A Standard TCP/IP port for the address; returns its name.
    std::string addTcpPort(const std::string& address);
    void addPrinter(const std::string& name, const std::string& port);
    std::string portOf(const std::string& printer);
    void storeServerAddress(const std::string& address);
    // The PC's one adapter with this address and mask.
    void setPcAddress(const std::string& address, const std::string& mask);

    // What the earlier pages leave: the redirection page's printer, the
    // server's printer, the monitor's version.
    void setProposedPrinter(const QString& printer);
    void setServerPrinter(const QString& printer);
    void setDriverVersion(std::uint32_t version);

    std::vector<QString> boxTexts() const;
    // Times the main page closed, which ends the wizard.
    int wizardEnds() const { return m_wizardEnds; }

    kavex::testing::TemporaryFolder folder;
    registry::Store store{folder.path()};
    system::FakeSystem system;
    files::FileSystem files{folder.path()};
    spooler::EmbeddedSpooler embedded;
    spooler::FaultySpooler spooler{embedded};
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::FakeAdapterSource adapters;
    protocol::RecordingSocketApi sockets;
    PdfTestPageDevice testPage{folder.path() / "testpage.pdf"};
    SpoolkitServices services;
    WizardPages pages;

private:
    WizardMachine(WindowsLine line, spooler::Spooler& printers, TestPageDevice* testPageDevice);

    class TypedAddress : public spooler::AddPortPrompt
    {
    public:
        std::optional<std::string> printerNameOrAddress() override { return address; }
        std::optional<std::string> address;
    };

    TypedAddress m_addPortPrompt;
    std::unique_ptr<TMainForm> m_mainForm;
    int m_wizardEnds = 0;
};

}  // namespace kavex::spoolkit::testing
