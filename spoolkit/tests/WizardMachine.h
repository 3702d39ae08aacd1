#pragma once
// The whole wizard on an emulated machine, for the tests of its pages: the
// port routines' machine (registry, system folder, spooler with fault
// injection, monitor libraries, scripted boxes and modal dialogs), sockets
// that stay on loopback, fixed adapters, fake windows, a recording shell,
// and a test page that goes into a PDF file.
//
// The pages are made by start(), as the program makes them, so that a test
// can set the machine up first or call wizard.create() itself.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/shell/RecordingShell.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/SpoolkitWizard.h"
#include "spoolkit/pages/tests/PdfTestPageDevice.h"
#include "spoolkit/ports/tests/PortsMachine.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Readable texts in the failures of tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::spoolkit::testing {

enum class WindowsLine { Windows98, WindowsXp };

class WizardMachine : public PortsMachine
{
public:
    // The pages read the Windows version when they are made.
    explicit WizardMachine(WindowsLine line = WindowsLine::WindowsXp);
    // The same wizard on another spooler (which must outlive it), printing
    // its test page on the system's printers.
    WizardMachine(WindowsLine line, spooler::Spooler& printers);

    // Makes the pages as the program does and shows the main page, its second
    // language pass run at once.
    void start();

    // Windows 98 with the monitor's source copies in the suite's folder.
    void runWindows98WithMonitorSource();
    // The PC's one adapter with this address and mask.
    void setPcAddress(const std::string& address, const std::string& mask);
    // A Standard TCP/IP port pointing at address; its name.
    std::string addTcpPort(const std::string& address);

    // A device answer from a loopback address to the wizard's socket; waits
    // until the receive thread has stored it.
    void answerFrom(const std::string& address, const std::string& product, const std::string& printer);

    // What the earlier pages leave: the redirection page's printer, the
    // server's printer, the monitor's version.
    void setProposedPrinter(const QString& printer);
    void setServerPrinter(const QString& printer);
    void setDriverVersion(std::uint32_t version);

    std::vector<std::string> modalPages() const;
    // Times the main page closed, which ends the wizard.
    int wizardEnds() const { return m_wizardEnds; }

    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::FakeAdapterSource adapters;
    protocol::RecordingSocketApi sockets;
    QTemporaryDir program;
    PdfTestPageDevice testPage{folder.path() / "testpage.pdf"};
    SpoolkitServices services;
    SpoolkitWizard wizard{services};
    WizardPages& pages{wizard.pages};

private:
    WizardMachine(WindowsLine line, spooler::Spooler& printers, TestPageDevice* testPageDevice);

    int m_wizardEnds = 0;
};

}  // namespace kavex::spoolkit::testing
