/*
 * Drives the finish page's test-page button on a WizardMachine and checks what comes of it: the
 * PDF's text, the queue the page was sent to, and the message boxes. Each test builds its machine
 * and seeds what the earlier pages would leave: the server address, the proposed printer and the
 * driver version. It then shows the end page, clicks SpeedButton2 and reads the results from the
 * machine's test-page device and its recorded boxes. The last tests check the printing layer's
 * names, a run on a separately built emulated spooler, and that libcups and Qt find no real print
 * system.
 */
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TestPagePrinterChoice.h"

#include "spoolkit/tests/WizardMachine.h"

#include "platform/files/tests/TemporaryFolder.h"
#include "platform/spooler/EmbeddedSpooler.h"

#include "tools/widget_test_main/NoSystemServices.h"

#include <cups/cups.h>

#include <QPrinterInfo>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

using testing::WindowsLine;
using testing::WizardMachine;

// Every fixed line of the page and each value it fills in must appear somewhere in the text taken
// from the PDF; their order is not checked.
TEST(PagesTestPage, CarriesEveryLineAndTheFinishPagesValues)
{
    WizardMachine machine;
    machine.start();
    machine.addPrinter("HP LaserJet 6L", machine.addTcpPort("192.168.1.20"));
    machine.storeServerAddress("192.168.1.20");
    machine.setProposedPrinter("HP LaserJet 6L");
    machine.setDriverVersion(4000000000u);  // above the signed range: printed unsigned
    machine.system.name = "ACCOUNTING-PC15";  // 15 characters, the most a computer name has
    TEndForm& page = *machine.pages.EndForm;
    page.show();

    // SpeedButton2 is the finish page's button that prints the test page; all results are read
    // right after the click returns.
    page.SpeedButton2->click();

    const QString text = testing::pdfText(machine.testPage.pdf);
    for (const char* line : {
             "Printer Sharing Test Page",
             "Congratulations !",
             "If you can read this message, you have correctly installed the printer sharing driver",
             "and the configurations are appropriate.",
             "The information below describes your printer sharing server setting and printer setting.",
             "Server IP Adderss:",
             "192.168.1.20",
             "Printer:",
             "HP LaserJet 6L",
             "Computer Name:",
             "ACCOUNTING-PC15",
             "Wizard Version:",
             "1000",
             "Driver Version:",
             "4000000000",
             "This is the end of the printer test page",
         }) {
        // On failure the missing line and the whole extracted text are printed, so a wrapped or
        // misspelt line shows at once.
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\nin:\n" << text.toStdString();
    }
    // Exactly one queue received the page: the finish page's printer.
    EXPECT_EQ(machine.testPage.printers, QStringList{"HP LaserJet 6L"});
    // ASSERT rather than EXPECT, since the lines below index the first box and would read past an
    // empty list.
    ASSERT_EQ(machine.ui.boxes().size(), 1u);
    EXPECT_EQ(machine.ui.boxes()[0].text, "Test page printed");
    EXPECT_EQ(machine.ui.boxes()[0].caption, "Information");
    EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Information);
}

// On Windows 98 the finish page's printer is used only when it sits on "Remote Port"; on XP it is
// used on any port. In both, the name must match a listed printer exactly, case included, or the
// page is printed through the print dialog instead.
TEST(PagesTestPage, GoesToTheFinishPagesPrinterOrAsksForOne)
{
    struct Case
    {
        const char* name;
        WindowsLine line;
        std::string port;  // "tcp": a Standard TCP/IP port
        QString finishPrinter;
        QString printedOn;
    };
    // The queue the device records when the page went through the print dialog rather than to a
    // named printer.
    const QString dialog = QStringLiteral("(print dialog)");
    const std::vector<Case> cases = {
        {"98, on Remote Port", WindowsLine::Windows98, "Remote Port", "HP LaserJet 6L", "HP LaserJet 6L"},
        {"98, on another port", WindowsLine::Windows98, "LPT1:", "HP LaserJet 6L", dialog},
        {"98, name in another case", WindowsLine::Windows98, "Remote Port", "hp laserjet 6l", dialog},
        {"XP, any port", WindowsLine::WindowsXp, "tcp", "HP LaserJet 6L", "HP LaserJet 6L"},
        {"XP, name in another case", WindowsLine::WindowsXp, "tcp", "HP LASERJET 6L", dialog},
        {"XP, printer gone", WindowsLine::WindowsXp, "tcp", "Epson LQ", dialog},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine{test.line};
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        // The monitor is installed in every case, so "Remote Port" exists on the 98 machine.
        machine.installMonitor(testing::MonitorBuild::Version3);
        // The "tcp" marker is replaced by the name of a freshly added Standard TCP/IP port; any
        // other value is used as the port name as it stands.
        const std::string port = test.port == "tcp" ? machine.addTcpPort("192.168.1.20") : test.port;
        machine.addPrinter("HP LaserJet 6L", port);
        machine.setProposedPrinter(test.finishPrinter);
        TEndForm& page = *machine.pages.EndForm;
        page.show();

        page.SpeedButton2->click();

        EXPECT_EQ(machine.testPage.printers, QStringList{test.printedOn});
        EXPECT_TRUE(testing::pdfText(machine.testPage.pdf).contains("Printer Sharing Test Page"));
        // Printing through the dialog still reports success, with the same single box.
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{"Test page printed"});
    }
}

