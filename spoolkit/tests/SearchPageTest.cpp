// The search page over loopback answers: its queries, the tick rule, the
// red address, and "Next >" through the install step to the redirection
// page (and the printer's new port) or to the no-match page, on both
// Windows version lines.

#include "platform/ui/MessageBoxTypes.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

using testing::WizardMachine;

// Each test gets a fresh WizardMachine, and the helpers reach its sockets, pages and adapters
// through it.
class SearchPage : public ::testing::Test
{
protected:
    // The page shown, its own timer stopped so that the test decides when it ticks.
    TVyroWizard& showPage()
    {
        // create() gives no value when the wizard starts. A value would be the exit code of a
        // refusal.
        EXPECT_EQ(machine.wizard.create(), std::nullopt);
        TVyroWizard& page = *machine.wizard.pages.VyroWizard;
        page.show();
        page.Timer1->stop();
        return page;
    }

    int sentTo(const std::string& address)
    {
        int count = 0;
        for (const auto& datagram : machine.sockets.sent())
            count += datagram.address == address && datagram.port == 9999 && datagram.bytes.size() == 512;
        return count;
    }

    // Red means the label's WindowText palette colour equals Qt::red exactly.
    static bool isRed(const QLabel& label) { return label.palette().color(QPalette::WindowText) == QColor(Qt::red); }

    WizardMachine machine;
};

TEST_F(SearchPage, ShowQueriesTheLimitedBroadcastAndEveryLocalSubnet)
{
    machine.adapters.adapters = {{"eth0", "Wired", 2, {{"192.0.2.1", "255.255.255.0"}, {"10.0.0.5", "255.0.0.0"}}},
                                 {"eth1", "Spare", 3, {{"0.0.0.0", "0.0.0.0"}}}};
    TVyroWizard& page = showPage();
    EXPECT_EQ(sentTo("255.255.255.255"), 5);
    EXPECT_EQ(sentTo("192.0.2.255"), 5);
    EXPECT_EQ(sentTo("10.255.255.255"), 5);
    EXPECT_EQ(machine.sockets.sent().size(), 15u);
    // Next stays off until some server has been shown.
    EXPECT_FALSE(page.BtnNext->isEnabled());
}

