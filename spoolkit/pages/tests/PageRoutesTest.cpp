/*
 * Checks the navigation between the wizard's help and choice pages: which button opens which next
 * modal page or ends the wizard, how Back behaves, how choice pages reset and reveal panels on
 * focus, and what the pages show for each Windows line. Buttons are found by object name and
 * clicked, and results are read from the WizardMachine's record of opened modal dialogs, message
 * boxes and wizard ends. Choice pages are driven with a synthetic focus event followed by a check,
 * which is the order the pages react to.
 */
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"
#include "spoolkit/pages/TFormNoPrn.h"

#include "spoolkit/tests/WizardMachine.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kavex::spoolkit {
namespace {

using testing::WindowsLine;
using testing::WizardMachine;

// A name that the page does not have gives a null pointer that is then dereferenced, so every
// button name in the cases must exist on its page.
QPushButton& button(QDialog& page, const char* name)
{
    return *page.findChild<QPushButton*>(QLatin1String(name));
}

// Sends FocusIn straight to the widget; the widget that really has focus does not change, but the
// pages' focus handlers run.
void giveFocus(QWidget& widget)
{
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&widget, &focusIn);
}

// Checks a choice page's radio button as a click does: focus, then check.
void choose(QRadioButton& option)
{
    // Focus comes first because a choice page enables Next and shows the option's panel on focus,
    // not on check.
    giveFocus(option);
    option.setChecked(true);
}

TEST(PagesRoutes, EachPageLeadsWhereItShould)
{
    struct Case
    {
        const char* name;
        WindowsLine line;
        // A selector and not a pointer, because the pages exist only once the machine has started.
        std::function<QDialog&(WizardPages&)> page;
        std::function<void(WizardPages&)> choice;
        const char* button;
        // Object names of the modal pages opened, in order; an empty list means the click opened
        // nothing.
        std::vector<QString> opened;
        int wizardEnds;
    };
    const auto noChoice = [](WizardPages&) {};
    // The "nothing checked" cases only focus an option, and Next then opens nothing, so Next
    // follows the checked option and not the focused one. On 98 the Lexmark page goes through the
    // FormHelpLex98 note before EndForm, while XP goes straight to EndForm. Each page's Cancel is
    // a different button: Button2, Button3 or Button1.
    const std::vector<Case> cases = {
        {"no printer: Next", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormNoPrn; },
         noChoice, "BtnNext", {"FormHelpInstPrn"}, 0},
        {"install help: add printer wizard", WindowsLine::WindowsXp,
         [](WizardPages& p) -> QDialog& { return *p.FormHelpInstPrn; },
         [](WizardPages& p) { choose(*p.FormHelpInstPrn->RbWiz); }, "BtnNext", {"FormHelpWizAddPrn"}, 0},
        {"install help: CD", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormHelpInstPrn; },
         [](WizardPages& p) { choose(*p.FormHelpInstPrn->RbCD); }, "BtnNext", {"FormHelpCDAddPrn"}, 0},
        {"install help: nothing checked", WindowsLine::WindowsXp,
         [](WizardPages& p) -> QDialog& { return *p.FormHelpInstPrn; },
         [](WizardPages& p) { giveFocus(*p.FormHelpInstPrn->RbCD); }, "BtnNext", {}, 0},
        {"no match: install", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormAskPrn; },
         [](WizardPages& p) { choose(*p.FormAskPrn->RbInst); }, "BtnNext", {"FormHelpInstPrn"}, 0},
        {"no match: pick", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormAskPrn; },
         [](WizardPages& p) { choose(*p.FormAskPrn->RbPick); }, "BtnNext", {"Spoolkit"}, 0},
        {"no match: nothing checked", WindowsLine::WindowsXp,
         [](WizardPages& p) -> QDialog& { return *p.FormAskPrn; },
         [](WizardPages& p) { giveFocus(*p.FormAskPrn->RbPick); }, "BtnNext", {}, 0},
        {"Lexmark on 98", WindowsLine::Windows98, [](WizardPages& p) -> QDialog& { return *p.FormHelpLex; },
         noChoice, "BtnNext", {"FormHelpLex98"}, 0},
        {"Lexmark on XP", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormHelpLex; },
         noChoice, "BtnNext", {"EndForm"}, 0},
        {"Lexmark note for 98", WindowsLine::Windows98, [](WizardPages& p) -> QDialog& { return *p.FormHelpLex98; },
         noChoice, "BtnNext", {"EndForm"}, 0},
        {"other subnet: Done", WindowsLine::WindowsXp,
         [](WizardPages& p) -> QDialog& { return *p.FormHelpNetError; }, noChoice, "BtnNext", {}, 1},
        {"add printer wizard: Done", WindowsLine::WindowsXp,
         [](WizardPages& p) -> QDialog& { return *p.FormHelpWizAddPrn; }, noChoice, "BtnNext", {}, 1},
        {"CD: Done", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormHelpCDAddPrn; },
         noChoice, "BtnNext", {}, 1},
        {"no printer: Cancel", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormNoPrn; },
         noChoice, "Button2", {}, 1},
        {"no match: Cancel", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormAskPrn; },
         noChoice, "Button3", {}, 1},
        {"Lexmark: Cancel", WindowsLine::WindowsXp, [](WizardPages& p) -> QDialog& { return *p.FormHelpLex; },
         noChoice, "Button1", {}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine{test.line};
        machine.start();
        QDialog& page = test.page(machine.pages);
        page.show();
        // The choice runs after show because showing a choice page clears its options.
        test.choice(machine.pages);

        button(page, test.button).click();

        EXPECT_EQ(machine.ui.modalDialogs(), test.opened);
        EXPECT_EQ(machine.wizardEnds(), test.wizardEnds);
    }
}

