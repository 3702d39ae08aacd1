#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TestPagePrinterChoice.h"

#include "spoolkit/tests/WizardMachine.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

using testing::WindowsLine;
using testing::WizardMachine;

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
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\nin:\n" << text.toStdString();
    }
    EXPECT_EQ(machine.testPage.printers, QStringList{"HP LaserJet 6L"});
    ASSERT_EQ(machine.ui.boxes().size(), 1u);
    EXPECT_EQ(machine.ui.boxes()[0].text, "Test page printed");
    EXPECT_EQ(machine.ui.boxes()[0].caption, "Information");
    EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Information);
}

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
        machine.installMonitor(testing::MonitorBuild::Version3);
        const std::string port = test.port == "tcp" ? machine.addTcpPort("192.168.1.20") : test.port;
        machine.addPrinter("HP LaserJet 6L", port);
        machine.setProposedPrinter(test.finishPrinter);
        TEndForm& page = *machine.pages.EndForm;
        page.show();

        page.SpeedButton2->click();

        EXPECT_EQ(machine.testPage.printers, QStringList{test.printedOn});
        EXPECT_TRUE(testing::pdfText(machine.testPage.pdf).contains("Printer Sharing Test Page"));
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{"Test page printed"});
    }
}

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

}  // namespace
}  // namespace kavex::spoolkit
