/*
 * Tests the spooler that keeps printers, ports and monitors in a registry store under a temporary
 * folder, with a system32 folder beside it for monitor libraries. Each test gets a fresh store and
 * spooler. It calls the Win32-style API directly or through the listing helpers that make the
 * sizing and filling calls. It then checks the return codes and what a later listing shows.
 */
#include "platform/spooler/EmbeddedSpooler.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"
#include "platform/spooler/SpoolerListing.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

namespace kavex::spooler {
namespace {

using testing::TemporaryFolder;

// Answers the add-port prompt with a fixed text, or with nullopt to mean cancel. Each refusal is
// recorded as the refused text, a space, then the port that already exists.
class TypedAddress : public AddPortPrompt
{
public:
    explicit TypedAddress(std::optional<std::string> typed) : m_typed(std::move(typed)) {}
    std::optional<std::string> printerNameOrAddress() override { return m_typed; }
    void refused(const std::string& text, AddPortRefusal, const std::string& existingPort) override
    {
        refusals.push_back(text + " " + existingPort);
    }
    std::vector<std::string> refusals;

private:
    std::optional<std::string> m_typed;
};

// The descriptor bytes only need to be non-empty, so a test can tell whether a write kept them.
PrinterInfo2 printer(std::string name, std::string port, std::string driver = "Generic Driver")
{
    PrinterInfo2 record;
    record.pPrinterName = std::move(name);
    record.pPortName = std::move(port);
    record.pDriverName = std::move(driver);
    record.pSecurityDescriptor = std::vector<std::uint8_t>{1, 2, 3};
    return record;
}

class SpoolerEmbeddedTest : public ::testing::Test
{
protected:
    // Members are built before this body runs, so the folder is created after the spooler exists
    // but before any test calls it.
    SpoolerEmbeddedTest()
    {
        std::filesystem::create_directories(systemFolder());
    }

    std::filesystem::path systemFolder() const { return m_machine.path() / "system32"; }

    void installMonitorLibrary(const std::string& name)
    {
        // addMonitor succeeds only once the library file named by the monitor is in system32;
        // TEST_PORT_MONITOR names the file copied there.
        std::filesystem::copy_file(TEST_PORT_MONITOR, systemFolder() / name);
    }

    // "(missing)" is never a port these tests use, so an absent printer cannot pass an equality
    // check.
    std::string portOf(const std::string& name)
    {
        for (const PrinterInfo2& record : listLocalPrinters(m_spooler).value)
            if (record.pPrinterName == name)
                return record.pPortName;
        return "(missing)";
    }

    // Takes write permission off the folder that holds the store.
    void makeHivesReadOnly() { ::chmod(m_machine.path().c_str(), 0555); }

    // Order matters: m_store is built from m_machine's path, and m_spooler from m_store, so these
    // members must stay in this order.
    TemporaryFolder m_machine;
    registry::Store m_store{m_machine.path()};
    EmbeddedSpooler m_spooler{m_store, systemFolder()};
};

TEST_F(SpoolerEmbeddedTest, EmptyMachineListsNoPrintersInTheSizingCallAndTheLocalPortsAndBuiltInMonitors)
{
    // needed starts at 99, so the check proves that the sizing call writes 0 rather than leaving
    // it alone.
    win32::DWORD needed = 99;
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, 0, needed, static_cast<std::vector<PrinterInfo2>*>(nullptr)),
              win32::ERROR_SUCCESS);
    EXPECT_EQ(needed, 0u);

    const auto ports = listPorts(m_spooler);
    ASSERT_EQ(ports.outcome, TwoCallOutcome::Done);
    EXPECT_EQ(ports.value.front(), (PortInfo2{"LPT1:", "Local Port", "Local Port"}));
    const auto monitors = listMonitors(m_spooler);
    // A fresh machine has exactly the two built-in monitors.
    EXPECT_EQ(monitors.value, (std::vector<MonitorInfo1>{{"Local Port"}, {"Standard TCP/IP Port"}}));
}

TEST_F(SpoolerEmbeddedTest, TwoCallsListThePrintersAndAShortBufferAsksForMore)
{
    ASSERT_EQ(m_spooler.addPrinter(printer("Alpha", "LPT1:")), win32::ERROR_SUCCESS);
    ASSERT_EQ(m_spooler.addPrinter(printer("Beta", "FILE:")), win32::ERROR_SUCCESS);

    std::vector<PrinterInfo2> records;
    win32::DWORD needed = 0;
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, 0, needed, static_cast<std::vector<PrinterInfo2>*>(nullptr)),
              win32::ERROR_INSUFFICIENT_BUFFER);
    // The size asked for is the sum of each record's bufferBytes.
    EXPECT_EQ(needed, bufferBytes(printer("Alpha", "LPT1:")) + bufferBytes(printer("Beta", "FILE:")));
    // One byte short still fails; exactly needed succeeds and fills the records in the order the
    // printers were added.
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, needed - 1, needed, &records),
              win32::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(m_spooler.enumPrinters(PRINTER_ENUM_LOCAL, needed, needed, &records), win32::ERROR_SUCCESS);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], printer("Alpha", "LPT1:"));
    EXPECT_EQ(records[1].pPortName, "FILE:");
}

