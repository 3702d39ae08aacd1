/*
 * Builds the emulated machine the page tests run on and offers helpers that seed its spooler,
 * registry, adapters and the earlier pages' widgets. Every constructor ends in the private one. It
 * sets the Windows version and system folder before any page exists, then creates the main page
 * and parents all the other pages to it. Helpers that add ports, printers or the monitor throw
 * std::runtime_error when the embedded spooler refuses, so a test fails at the setup step.
 */
#include "spoolkit/pages/tests/WizardMachine.h"

#include "platform/registry/RegistryObject.h"
#include "platform/spooler/SpoolerListing.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"
#include "spoolkit/pages/TFormNoPrn.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/pages/TQRepPage.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/TFormTcpPort.h"

#include <QLabel>

#include <stdexcept>

namespace kavex::spoolkit::testing {
namespace {

// Windows 98 is version 4.10, build 2222, on the Windows 9x platform; every other line gets the XP
// record from the fake system.
system::OsVersionInfo versionOf(WindowsLine line)
{
    if (line == WindowsLine::Windows98)
        return {4, 10, 2222, system::VER_PLATFORM_WIN32_WINDOWS, ""};
    return system::windowsXp();
}

}  // namespace

// Uses the machine's own embedded spooler and routes the test page into the PDF device.
WizardMachine::WizardMachine(WindowsLine line)
    : WizardMachine(line, embedded, &testPage)
{
}

// No test-page device: the page is printed on the given spooler's printers.
WizardMachine::WizardMachine(WindowsLine line, spooler::Spooler& printers)
    : WizardMachine(line, printers, nullptr)
{
}

// embedded is built before spooler, which only keeps the reference to it.
WizardMachine::WizardMachine(WindowsLine line, spooler::Spooler& printers, TestPageDevice* testPageDevice)
    : embedded(store, folder.path() / "system32")
    , spooler(printers)
    , services{store, system, files, ui, windows, shell, adapters, sockets, spooler, QString(), testPageDevice}
{
    // Set before any page is built, since the pages read the version when created.
    system.versionInfo = versionOf(line);
    system.systemFolderPath = folder.path() / "system32";
    std::filesystem::create_directories(system.systemFolderPath);
    // Default adapter and server address; tests may overwrite either afterwards.
    setPcAddress("192.168.1.10", "255.255.255.0");
    storeServerAddress("192.168.1.20");

    // As the program creates them: the main page first, owning the others.
    m_mainForm = std::make_unique<TMainForm>(services, pages);
    TMainForm& main = *m_mainForm;
    pages.MainForm = &main;
    pages.VyroWizard = new TVyroWizard(services, pages, &main);
    pages.PrnForm = new TPrnForm(services, pages, &main);
    pages.Spoolkit = new TSpoolkit(services, pages, &main);
    pages.EndForm = new TEndForm(services, pages, &main);
    pages.QRepPage = new TQRepPage(services, pages, &main);
    pages.FormNoPrn = new TFormNoPrn(services, pages, &main);
    pages.FormHelpInstPrn = new TFormHelpInstPrn(services, pages, &main);
    pages.FormAskPrn = new TFormAskPrn(services, pages, &main);
    pages.FormHelpWizAddPrn = new TFormHelpWizAddPrn(services, pages, &main);
    pages.FormHelpCDAddPrn = new TFormHelpCDAddPrn(services, pages, &main);
    pages.FormHelpNetError = new TFormHelpNetError(services, pages, &main);
    pages.FormHelpLex = new TFormHelpLex(services, pages, &main);
    pages.FormHelpLex98 = new TFormHelpLex98(services, pages, &main);
    // The TCP port page gets the fault-injecting spooler and the scripted address prompt instead
    // of a dialog.
    pages.FormTcpPort = new TFormTcpPort(spooler, ui, m_addPortPrompt, &main);

    // Counts every finished signal, whatever the result code.
    QObject::connect(&main, &QDialog::finished, [this] { ++m_wizardEnds; });
    // Closing a hidden page is no end of anything: the main page is up, as in the program.
    main.show();
}

WizardMachine::~WizardMachine() = default;

void WizardMachine::installMonitor()
{
    // The library is copied under the name lprmon.dll, replacing an earlier copy, before the
    // monitor naming it is registered.
    std::filesystem::copy_file(PAGES_MONITOR_LIBRARY, system.systemFolderPath / "lprmon.dll",
                               std::filesystem::copy_options::overwrite_existing);
    if (embedded.addMonitor({std::string(kMonitorName), std::string(kMonitorEnvironment), "lprmon.dll"}) !=
        win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot register the port monitor");
}

std::string WizardMachine::addTcpPort(const std::string& address)
{
    // The embedded spooler asks the prompt for the address while adding the port, so it must be
    // set first; it stays set for later additions.
    m_addPortPrompt.address = address;
    if (embedded.addPort(spooler::kStandardTcpIpPortMonitorName, m_addPortPrompt) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot add a port for " + address);
    // The port's name is "IP_" followed by the address as given.
    return "IP_" + address;
}

void WizardMachine::addPrinter(const std::string& name, const std::string& port)
{
    spooler::PrinterInfo2 printer;
    printer.pPrinterName = name;
    printer.pPortName = port;
    // The driver name is the printer's name.
    printer.pDriverName = name;
    if (embedded.addPrinter(printer) != win32::ERROR_SUCCESS)
        throw std::runtime_error("cannot add printer " + name);
}

std::string WizardMachine::portOf(const std::string& printer)
{
    // Returns the first exact, case-sensitive match in the local listing.
    for (const spooler::PrinterInfo2& record : spooler::listLocalPrinters(embedded).value)
        if (record.pPrinterName == printer)
            return record.pPortName;
    return "(no such printer)";
}

void WizardMachine::storeServerAddress(const std::string& address)
{
    registry::RegistryObject registry(store);
    registry.rootKey(registry::RootKey::LocalMachine);
    // Opened with creation allowed, so a fresh registry gets the monitor key.
    registry.openKey(std::string(kMonitorKey), true);
    registry.writeString(std::string(kServerAddressValue), address);
}

void WizardMachine::setPcAddress(const std::string& address, const std::string& mask)
{
    // Replaces the whole list with one adapter named eth0.
    adapters.adapters = {{"eth0", "Ethernet", 2, {{address, mask}}}};
}

void WizardMachine::setProposedPrinter(const QString& printer)
{
    // Written into the widgets the end page reads, as the earlier pages would leave them.
    pages.Spoolkit->LblProduct->setText(printer);
}

void WizardMachine::setServerPrinter(const QString& printer)
{
    pages.VyroWizard->LblPrinter->setText(printer);
}

void WizardMachine::setDriverVersion(std::uint32_t version)
{
    pages.VyroWizard->DriverVersion = version;
}

std::vector<QString> WizardMachine::boxTexts() const
{
    std::vector<QString> texts;
    // In the order the boxes were shown.
    for (const ui::MessageBoxRecord& box : ui.boxes())
        texts.push_back(box.text);
    return texts;
}

}  // namespace kavex::spoolkit::testing