TEST(PagesRoutes, BackClosesOnlyThePageAndTheNoPrinterPageHasNoWayBack)
{
    WizardMachine machine;
    machine.start();
    // Each of these pages' BtnBack hides only that page; the count after the loop shows that none
    // of them ended the wizard.
    for (QDialog* page : std::initializer_list<QDialog*>{
             machine.pages.FormHelpInstPrn, machine.pages.FormHelpWizAddPrn, machine.pages.FormHelpCDAddPrn,
             machine.pages.FormHelpNetError, machine.pages.FormHelpLex, machine.pages.FormHelpLex98}) {
        SCOPED_TRACE(page->objectName().toStdString());
        page->show();
        button(*page, "BtnBack").click();
        EXPECT_FALSE(page->isVisible());
    }
    EXPECT_EQ(machine.wizardEnds(), 0);

    TFormNoPrn& noPrinter = *machine.pages.FormNoPrn;
    noPrinter.show();
    EXPECT_FALSE(noPrinter.BtnBack->isEnabled());
    // reject() is what Escape calls; the no-printer page stays open, so with Back disabled it can
    // only be left by Next or Cancel.
    noPrinter.reject();  // Escape
    EXPECT_TRUE(noPrinter.isVisible());
}

TEST(PagesRoutes, PickingByHandMakesTheRedirectionPageOpenTheListAndBackStopsTheSearch)
{
    WizardMachine machine;
    machine.start();
    TFormAskPrn& page = *machine.pages.FormAskPrn;
    // Reset to 0 so that the 1 read afterwards can only come from Next with the "pick" option
    // checked.
    machine.pages.Spoolkit->PickByUser = 0;
    page.show();
    choose(*page.RbPick);
    page.BtnNext->click();
    EXPECT_EQ(machine.pages.Spoolkit->PickByUser, 1);

    // The timer is started so that Button2 can be seen both stopping it and hiding the page.
    machine.pages.VyroWizard->Timer1->start(1000);
    page.Button2->click();
    EXPECT_FALSE(machine.pages.VyroWizard->Timer1->isActive());
    EXPECT_FALSE(page.isVisible());
}

TEST(PagesRoutes, ChoicePagesStartEmptyAndAFocusedOptionShowsItsPanel)
{
    WizardMachine machine;
    machine.start();
    TFormHelpInstPrn& page = *machine.pages.FormHelpInstPrn;
    page.show();
    // Checking an option and hiding the page first shows that reopening the page clears it.
    choose(*page.RbCD);
    page.hide();

    page.show();
    EXPECT_FALSE(page.BtnNext->isEnabled());
    EXPECT_FALSE(page.RbWiz->isChecked());
    EXPECT_FALSE(page.RbCD->isChecked());
    EXPECT_TRUE(page.PanelWiz->isHidden());
    EXPECT_TRUE(page.PanelCD->isHidden());

    // Focus alone, with nothing checked, enables Next and shows that option's panel; focusing the
    // other option swaps the panels.
    giveFocus(*page.RbWiz);
    EXPECT_TRUE(page.BtnNext->isEnabled());
    EXPECT_FALSE(page.PanelWiz->isHidden());
    EXPECT_TRUE(page.PanelCD->isHidden());
    giveFocus(*page.RbCD);
    EXPECT_TRUE(page.PanelWiz->isHidden());
    EXPECT_FALSE(page.PanelCD->isHidden());
}