TEST_F(SpoolerEmbeddedTest, WritingAPortKeepsDriverAndSecurityWhenTheDescriptorIsCleared)
{
    ASSERT_EQ(m_spooler.addPrinter(printer("Alpha", "LPT1:", "Laser Driver")), win32::ERROR_SUCCESS);
    PrinterHandle handle = 0;
    const PrinterDefaults administer{PRINTER_ACCESS_ADMINISTER};
    // Names match without regard to case, so "alpha" opens Alpha.
    ASSERT_EQ(m_spooler.openPrinter("alpha", &administer, handle), win32::ERROR_SUCCESS);
    auto read = readPrinter<PrinterInfo2>(m_spooler, handle);
    ASSERT_EQ(read.outcome, TwoCallOutcome::Done);
    read.value.pPortName = "COM2:";
    // A cleared descriptor means keep the stored one, so the listing below still shows the bytes
    // 1, 2, 3.
    read.value.pSecurityDescriptor.reset();
    EXPECT_EQ(m_spooler.setPrinter(handle, read.value), win32::ERROR_SUCCESS);

    // An unknown port is refused, and COM2: stays in place.
    read.value.pPortName = "No Such Port";
    EXPECT_EQ(m_spooler.setPrinter(handle, read.value), ERROR_UNKNOWN_PORT);
    EXPECT_EQ(m_spooler.closePrinter(handle), win32::ERROR_SUCCESS);
    // The first close ends the handle, so a second close reports it as invalid.
    EXPECT_EQ(m_spooler.closePrinter(handle), win32::ERROR_INVALID_HANDLE);

    const auto listed = listLocalPrinters(m_spooler).value;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].pPortName, "COM2:");
    EXPECT_EQ(listed[0].pDriverName, "Laser Driver");
    EXPECT_EQ(listed[0].pSecurityDescriptor, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SpoolerEmbeddedTest, ReadOnlyMachineRefusesAdministeringAndEveryChange)
{
    ASSERT_EQ(m_spooler.addPrinter(printer("Alpha", "LPT1:")), win32::ERROR_SUCCESS);
    makeHivesReadOnly();

    PrinterHandle handle = 0;
    const PrinterDefaults administer{PRINTER_ACCESS_ADMINISTER};
    // Administer access is refused on the read-only store, but a plain open succeeds; every change
    // made through it is refused, and the port stays LPT1:.
    EXPECT_EQ(m_spooler.openPrinter("Alpha", &administer, handle), win32::ERROR_ACCESS_DENIED);
    ASSERT_EQ(m_spooler.openPrinter("Alpha", nullptr, handle), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.setPrinter(handle, printer("Alpha", "FILE:")), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(m_spooler.setDefaultPrinter("Alpha"), win32::ERROR_ACCESS_DENIED);
    EXPECT_EQ(portOf("Alpha"), "LPT1:");
    // An unknown name gives ERROR_INVALID_PRINTER_NAME, not access denied.
    EXPECT_EQ(m_spooler.openPrinter("Gamma", nullptr, handle), ERROR_INVALID_PRINTER_NAME);
}

TEST_F(SpoolerEmbeddedTest, AddedMonitorOffersItsPortAndStaysWhileAPrinterUsesIt)
{
    const MonitorInfo2 monitor{"Test Monitor", "Windows 4.0", "testmon.dll"};
    EXPECT_EQ(m_spooler.addMonitor(monitor), win32::ERROR_MOD_NOT_FOUND);
    installMonitorLibrary("testmon.dll");
    ASSERT_EQ(m_spooler.addMonitor(monitor), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.addMonitor(monitor), ERROR_PRINT_MONITOR_ALREADY_INSTALLED);
    EXPECT_EQ(listMonitors(m_spooler).value.back(), MonitorInfo1{"Test Monitor"});
    // The port that the library names is listed last, with the monitor's name as its monitor and
    // description.
    EXPECT_EQ(listPorts(m_spooler).value.back(), (PortInfo2{"Test Port", "Test Monitor", "Test Monitor"}));

    // Another program's value under the monitor's key outlives the monitor.
    registry::Key key;
    // A value written under the monitor's key by another party must survive deleteMonitor, as
    // checked at the end.
    ASSERT_EQ(m_store.createKey(registry::RootKey::LocalMachine,
                                "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Test Monitor", key),
              win32::ERROR_SUCCESS);
    key.setString("Server Address", "10.0.0.1");

    ASSERT_EQ(m_spooler.addPrinter(printer("Alpha", "Test Port")), win32::ERROR_SUCCESS);
    // The monitor cannot go while Alpha prints to its port; moving Alpha to LPT1: frees it.
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), ERROR_PRINT_MONITOR_IN_USE);
    PrinterHandle handle = 0;
    ASSERT_EQ(m_spooler.openPrinter("Alpha", nullptr, handle), win32::ERROR_SUCCESS);
    ASSERT_EQ(m_spooler.setPrinter(handle, printer("Alpha", "LPT1:")), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Test Monitor"), ERROR_UNKNOWN_PRINT_MONITOR);
    // The built-in Local Port monitor is in use, because Alpha now prints to LPT1:.
    EXPECT_EQ(m_spooler.deleteMonitor("Windows 4.0", "Local Port"), ERROR_PRINT_MONITOR_IN_USE);

    EXPECT_EQ(listMonitors(m_spooler).value.size(), 2u);
    std::string kept;
    EXPECT_EQ(key.queryString("Server Address", kept), win32::ERROR_SUCCESS);
    EXPECT_EQ(kept, "10.0.0.1");
}