TEST_F(SearchPage, FirstServerWithAPrinterReplacesOneWithout)
{
    TVyroWizard& page = showPage();
    // A tick with no answers stored brings up the not-found panel.
    page.Timer1Timer();
    EXPECT_TRUE(page.PanelNotFound->isVisibleTo(&page));
    EXPECT_FALSE(page.BtnNext->isEnabled());

    // A server without a printer is still shown and enables Next; its printer label stays empty.
    machine.answerFrom("127.0.0.2", "QN7B0", "");
    page.Timer1Timer();
    EXPECT_FALSE(page.PanelNotFound->isVisibleTo(&page));
    EXPECT_TRUE(page.BtnNext->isEnabled());
    EXPECT_EQ(page.LblIP->text(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(page.LblProduct->text(), QStringLiteral("QN7B0"));
    EXPECT_EQ(page.LblPrinter->text(), QString());

    machine.answerFrom("127.0.0.3", "QN7A1", "HP LaserJet 1200");
    machine.answerFrom("127.0.0.4", "QN7A2", "EPSON Stylus");
    page.Timer1Timer();
    EXPECT_EQ(page.LblIP->text(), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(page.LblPrinter->text(), QStringLiteral("HP LaserJet 1200"));
}

TEST_F(SearchPage, AddressOnAnotherSubnetIsRedWithTheWarning)
{
    const struct {
        const char* what;
        const char* address;
        const char* mask;
        bool red;
    } cases[] = {
        {"server on the PC's subnet", "127.0.0.1", "255.0.0.0", false},
        {"server on another subnet", "192.0.2.1", "255.255.255.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row builds its own machine instead of using the fixture's, so the row before leaves
        // no adapter list or stored answer behind.
        WizardMachine local;
        local.adapters.adapters = {{"eth0", "Wired", 2, {{c.address, c.mask}}}};
        ASSERT_EQ(local.wizard.create(), std::nullopt);
        TVyroWizard& page = *local.wizard.pages.VyroWizard;
        page.show();
        page.Timer1->stop();
        local.answerFrom("127.0.0.2", "QN7A1", "HP LaserJet 1200");
        page.Timer1Timer();
        EXPECT_EQ(isRed(*page.LblIP), c.red);
        EXPECT_EQ(page.SB_ERROR->isVisibleTo(&page), c.red);
        if (c.red) {
            QTest::mouseClick(page.SB_ERROR, Qt::LeftButton);
            EXPECT_EQ(local.modalPages(), std::vector<std::string>{"FormHelpNetError"})
                << "the warning opens the network help";
        }
    }
}

TEST_F(SearchPage, After301TicksALateAnswerChangesNothingUntilTheNextShow)
{
    TVyroWizard& page = showPage();
    for (int tick = 0; tick < 301; ++tick)
        page.Timer1Timer();
    // SearchTicks counts every call of Timer1Timer, 301 of them here.
    EXPECT_EQ(page.SearchTicks, 301u);
    machine.answerFrom("127.0.0.2", "QN7A1", "HP LaserJet 1200");
    // The answer has been stored, but after 301 ticks the page no longer reads answers. The labels
    // stay empty and the not-found panel stays up.
    page.Timer1Timer();
    EXPECT_EQ(page.LblIP->text(), QString());
    EXPECT_TRUE(page.PanelNotFound->isVisibleTo(&page));

    // "More..." starts the count again.
    QTest::mouseClick(page.BtnMore, Qt::LeftButton);
    EXPECT_EQ(page.SearchTicks, 0u);
    // More resets the count without starting the timer the test stopped.
    EXPECT_FALSE(page.Timer1->isActive());
    page.Timer1Timer();
    // The answer sent before the click was kept, and it is shown on the first tick after the
    // click.
    EXPECT_EQ(page.LblIP->text(), QStringLiteral("127.0.0.2"));
}

// "Next >" from a server shown on the page to the port written into the
// spooler, on both Windows version lines.
TEST(SearchPageNext, ChoosesThePageByThePrintersAndMovesTheMatchingOne)
{
    // On the 98 line a matching printer moves to Remote Port. On the other line it moves to the
    // Standard TCP/IP port chosen on FormTcpPort. A match leads to EndForm, or to FormHelpLex for
    // a Lexmark. A model mismatch or a server without a printer stops at FormAskPrn. A PC without
    // printers gets FormNoPrn after the redirection page.
    const struct {
        const char* what;
        bool windows98;
        std::vector<const char*> printers;  // each on LPT1:
        const char* serverPrinter;
        bool choosePort;  // the user picks the Standard TCP/IP port (Windows 5 and later)
        std::vector<std::string> pages;
        const char* moved;  // the printer whose port changes, or nullptr
    } cases[] = {
        {"98: HEWLETT-PACKARD server, HP printer", true, {"Canon i850", "HP DeskJet 940C"},
         "HEWLETT-PACKARD DeskJet 940C", false, {"Spoolkit", "EndForm"}, "HP DeskJet 940C"},
        {"XP: the same through the chosen port", false, {"Canon i850", "HP DeskJet 940C"},
         "HEWLETT-PACKARD DeskJet 940C", true, {"FormTcpPort", "Spoolkit", "EndForm"}, "HP DeskJet 940C"},
        {"98: Z34 is not Z35", true, {"Lexmark Z35 Color Jetprinter"}, "Lexmark Z34", false, {"FormAskPrn"}, nullptr},
        {"XP: a Lexmark gets its note", false, {"Lexmark Z34"}, "Lexmark Z34", true,
         {"FormTcpPort", "Spoolkit", "FormHelpLex"}, "Lexmark Z34"},
        {"98: the server has no printer", true, {"HP DeskJet 940C"}, "", false, {"FormAskPrn"}, nullptr},
        {"98: the PC has no printer", true, {}, "HP DeskJet 940C", false, {"Spoolkit", "FormNoPrn"}, nullptr},
        {"XP: no port chosen, the search page stays", false, {"HP DeskJet 940C"}, "HP DeskJet 940C", false,
         {"FormTcpPort"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WizardMachine machine;
        std::string tcpPort;
        if (c.windows98)
            machine.runWindows98WithMonitorSource();
        else
            tcpPort = machine.addTcpPort("192.0.2.10");
        for (const char* printer : c.printers)
            machine.addPrinter(printer, "LPT1:");
        // The handler picks the first port and presses OK only when the row says so. Otherwise the
        // chooser's own result is returned, and the flow stops there.
        machine.ui.onModal[QStringLiteral("FormTcpPort")] = [&](QDialog& chooser) {
            if (c.choosePort) {
                auto* list = chooser.findChild<QTreeWidget*>("ListView1");
                list->setCurrentItem(list->topLevelItem(0));
                QTest::mouseClick(chooser.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            }
            return chooser.result();
        };
        // Next is pressed only when the page has proposed a printer. With no printer on the PC the
        // label is empty, and the page is just accepted.
        machine.ui.onModal[QStringLiteral("Spoolkit")] = [](QDialog& page) {
            page.show();
            auto& redirection = static_cast<TSpoolkit&>(page);
            if (!redirection.LblProduct->text().isEmpty())
                QTest::mouseClick(redirection.BtnNext, Qt::LeftButton);
            page.hide();
            return int(QDialog::Accepted);
        };
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        TVyroWizard& page = *machine.wizard.pages.VyroWizard;
        page.show();
        page.Timer1->stop();
        // These labels are set by hand as if a search had shown this server, so no answer needs to
        // be sent.
        page.LblIP->setText(QStringLiteral("192.0.2.10"));
        page.LblPrinter->setText(QLatin1String(c.serverPrinter));
        page.BtnNext->setEnabled(true);

        QTest::mouseClick(page.BtnNext, Qt::LeftButton);
        EXPECT_EQ(machine.modalPages(), c.pages);
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>());
        // The server's address is written only when the flow gets past the port chooser; otherwise
        // serverAddress reports "(no key)".
        const bool wentOn = c.pages.back() != "FormTcpPort";
        EXPECT_EQ(machine.serverAddress(), wentOn ? "192.0.2.10" : "(no key)");
        // The monitor is registered on every 98 row, including the ones that end at FormAskPrn.
        EXPECT_EQ(machine.monitorRegistered(), c.windows98);
        for (const char* printer : c.printers) {
            SCOPED_TRACE(printer);
            const bool moved = c.moved && std::string(printer) == c.moved;
            // The moved printer ends on Remote Port on the 98 line, or on the added TCP port on
            // the other line. Every other printer keeps LPT1:.
            EXPECT_EQ(machine.portOf(printer), moved ? (c.windows98 ? "Remote Port" : tcpPort) : "LPT1:");
        }
    }
}

TEST(RedirectionPage, LabelsFollowTheVersionLineAndUnreadablePrintersStay)
{
    for (const bool windows98 : {true, false}) {
        SCOPED_TRACE(windows98 ? "98" : "XP");
        WizardMachine machine;
        if (windows98)
            machine.runWindows98();
        machine.addPrinter("HP LaserJet 6L", "LPT1:");
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        TSpoolkit& page = *machine.wizard.pages.Spoolkit;
        // Labels 4_1 and 7_1 belong to the 98 line and 4_2 and 7_2 to the other line. Exactly one
        // pair is visible.
        EXPECT_EQ(page.Label4_1->isVisibleTo(&page), windows98);
        EXPECT_EQ(page.Label7_1->isVisibleTo(&page), windows98);
        EXPECT_EQ(page.Label4_2->isVisibleTo(&page), !windows98);
        EXPECT_EQ(page.Label7_2->isVisibleTo(&page), !windows98);

        // With PickByUser at 1, show opens PrnForm and fills LblProduct with the only printer.
        page.PickByUser = 1;
        page.show();
        EXPECT_EQ(page.LblProduct->text(), QStringLiteral("HP LaserJet 6L"));
        EXPECT_EQ(machine.modalPages(), std::vector<std::string>{"PrnForm"});

        // Only the next GetPrinter call fails, with ERROR_INVALID_HANDLE.
        machine.spooler.failNext(spooler::SpoolerCall::GetPrinter, win32::ERROR_INVALID_HANDLE);
        QTest::mouseClick(page.BtnNext, Qt::LeftButton);
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{"GetPrinter Falied!!"});
        EXPECT_EQ(machine.ui.hourglassShows(), 0) << "no hourglass over a printer that cannot be read";
        // The failed read opens no page beyond PrnForm. It leaves Next enabled and the printer on
        // LPT1:.
        EXPECT_EQ(machine.modalPages(), std::vector<std::string>{"PrnForm"});
        EXPECT_TRUE(page.BtnNext->isEnabled());
        EXPECT_EQ(machine.portOf("HP LaserJet 6L"), "LPT1:");

        // "< Back" leaves the search page's labels as they are.
        machine.wizard.pages.VyroWizard->Timer1->start();
        QTest::mouseClick(page.BtnBack, Qt::LeftButton);
        EXPECT_FALSE(machine.wizard.pages.VyroWizard->Timer1->isActive());
        EXPECT_FALSE(page.isVisible());
    }
}

TEST(RedirectionPage, APortThatIsNotThereIsReportedAndSetupIsNotComplete)
{
    for (const bool windows98 : {true, false}) {
        SCOPED_TRACE(windows98 ? "98: the monitor's port is missing" : "XP: the chosen port is gone");
        WizardMachine machine;
        if (windows98)
            machine.runWindows98();
        machine.addPrinter("HP LaserJet 6L", "LPT1:");
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        // SelectedPort names a port that was never added.
        machine.wizard.pages.FormTcpPort->SelectedPort = QStringLiteral("IP_192.0.2.99");
        TSpoolkit& page = *machine.wizard.pages.Spoolkit;
        page.show();

        QTest::mouseClick(page.BtnNext, Qt::LeftButton);
        // The 98 line names Remote Port rather than SelectedPort, and runWindows98 alone leaves
        // that port missing.
        const std::string port = windows98 ? "Remote Port" : "IP_192.0.2.99";
        EXPECT_EQ(machine.boxTexts(), std::vector<std::string>{"The printer \"HP LaserJet 6L\" was not set to the port \"" +
                                                            port + "\": there is no such port."});
        // One box was shown, with no hourglass over it.
        EXPECT_EQ(machine.ui.hourglassOverBoxes(), std::vector<bool>{false});
        EXPECT_EQ(machine.modalPages(), std::vector<std::string>{}) << "neither the finish page nor a help page";
        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(page.BtnNext->isEnabled());
        EXPECT_EQ(machine.portOf("HP LaserJet 6L"), "LPT1:");
    }
}

TEST(RedirectionPage, NoPageOpensOnceTheWizardHasEnded)
{
    // No printer: the redirection page opens the no-printer page, whose
    // Cancel ends the wizard; the page would then open the printer list.
    WizardMachine machine;
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    // The main form is shown first, as WizardMachine::start does, so the Cancel has a shown wizard
    // to end.
    machine.wizard.mainForm().show();
    machine.ui.onModal[QStringLiteral("FormNoPrn")] = [](QDialog& page) {
        page.show();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    TSpoolkit& page = *machine.wizard.pages.Spoolkit;
    // PickByUser at 1 makes show pick the printer. With no printer it opens FormNoPrn instead of
    // PrnForm.
    page.PickByUser = 1;
    page.show();

    EXPECT_TRUE(machine.ui.programEnded());
    EXPECT_EQ(machine.modalPages(), std::vector<std::string>{"FormNoPrn"});
}

}  // namespace
}  // namespace kavex::spoolkit