TEST(PagesRoutes, TheNoMatchHeadingNamesTheServersPrinter)
{
    struct Case
    {
        QString serverPrinter;
        QString heading;
    };
    // The heading is set as plain text: an empty name becomes "your printer", and markup in a name
    // is shown literally, not rendered.
    for (const Case& test : std::vector<Case>{
             {"HP LaserJet 6L", "We can't find the appropriate printer driver:HP LaserJet 6L"},
             {"", "We can't find the appropriate printer driver:your printer"},
             {"<b>HP</b>", "We can't find the appropriate printer driver:<b>HP</b>"},
         }) {
        SCOPED_TRACE(test.serverPrinter.toStdString());
        WizardMachine machine;
        machine.start();
        machine.setServerPrinter(test.serverPrinter);
        TFormAskPrn& page = *machine.pages.FormAskPrn;
        page.show();
        EXPECT_EQ(page.LabPrnNotFound->text(), test.heading);
        EXPECT_EQ(page.LabPrnNotFound->textFormat(), Qt::PlainText);
    }
}

TEST(PagesRoutes, TheAddPrinterPagesNameThePortOfTheirWindowsLine)
{
    // On 98 the pages show Label4_1, which names the Remote Port, and Image2; on XP they show
    // Label4_2, which names the Standard TCP/IP Port.
    for (const WindowsLine line : {WindowsLine::Windows98, WindowsLine::WindowsXp}) {
        const bool old = line == WindowsLine::Windows98;
        SCOPED_TRACE(old ? "98" : "XP");
        WizardMachine machine{line};
        machine.start();
        TFormHelpWizAddPrn& wizard = *machine.pages.FormHelpWizAddPrn;
        TFormHelpCDAddPrn& cd = *machine.pages.FormHelpCDAddPrn;
        TFormAskPrn& ask = *machine.pages.FormAskPrn;
        // isVisible is true only for widgets whose windows are shown, so every page is shown
        // before its labels are checked.
        for (QWidget* page : std::initializer_list<QWidget*>{&wizard, &cd, &ask})
            page->show();

        EXPECT_EQ(wizard.Label4_1->isVisible(), old);
        EXPECT_EQ(wizard.Label4_2->isVisible(), !old);
        EXPECT_EQ(wizard.Image2->isVisible(), old);
        EXPECT_EQ(cd.Label4_1->isVisible(), old);
        EXPECT_EQ(cd.Label4_2->isVisible(), !old);
        EXPECT_EQ(cd.Image2->isVisible(), old);
        EXPECT_EQ(ask.Label4_1->isVisible(), old);
        EXPECT_EQ(ask.Label4_2->isVisible(), !old);
        EXPECT_TRUE(wizard.Label4_2->text().contains("Standard TCP/IP Port"));
        EXPECT_TRUE(wizard.Label4_1->text().contains("Remote Port"));
    }
}

TEST(PagesRoutes, DonePagesSayWhatFollowsBeforeTheWizardEnds)
{
    struct Case
    {
        const char* name;
        bool shellStarts;
        std::function<QDialog&(WizardPages&)> page;
        QString text;
        QString caption;
        ui::MessageIcon icon;
    };
    const std::vector<Case> cases = {
        {"printer settings start", true, [](WizardPages& p) -> QDialog& { return *p.FormHelpWizAddPrn; }, "", "",
         ui::MessageIcon::None},
        {"printer settings do not start", false, [](WizardPages& p) -> QDialog& { return *p.FormHelpWizAddPrn; },
         "Could not create process!", "", ui::MessageIcon::Error},
        {"installation CD", true, [](WizardPages& p) -> QDialog& { return *p.FormHelpCDAddPrn; },
         "Please Insert the Installation CD of your printer.", "Information", ui::MessageIcon::Information},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WizardMachine machine;
        machine.start();
        // Decides whether the fake shell's launch of the add printer wizard succeeds; a failure
        // gives the error box with an empty caption, and the wizard ends either way.
        machine.shell.addPrinterWizardStarts = test.shellStarts;
        QDialog& page = test.page(machine.pages);
        page.show();
        button(page, "BtnNext").click();

        // An empty expected text means that no box at all may appear.
        if (test.text.isEmpty()) {
            EXPECT_TRUE(machine.ui.boxes().empty());
        } else {
            ASSERT_EQ(machine.ui.boxes().size(), 1u);
            EXPECT_EQ(machine.ui.boxes()[0].text, test.text);
            EXPECT_EQ(machine.ui.boxes()[0].caption, test.caption);
            EXPECT_EQ(machine.ui.boxes()[0].icon, test.icon);
        }
        EXPECT_EQ(machine.wizardEnds(), 1);
    }
    // A separate run checks that Next on the add printer page asks the shell exactly once.
    WizardMachine machine;
    machine.start();
    machine.pages.FormHelpWizAddPrn->show();
    machine.pages.FormHelpWizAddPrn->BtnNext->click();
    EXPECT_EQ(machine.shell.addPrinterWizardRequests, 1);
}

}  // namespace
}  // namespace kavex::spoolkit