TEST_F(SpoolerEmbeddedTest, AddPortNamesTheStandardTcpIpPortAfterTheHostTyped)
{
    TypedAddress typed("192.168.1.20");
    TypedAddress cancelled(std::nullopt);
    // Only the Standard TCP/IP Port monitor takes an address; a prompt that returns nullopt gives
    // ERROR_CANCELLED.
    EXPECT_EQ(m_spooler.addPort("Local Port", typed), win32::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_spooler.addPort("Standard TCP/IP Port", cancelled), ERROR_CANCELLED);
    EXPECT_EQ(m_spooler.addPort("Standard TCP/IP Port", typed), win32::ERROR_SUCCESS);
    // The same address again is no second port: the dialog is told which one it has.
    EXPECT_EQ(m_spooler.addPort("standard tcp/ip port", typed), win32::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(typed.refusals, std::vector<std::string>{"192.168.1.20 IP_192.168.1.20"});
    // A name taken by a port that prints elsewhere gets a number.
    registry::Key elsewhere;
    ASSERT_EQ(m_store.createKey(registry::RootKey::LocalMachine,
                                "SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\"
                                "IP_192.168.1.30",
                                elsewhere),
              win32::ERROR_SUCCESS);
    ASSERT_EQ(elsewhere.setString("HostName", "printer.lan"), win32::ERROR_SUCCESS);
    TypedAddress renamed("192.168.1.30");
    EXPECT_EQ(m_spooler.addPort("Standard TCP/IP Port", renamed), win32::ERROR_SUCCESS);

    std::vector<std::string> tcpPorts;
    for (const PortInfo2& port : listPorts(m_spooler).value)
        if (port.pDescription == "Standard TCP/IP Port")
            tcpPorts.push_back(port.pPortName);
    EXPECT_EQ(tcpPorts, (std::vector<std::string>{"IP_192.168.1.20", "IP_192.168.1.30", "IP_192.168.1.30_1"}));
}

TEST_F(SpoolerEmbeddedTest, DefaultPrinterIsSetByTheCallOrByTheLevelFiveAttribute)
{
    ASSERT_EQ(m_spooler.addPrinter(printer("Alpha", "LPT1:")), win32::ERROR_SUCCESS);
    ASSERT_EQ(m_spooler.addPrinter(printer("Beta", "LPT2:")), win32::ERROR_SUCCESS);
    // An empty string means no printer is the default.
    EXPECT_EQ(m_spooler.defaultPrinter(), "");
    EXPECT_EQ(m_spooler.setDefaultPrinter("Nobody"), ERROR_INVALID_PRINTER_NAME);
    // The name matches without regard to case, and the stored default is spelled as the printer
    // is: "Alpha".
    EXPECT_EQ(m_spooler.setDefaultPrinter("alpha"), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.defaultPrinter(), "Alpha");

    PrinterHandle handle = 0;
    ASSERT_EQ(m_spooler.openPrinter("Beta", nullptr, handle), win32::ERROR_SUCCESS);
    auto levelFive = readPrinter<PrinterInfo5>(m_spooler, handle);
    ASSERT_EQ(levelFive.outcome, TwoCallOutcome::Done);
    // Beta is not the default yet, so the bit is clear; setting it at level 5 makes Beta the
    // default, and reading it back shows the bit.
    EXPECT_EQ(levelFive.value.Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
    levelFive.value.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    EXPECT_EQ(m_spooler.setPrinter(handle, levelFive.value), win32::ERROR_SUCCESS);
    EXPECT_EQ(m_spooler.defaultPrinter(), "Beta");
    EXPECT_EQ(readPrinter<PrinterInfo5>(m_spooler, handle).value.Attributes & PRINTER_ATTRIBUTE_DEFAULT,
              PRINTER_ATTRIBUTE_DEFAULT);
}

}  // namespace
}  // namespace kavex::spooler