// With false each entry reads "printer on port", with true only the printer's name, in listing
// order.
TEST(PagesTestPage, ThePrintingLayerNamesPrintersAsEachWindowsLineDoes)
{
    std::vector<spooler::PrinterInfo2> printers(2);
    printers[0].pPrinterName = "HP LaserJet 6L";
    printers[0].pPortName = "Remote Port";
    printers[1].pPrinterName = "Epson LQ";
    printers[1].pPortName = "LPT1:";
    EXPECT_EQ(printingLayerNames(printers, false),
              (QStringList{"HP LaserJet 6L on Remote Port", "Epson LQ on LPT1:"}));
    EXPECT_EQ(printingLayerNames(printers, true), (QStringList{"HP LaserJet 6L", "Epson LQ"}));
}

// Every failure yields one Error box naming the cause, and no PDF is written.
TEST(PagesTestPage, APageThatDoesNotPrintSaysWhyAndNeverThatItPrinted)
{
    struct Case
    {
        const char* name;
        win32::DWORD status;           // the printer's
        win32::LONG answer;            // the device's to the job
        std::optional<QString> dialog;  // the print dialog's queue, when the printer is not listed
        std::string box;
    };
    // The not-available bit wins over paused: with both set the page reports rejecting jobs, not
    // stopped. A device answer other than success stands for a job the print system did not take.
    const std::vector<Case> cases = {
        {"stopped", spooler::PRINTER_STATUS_PAUSED, win32::ERROR_SUCCESS, std::nullopt,
         "The test page was not printed: the printer \"HP LaserJet 6L\" is stopped. Start it in the printer settings "
         "and print the test page again."},
        {"rejecting jobs", spooler::PRINTER_STATUS_NOT_AVAILABLE | spooler::PRINTER_STATUS_PAUSED,
         win32::ERROR_SUCCESS, std::nullopt,
         "The test page was not printed: the printer \"HP LaserJet 6L\" is rejecting jobs. Let it accept jobs in "
         "the printer settings and print the test page again."},
        {"job not taken", 0, spooler::ERROR_NOT_SUPPORTED, std::nullopt,
         "The test page was not printed: the print system did not take the job for the printer \"HP LaserJet 6L\" "
         "(the printers of the emulated machine print nothing)."},
        {"the dialog's printer does not open", 0, win32::ERROR_SUCCESS, QStringLiteral("Gone"),
         "The test page was not printed: the printer \"Gone\" cannot be opened."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine;
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        spooler::PrinterInfo2 printer;
        printer.pPrinterName = "HP LaserJet 6L";
        printer.pPortName = machine.addTcpPort("192.168.1.20");
        printer.Status = test.status;
        ASSERT_EQ(machine.embedded.addPrinter(printer), win32::ERROR_SUCCESS);
        // When a dialog queue is scripted, the finish page proposes a name that no printer has, so
        // the page falls back to the dialog, which then picks the unlisted "Gone".
        machine.setProposedPrinter(test.dialog ? QStringLiteral("Not Listed") : QStringLiteral("HP LaserJet 6L"));
        machine.testPage.answer = test.answer;
        machine.testPage.dialogQueue = test.dialog;
        TEndForm& page = *machine.pages.EndForm;
        page.show();

        page.SpeedButton2->click();

        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{test.box});
        EXPECT_EQ(machine.ui.boxes()[0].caption, "Error");
        EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Error);
        // The PDF path must not exist, so nothing reached the device's output.
        EXPECT_FALSE(std::filesystem::exists(machine.testPage.pdf));
    }
}

// The machine is built on its own spooler through the public constructor, which passes no
// test-page device, so the page goes to the system's printers. The expected box says the emulated
// machine's printers take no job.
TEST(PagesTestPage, TheEmulatedMachinesPrintersSayTheyPrintNothing)
{
    const kavex::testing::TemporaryFolder folder;
    registry::Store store(folder.path());
    spooler::EmbeddedSpooler emulated(store, folder.path());
    spooler::PrinterInfo2 printer;
    printer.pPrinterName = "HP LaserJet 6L";
    printer.pPortName = "LPT1:";
    ASSERT_EQ(emulated.addPrinter(printer), win32::ERROR_SUCCESS);
    WizardMachine machine{WindowsLine::WindowsXp, emulated};
    machine.start();
    machine.storeServerAddress("192.168.1.20");
    machine.setProposedPrinter("HP LaserJet 6L");
    TEndForm& page = *machine.pages.EndForm;
    page.show();

    page.SpeedButton2->click();

    EXPECT_EQ(machine.boxTexts(),
              std::vector<std::string>{"The test page was not printed: the print system did not take the job for the "
                                       "printer \"HP LaserJet 6L\" (the printers of the emulated machine print "
                                       "nothing)."});
}

TEST(PagesTestPage, NoTestSeesTheMachinesPrintSystemOrSystemBus)
{
    // What libcups and Qt's printing would ask: nothing that exists.
    EXPECT_STREQ(cupsServer(), kavex::testing::kNoCupsServer);
    // Not even the folder holding that server path exists, so nothing could answer there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(kavex::testing::kNoCupsServer).parent_path()));
    // The system bus address is the test value, and Qt's printing lists no printers at all.
    EXPECT_EQ(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"), kavex::testing::kNoSystemBus);
    EXPECT_EQ(QPrinterInfo::availablePrinterNames(), QStringList());
}

}  // namespace
}  // namespace kavex::spoolkit
