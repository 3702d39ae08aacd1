/*
 * Runs the wizard inside a test harness. The constructors gather the machine's store, system,
 * files, UI, windows, shell, adapters, sockets and a spooler into one services bundle. They switch
 * to the Windows 98 line if asked and give the PC one adapter. start() creates the wizard and
 * finishes the main form's language step. Other helpers stage what the tests check: they add ports
 * through the embedded spooler, send device answers over loopback and wait until those are stored,
 * write labels and the driver version onto the pages, and list the modal dialogs that were opened.
 */
#include "spoolkit/tests/WizardMachine.h"

#include "common/discovery_protocol/tests/TestDatagrams.h"
#include "platform/spooler/AddPortPrompt.h"
#include "platform/spooler/SpoolerListing.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/ports/StandardTcpIpPorts.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace kavex::spoolkit::testing {

// This form uses the machine's own spooler and test page device.
WizardMachine::WizardMachine(WindowsLine line)
    : WizardMachine(line, spooler, &testPage)
{
}

WizardMachine::WizardMachine(WindowsLine line, spooler::Spooler& printers)
    : WizardMachine(line, printers, nullptr)
{
}

WizardMachine::WizardMachine(WindowsLine line, spooler::Spooler& printers, TestPageDevice* testPageDevice)
    : services{store, system, files, ui, windows, shell, adapters, sockets, printers, program.path(), testPageDevice}
{
    if (line == WindowsLine::Windows98)
        runWindows98();
    setPcAddress("192.168.1.10", "255.255.255.0");
}

void WizardMachine::start()
{
    // A refusal returns an exit code, which goes into the exception's message.
    if (const std::optional<int> exitCode = wizard.create())
        throw std::runtime_error("the wizard refused to start: " + std::to_string(*exitCode));
    TMainForm& main = wizard.mainForm();
    // Each finished signal of the main form counts as one end of the wizard.
    QObject::connect(&main, &QDialog::finished, [this] { ++m_wizardEnds; });
    // Closing a hidden page is no end of anything: the main page is up, as in the program.
    main.show();
    main.TimerLang->stop();
    // The language timer is stopped and its handler is run once, so the language step is done
    // before start returns.
    main.TimerLangTimer();
}

void WizardMachine::runWindows98WithMonitorSource()
{
    runWindows98();
    putSource("C:\\Kavex", "vyromon", MonitorBuild::Version5);
    putSource("C:\\Kavex", "lprmon", MonitorBuild::Version5);
    setAppPath("Kavex Wireless Router Utilities", "C:\\Kavex");
}

void WizardMachine::setPcAddress(const std::string& address, const std::string& mask)
{
    adapters.adapters = {{"eth0", "Ethernet", 2, {{address, mask}}}};
}

std::string WizardMachine::addTcpPort(const std::string& address)
{
    struct Typed : spooler::AddPortPrompt {
        std::string address;
        std::optional<std::string> printerNameOrAddress() override { return address; }
    } typed;
    typed.address = address;
    // Ports are listed before and after the add, and the first Standard TCP/IP name missing from
    // the first list is the new port. The function throws if the add fails or no new name appears.
    const std::vector<std::string> before = standardTcpIpPortNames(spooler::listPorts(embedded).value);
    if (embedded.addPort(spooler::kStandardTcpIpPortMonitorName, typed) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot add a port for " + address);
    for (const std::string& name : standardTcpIpPortNames(spooler::listPorts(embedded).value)) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            return name;
    }
    throw std::runtime_error("the port for " + address + " is not listed");
}

void WizardMachine::answerFrom(const std::string& address, const std::string& product, const std::string& printer)
{
    TMainForm::WizardClient& client = wizard.mainForm().client();
    const std::size_t before = client.snapshot().size();
    protocol::testing::LoopbackSocket device(address);
    // The datagram goes from a loopback socket bound to the given address to the port the wizard's
    // sockets are bound to, so the wizard sees it coming from that address.
    device.sendTo(sockets.boundPort(), protocol::testing::datagramOf(protocol::testing::answerNamed(product, printer)));
    // The function waits up to five seconds for the client's stored answers to grow. An answer
    // that adds no entry ends in the exception.
    if (!QTest::qWaitFor([&] { return client.snapshot().size() > before; }, 5000))
        throw std::runtime_error("the answer from " + address + " was not stored");
}

void WizardMachine::setProposedPrinter(const QString& printer)
{
    // These setters write straight onto the pages, skipping the search and the proposal that would
    // fill them.
    wizard.pages.Spoolkit->LblProduct->setText(printer);
}

void WizardMachine::setServerPrinter(const QString& printer)
{
    wizard.pages.VyroWizard->LblPrinter->setText(printer);
}

void WizardMachine::setDriverVersion(std::uint32_t version)
{
    wizard.pages.VyroWizard->DriverVersion = version;
}

std::vector<std::string> WizardMachine::modalPages() const
{
    std::vector<std::string> names;
    // The names keep the order ui.modalDialogs() gives, which the tests compare as a sequence.
    for (const QString& name : ui.modalDialogs())
        names.push_back(name.toStdString());
    return names;
}

}  // namespace kavex::spoolkit::testing
