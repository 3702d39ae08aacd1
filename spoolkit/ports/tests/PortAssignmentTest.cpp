// Printer ports and the stored server address.

#include "spoolkit/ports/PrinterPorts.h"
#include "spoolkit/ports/ServerAddress.h"
#include "spoolkit/ports/tests/PortsMachine.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>

namespace kavex::spoolkit {
namespace {

using spooler::SpoolerCall;
using testing::PortsMachine;

TEST(PortsServerAddress, SaveAsksOnlyBeforeReplacingAFullAddress)
{
    struct Case
    {
        const char* name;
        // nullopt means the value is never written before the save.
        std::optional<std::string> stored;
        std::string typed;
        // Queued as the reply to the box; in the cases where no box is expected, it is simply not
        // asked for.
        int answer;
        bool asked;
        // The address the store must hold after the save: the typed text, or the old one when the
        // answer was No.
        std::string kept;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, "192.168.1.20", ui::IDNO, false, "192.168.1.20"},
        {"seven characters stored", "1.2.3.4", "192.168.1.20", ui::IDNO, false, "192.168.1.20"},
        {"same address", "10.0.0.1", "10.0.0.1", ui::IDYES, false, "10.0.0.1"},
        {"eight characters, answered No", "10.0.0.1", "10.0.0.2", ui::IDNO, true, "10.0.0.1"},
        {"eight characters, answered Yes", "10.0.0.1", "10.0.0.2", ui::IDYES, true, "10.0.0.2"},
        {"typed text kept as typed", std::nullopt, "printer.lan", ui::IDNO, false, "printer.lan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine machine;
        if (c.stored)
            machine.storeServerAddress(*c.stored);
        // Queued in every case; the box count checked below is what shows whether a question was
        // really asked.
        machine.ui.queueAnswer(c.answer);
        ServerAddress(machine.context()).SaveServerAddress(c.typed);
        EXPECT_EQ(machine.serverAddress(), c.kept);
        // ASSERT so that boxes()[0] below is read only when the box exists; a wrong count ends the
        // whole test, not just this case.
        ASSERT_EQ(machine.ui.boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const ui::MessageBoxRecord& box = machine.ui.boxes()[0];
            // Compared exactly, including the space before the newline and the space before the
            // question mark.
            EXPECT_EQ(box.text.toStdString(),
                      "Change the server from \"" + *c.stored + "\" \nto the new IP address \"" + c.typed + "\" ?");
            EXPECT_EQ(box.caption, "Information");
            EXPECT_EQ(box.icon, ui::MessageIcon::Information);
            EXPECT_EQ(box.buttons, ui::MessageButtons::YesNo);
        }
    }
}

TEST(PortsServerAddress, ReadingCreatesTheKeyAndAMissingValueReadsEmpty)
{
    PortsMachine machine;
    // Before anything reads it, the monitor key does not exist at all.
    EXPECT_EQ(machine.serverAddress(), "(no key)");
    EXPECT_EQ(ServerAddress(machine.context()).read(), "");
    // After one read the key exists and the missing value reads as empty; the read alone created
    // the key.
    EXPECT_EQ(machine.serverAddress(), "");
}

TEST(PortsSetPrinterPort, FailedReadShowsTheCallersMessageAndWritesNothing)
{
    struct Case
    {
        const char* name;
        // Selects which message a failed read shows; the same failure can read differently for the
        // two callers.
        PortChangeCaller caller;
        SpoolerCall call;
        win32::LONG error;
        const char* message;
    };
    // For a sizing error or a failed open, the redirection page shows "GetPrinter Failed!!" and
    // the printer list shows "EnumPrinters Failed!!". A sizing call that ends with ERROR_SUCCESS,
    // or a failing second GetPrinter, gives the same other text for both callers. Each text is
    // compared exactly.
    const Case cases[] = {
        {"page, sizing succeeds", PortChangeCaller::RedirectionPage, SpoolerCall::GetPrinterSizing,
         win32::ERROR_SUCCESS, "GetPrinter Falied!!"},
        {"page, other sizing error", PortChangeCaller::RedirectionPage, SpoolerCall::GetPrinterSizing,
         win32::ERROR_ACCESS_DENIED, "GetPrinter Failed!!"},
        {"page, real call fails", PortChangeCaller::RedirectionPage, SpoolerCall::GetPrinter,
         win32::ERROR_NOT_ENOUGH_MEMORY, "GetPrinter Falied!!"},
        {"page, open fails", PortChangeCaller::RedirectionPage, SpoolerCall::OpenPrinter,
         win32::ERROR_ACCESS_DENIED, "GetPrinter Failed!!"},
        {"list, sizing succeeds", PortChangeCaller::PrinterList, SpoolerCall::GetPrinterSizing,
         win32::ERROR_SUCCESS, "GetPrinter Falied!!"},
        {"list, other sizing error", PortChangeCaller::PrinterList, SpoolerCall::GetPrinterSizing,
         win32::ERROR_ACCESS_DENIED, "EnumPrinters Failed!!"},
        {"list, real call fails", PortChangeCaller::PrinterList, SpoolerCall::GetPrinter,
         win32::ERROR_NOT_ENOUGH_MEMORY, "GetPrinter Falied!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine machine;
        machine.addPrinter("HP LaserJet", "COM1:");
        // Gives the named spooler call the given result code the next time it is made.
        machine.spooler.failNext(c.call, c.error);
        EXPECT_FALSE(PrinterPorts(machine.context()).SetPrinterPort(c.caller, "HP LaserJet", "LPT1:"));
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(machine.ui.boxes()[0].buttons, ui::MessageButtons::Ok);
        // Reading failed, so SetPrinter must never be reached: the port stays COM1: and the only
        // box has an OK button.
        EXPECT_EQ(machine.spooler.calls(SpoolerCall::SetPrinter), 0);
        EXPECT_EQ(machine.portOf("HP LaserJet"), "COM1:");
    }
}

TEST(PortsSetPrinterPort, WritesThePortKeepingDriverAndSecurityOnBothWindowsLines)
{
    struct Case
    {
        const char* name;
        bool windows98;
        PortChangeCaller caller;
        // The count of OpenPrinter calls the write takes; only the XP redirection page opens the
        // printer a second time.
        int opens;
    };
    const Case cases[] = {
        {"98, page", true, PortChangeCaller::RedirectionPage, 1},
        {"98, list", true, PortChangeCaller::PrinterList, 1},
        {"XP, page reopens to administer", false, PortChangeCaller::RedirectionPage, 2},
        {"XP, list", false, PortChangeCaller::PrinterList, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine machine;
        // Without this the machine stays on the default version of FakeSystem, which these cases
        // call XP.
        if (c.windows98)
            machine.runWindows98();
        machine.addPrinter("HP LaserJet", "COM1:");
        EXPECT_TRUE(PrinterPorts(machine.context()).SetPrinterPort(c.caller, "HP LaserJet", "LPT1:"));
        EXPECT_EQ(machine.portOf("HP LaserJet"), "LPT1:");
        EXPECT_EQ(machine.spooler.calls(SpoolerCall::OpenPrinter), c.opens);
        // Listed through the embedded spooler, so this check adds no counted calls.
        const auto printers = spooler::listLocalPrinters(machine.embedded).value;
        EXPECT_EQ(printers[0].pDriverName, "HP LaserJet Driver");
        // The bytes that addPrinter set are still there, so the write sent back the whole record
        // with only the port replaced.
        EXPECT_EQ(printers[0].pSecurityDescriptor, (std::vector<std::uint8_t>{9, 9}));
        EXPECT_TRUE(machine.ui.boxes().empty());
    }
}

TEST(PortsSetPrinterPort, ARefusedWriteNamesThePrinterAndWhyAndIsNoChange)
{
    struct Case
    {
        const char* name;
        PortChangeCaller caller;
        // Sets up the refusal for each case before the call.
        std::function<void(PortsMachine&)> refuse;
        const char* port;
        const char* message;
    };
    const Case cases[] = {
        {"list, the spooler refuses", PortChangeCaller::PrinterList,
         [](PortsMachine& m) { m.spooler.failNext(SpoolerCall::SetPrinter, win32::ERROR_ACCESS_DENIED); }, "LPT1:",
         "The printer \"HP LaserJet\" was not set to the port \"LPT1:\": you do not have the right to change "
         "printers, and no administrator gave it."},
        // A user who may not change printers: the page reads, the write is refused.
        {"page, read-only machine", PortChangeCaller::RedirectionPage,
         [](PortsMachine& m) { ::chmod(m.folder.path().c_str(), 0555); }, "LPT1:",
         "The printer \"HP LaserJet\" was not set to the port \"LPT1:\": you do not have the right to change "
         "printers, and no administrator gave it."},
        // A monitor whose library offers no port of that name.
        {"page, no such port", PortChangeCaller::RedirectionPage, [](PortsMachine&) {}, "Remote Port",
         "The printer \"HP LaserJet\" was not set to the port \"Remote Port\": there is no such port."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine machine;
        machine.addPrinter("HP LaserJet", "COM1:");
        c.refuse(machine);
        EXPECT_FALSE(PrinterPorts(machine.context()).SetPrinterPort(c.caller, "HP LaserJet", c.port));
        ::chmod(machine.folder.path().c_str(), 0755);
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(machine.ui.boxes()[0].caption, "Error");
        EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Error);
        // The one error box was shown with no hourglass over it, and after the call every
        // hourglass that was started has ended.
        EXPECT_EQ(machine.ui.hourglassOverBoxes(), std::vector<bool>{false});
        EXPECT_EQ(machine.ui.hourglassDepth(), 0);
        EXPECT_EQ(machine.portOf("HP LaserJet"), "COM1:");
    }
}

// ResetRemotePort does not return a count. With two printers on "Remote Port", Query returns 1 and
// Move returns 1 while it moves both; once none is left, Query returns 0.
TEST(PortsResetRemotePort, QueryReportsAndMoveSendsEveryRemotePrinterToLpt1)
{
    PortsMachine machine;
    machine.runWindows98();
    machine.installMonitor(testing::MonitorBuild::Version3);
    machine.addPrinter("Alpha", "Remote Port");
    machine.addPrinter("Beta", "COM1:");
    machine.addPrinter("Gamma", "Remote Port");
    PrinterPorts ports(machine.context());

    EXPECT_EQ(ports.ResetRemotePort(ResetMode::Query), 1);
    EXPECT_EQ(machine.portOf("Alpha"), "Remote Port");
    // Query only looks at the listing: no printer is opened and no port changes.
    EXPECT_EQ(machine.spooler.calls(SpoolerCall::OpenPrinter), 0);

    EXPECT_EQ(ports.ResetRemotePort(ResetMode::Move), 1);
    EXPECT_EQ(machine.portOf("Alpha"), "LPT1:");
    EXPECT_EQ(machine.portOf("Beta"), "COM1:");
    // Only printers on "Remote Port" go to LPT1:, so Beta stays on COM1:.
    EXPECT_EQ(machine.portOf("Gamma"), "LPT1:");
    EXPECT_EQ(ports.ResetRemotePort(ResetMode::Query), 0);
    EXPECT_TRUE(machine.ui.boxes().empty());
}

TEST(PortsResetRemotePort, NoPrintersIsZeroAndAFailedListingIsMinusOneWithItsMessage)
{
    struct Case
    {
        const char* name;
        std::optional<SpoolerCall> call;
        win32::LONG error;
        int result;
    };
    // An empty listing gives 0 with no box. A failure in either EnumPrinters call gives -1 and one
    // box with an empty caption and an OK button.
    const Case cases[] = {
        {"no printers", std::nullopt, 0, 0},
        {"sizing fails", SpoolerCall::EnumPrintersSizing, win32::ERROR_ACCESS_DENIED, -1},
        {"second call fails", SpoolerCall::EnumPrinters, win32::ERROR_NOT_ENOUGH_MEMORY, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine machine;
        if (c.call) {
            // A printer is added only in the fault cases, so "no printers" lists an empty spooler
            // with nothing injected.
            machine.addPrinter("Alpha", "LPT2:");
            machine.spooler.failNext(*c.call, c.error);
        }
        EXPECT_EQ(PrinterPorts(machine.context()).ResetRemotePort(ResetMode::Move), c.result);
        EXPECT_EQ(machine.boxTexts(),
                  c.result == -1 ? std::vector<std::string>{"EnumPrinters Failed!!"} : std::vector<std::string>{});
        if (c.result == -1) {
            EXPECT_EQ(machine.ui.boxes()[0].caption, "");
            EXPECT_EQ(machine.ui.boxes()[0].buttons, ui::MessageButtons::Ok);
        }
    }
}

}  // namespace
}  // namespace kavex::spoolkit
