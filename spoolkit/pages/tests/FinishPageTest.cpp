/*
 * Drives the wizard's finish page on a WizardMachine: where the server's address is shown in red,
 * whether Done makes the proposed printer the default, and how Back and Cancel leave. Each test
 * starts the machine, stores the server address, printers and proposed printer, shows the page,
 * clicks a button, and then checks the fake spooler's default printer and call counts, the message
 * boxes raised and how many times the wizard ended.
 */
#include "spoolkit/pages/TEndForm.h"

#include "spoolkit/tests/WizardMachine.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace kavex::spoolkit {
namespace {

using spooler::SpoolerCall;
using testing::WindowsLine;
using testing::WizardMachine;

TEST(PagesFinishPage, ShowsTheServerInRedOnlyWhenItIsOnAnotherSubnet)
{
    struct Case
    {
        const char* name;
        std::string server;
        QColor colour;
    };
    const std::vector<Case> cases = {
        {"same subnet", "192.168.1.20", QColor(0x00, 0x00, 0x80)},
        {"other subnet", "10.0.0.20", QColor(0xFF, 0x00, 0x00)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine;
        machine.start();
        machine.storeServerAddress(test.server);
        machine.setProposedPrinter("HP LaserJet 6L");
        TEndForm& page = *machine.pages.EndForm;
        // Unticking before show, then expecting it ticked, proves that showing the page resets the
        // default tick to checked.
        page.CB_Default->setChecked(false);
        page.show();

        EXPECT_EQ(page.LblIP->text(), QString::fromStdString(test.server));
        EXPECT_EQ(page.LblPrn->text(), "HP LaserJet 6L");
        EXPECT_EQ(page.LblIP->palette().color(QPalette::WindowText), test.colour);
        EXPECT_FALSE(page.PanelNotFound->isVisible());
        EXPECT_TRUE(page.CB_Default->isChecked());
        EXPECT_TRUE(machine.ui.boxes().empty());
    }
}

TEST(PagesFinishPage, DoneMakesThePrinterTheDefaultWhenAskedAndEndsTheWizardAlways)
{
    struct Case
    {
        const char* name;
        WindowsLine line;
        bool setDefault;
        // The spooler call made to fail once through failNext, with error as its result; empty
        // means no call fails.
        std::optional<SpoolerCall> failing;
        win32::LONG error;
        std::string defaultAfter;
        std::vector<std::string> boxes;
    };
    const std::string before = "Epson LQ";
    const std::string moved = "HP LaserJet 6L";
    const std::string refused = "The printer \"HP LaserJet 6L\" was not made the default printer: you do not have the right "
                            "to change printers, and no administrator gave it.";
    // The 98 cases can fail at OpenPrinter, the sizing GetPrinter, GetPrinter or SetPrinter, each
    // with its own box text, while XP's one failure point here is SetDefaultPrinter; a sizing call
    // that returns ERROR_SUCCESS yet gives nothing gets a different text from one that is refused.
    const std::vector<Case> cases = {
        {"XP, asked", WindowsLine::WindowsXp, true, {}, 0, moved, {}},
        {"XP, not asked", WindowsLine::WindowsXp, false, {}, 0, before, {}},
        {"98, asked", WindowsLine::Windows98, true, {}, 0, moved, {}},
        {"98, not asked", WindowsLine::Windows98, false, {}, 0, before, {}},
        {"98, printer does not open", WindowsLine::Windows98, true, SpoolerCall::OpenPrinter,
         win32::ERROR_ACCESS_DENIED, before, {"OpenPrinter Failed!"}},
        {"98, sizing call returns nothing", WindowsLine::Windows98, true, SpoolerCall::GetPrinterSizing,
         win32::ERROR_SUCCESS, before, {"GetPrinter Falied!!"}},
        {"98, sizing call fails", WindowsLine::Windows98, true, SpoolerCall::GetPrinterSizing,
         win32::ERROR_ACCESS_DENIED, before, {"EnumPrinters Failed!!"}},
        {"98, record cannot be read", WindowsLine::Windows98, true, SpoolerCall::GetPrinter,
         win32::ERROR_ACCESS_DENIED, before, {"GetPrinter Falied!!"}},
        // A refused default is said, never passed over: the tick promised it.
        {"XP, refused", WindowsLine::WindowsXp, true, SpoolerCall::SetDefaultPrinter, win32::ERROR_ACCESS_DENIED,
         before, {refused}},
        {"98, write refused", WindowsLine::Windows98, true, SpoolerCall::SetPrinter, win32::ERROR_ACCESS_DENIED,
         before, {refused}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine{test.line};
        machine.start();
        machine.storeServerAddress("192.168.1.20");
        machine.addPrinter(before, "LPT1:");
        machine.addPrinter(moved, "LPT1:");
        // Making "Epson LQ" the default first lets the unasked and failing cases be told apart
        // from the moved outcome.
        ASSERT_EQ(machine.embedded.setDefaultPrinter(before), win32::ERROR_SUCCESS);
        machine.setProposedPrinter(QString::fromStdString(moved));
        TEndForm& page = *machine.pages.EndForm;
        page.show();
        page.CB_Default->setChecked(test.setDefault);
        // The fault is armed only after setup and show, so only the Done click can use it up.
        if (test.failing)
            machine.spooler.failNext(*test.failing, test.error);

        page.Button1->click();

        EXPECT_EQ(machine.embedded.defaultPrinter(), test.defaultAfter);
        EXPECT_EQ(machine.boxTexts(), test.boxes);
        EXPECT_EQ(machine.wizardEnds(), 1);
        // No printer is left open, whatever failed after the open.
        const int opened = machine.spooler.calls(SpoolerCall::OpenPrinter) - (test.failing == SpoolerCall::OpenPrinter);
        EXPECT_EQ(machine.spooler.calls(SpoolerCall::ClosePrinter), opened);
    }
}

// Button2 only hides the page; Button3 ends the wizard, and no printer becomes the default because
// none was added.
TEST(PagesFinishPage, BackReturnsAndCancelEndsTheWizard)
{
    WizardMachine machine;
    machine.start();
    TEndForm& page = *machine.pages.EndForm;
    page.show();
    page.Button2->click();
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(machine.wizardEnds(), 0);

    page.show();
    page.Button3->click();
    EXPECT_EQ(machine.wizardEnds(), 1);
    EXPECT_EQ(machine.embedded.defaultPrinter(), "");
}

}  // namespace
}  // namespace kavex::spoolkit
