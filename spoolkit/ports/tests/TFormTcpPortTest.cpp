/*
 * Tests the TCP port chooser TFormTcpPort and the AddPortDialog prompt. The fixture builds the
 * form on a PortsMachine's spooler and fake UI, with TypedHost answering the Add Port question and
 * collecting refusals. fill hands the chooser a port list, and the tests then click buttons found
 * by object name. They check that OK needs a selected row, that Add Port rebuilds the list from
 * the spooler but leaves it as it was when the spooler fails or the prompt refuses, and that
 * Cancel keeps SelectedPort. PromptUser is a fake UI that types into the dialog's line edit while
 * it is shown, so the tests can see what AddPortDialog returns and how wide it is.
 */
#include "spoolkit/ports/TFormTcpPort.h"

#include "spoolkit/ports/AddPortDialog.h"

#include "spoolkit/ports/tests/PortsMachine.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kavex::spoolkit {
namespace {

using spooler::SpoolerCall;
using testing::PortsMachine;

// Stands in for the Add Port prompt. host is the typed answer, and nullopt means nothing was
// given. Each refusal is stored as one readable line, "typed has port" or "typed is no address",
// so a test can compare all refusals at once.
class TypedHost : public spooler::AddPortPrompt
{
public:
    std::optional<std::string> host;
    std::optional<std::string> printerNameOrAddress() override { return host; }
    void refused(const std::string& typed, spooler::AddPortRefusal why, const std::string& existingPort) override
    {
        refusals.push_back(typed + (why == spooler::AddPortRefusal::AddressHasAPort ? " has " + existingPort
                                                                                    : " is no address"));
    }
    std::vector<std::string> refusals;
};

class PortsTcpPortChooser : public ::testing::Test
{
protected:
    PortsTcpPortChooser()
    {
        list = form.findChild<QTreeWidget*>("ListView1");
        form.show();  // the chooser as shown by the installer, which resets the row
    }

    void fill(const std::vector<std::string>& ports)
    {
        // The installer's show is modal; here the fake returns at once.
        form.chooseTcpPort(ports, "192.168.1.20");
        // Shown again so the form is visible while the test clicks, since the fake's modal show
        // has already returned.
        form.show();
    }

    void click(const char* button) { form.findChild<QPushButton*>(button)->click(); }
    void select(int row) { list->setCurrentItem(list->topLevelItem(row)); }

    // One image index per row. The tests expect 1 for the current row and 0 for every other row.
    std::vector<int> images() const
    {
        std::vector<int> result;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            result.push_back(TFormTcpPort::imageIndex(*list, row));
        return result;
    }

    PortsMachine machine;
    TypedHost prompt;
    TFormTcpPort form{machine.spooler, machine.ui, prompt};
    QTreeWidget* list = nullptr;
};

TEST_F(PortsTcpPortChooser, ShowsTheInstructionAndAsksForAPortUntilOneIsPicked)
{
    fill({"IP_10.0.0.9", "IP_192.168.1.20"});
    EXPECT_EQ(form.objectName(), "FormTcpPort");
    EXPECT_EQ(form.findChild<QLabel*>("LabPortMsg")->text(),
              "You can add a new printer port by clicking \"Add Port\" button. It will ask you to enter the \"Printer "
              "Name or IP Address\", please enter 192.168.1.20.");
    // The chooser goes through the UI's modal show exactly once and is recorded by its object
    // name.
    EXPECT_EQ(machine.ui.modalDialogs(), std::vector<QString>{"FormTcpPort"});

    click("btnOK");
    // OK with no row picked shows an error box with an empty caption and leaves the chooser open.
    ASSERT_EQ(machine.ui.boxes().size(), 1u);
    EXPECT_EQ(machine.ui.boxes()[0].text, "You must select one port.");
    EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(machine.ui.boxes()[0].caption, "");
    EXPECT_TRUE(form.isVisible());

    select(0);
    // The image follows the current row: selecting row 0 gives {1, 0} and selecting row 1 gives
    // {0, 1}.
    EXPECT_EQ(images(), (std::vector<int>{1, 0}));
    select(1);
    EXPECT_EQ(images(), (std::vector<int>{0, 1}));
    click("btnOK");
    EXPECT_EQ(form.SelectedPort, "IP_192.168.1.20");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PortsTcpPortChooser, ARebuiltListOrAClearedSelectionLeavesNoChoice)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // Each change loses the row picked before OK: clearing the selection, rebuilding the list
    // through Add Port, or showing the form again.
    const Case cases[] = {
        {"selection cleared", [&] { list->clearSelection(); }},
        {"list rebuilt by Add Port",
         [&] {
             prompt.host = "10.0.0.1";
             click("btnAdd");
         }},
        {"shown again", [&] { form.hide(); form.show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled in every case, so each case starts from the same two rows with row 1 picked.
        fill({"IP_10.0.0.9", "IP_10.0.0.8"});
        select(1);
        c.change();
        const std::size_t boxesBefore = machine.ui.boxes().size();
        click("btnOK");
        // OK then adds exactly one box and leaves SelectedPort empty.
        EXPECT_EQ(machine.ui.boxes().size(), boxesBefore + 1);
        EXPECT_EQ(form.SelectedPort, "");
    }
}

TEST_F(PortsTcpPortChooser, AddPortRebuildsTheListFromTheStandardTcpIpPortsOnly)
{
    fill({"stale row"});
    // With no answer from the prompt, Add Port leaves the one stale row in place.
    prompt.host = std::nullopt;
    click("btnAdd");
    EXPECT_EQ(list->topLevelItemCount(), 1);

    prompt.host = "192.168.1.20";
    machine.spooler.failNext(SpoolerCall::EnumPortsSizing, win32::ERROR_ACCESS_DENIED);
    click("btnAdd");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "stale row");
    prompt.host = "10.0.0.1";
    machine.spooler.failNext(SpoolerCall::EnumPorts, win32::ERROR_ACCESS_DENIED);
    click("btnAdd");
    // Each failed enumeration adds a box, and the second one reads "EnumPorts Failed!!". The list
    // still holds its stale row.
    EXPECT_EQ(machine.ui.boxes().size(), 2u);
    EXPECT_EQ(machine.ui.boxes()[1].text, "EnumPorts Failed!!");

    // An address that has a port, or a text that is no address, adds nothing.
    for (const char* refused : {"10.0.0.1", "10.0.0.1/../x"}) {
        prompt.host = refused;
        click("btnAdd");
        EXPECT_EQ(list->topLevelItem(0)->text(0), "stale row");
    }
    EXPECT_EQ(prompt.refusals, (std::vector<std::string>{"10.0.0.1 has IP_10.0.0.1", "10.0.0.1/../x is no address"}));

    prompt.host = "10.0.0.2";
    click("btnAdd");
    std::vector<QString> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows.push_back(list->topLevelItem(row)->text(0));
    // The rebuilt list holds only the three IP_ ports added by the Add Port clicks, in name order,
    // and the stale row is gone.
    EXPECT_EQ(rows, (std::vector<QString>{"IP_10.0.0.1", "IP_10.0.0.2", "IP_192.168.1.20"}));
    // No row is current after a rebuild, so every image is 0.
    EXPECT_EQ(images(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(machine.ui.boxes().size(), 2u) << "the refusals are the port dialog's to tell";
}

TEST(PortsAddPortDialog, SaysWhyNoPortWasAdded)
{
    ui::FakeUi ui;
    AddPortDialog dialog(ui, nullptr);
    dialog.refused("192.0.2.20", spooler::AddPortRefusal::AddressHasAPort, "IP_192.0.2.20");
    // The refusal text quotes what was typed as it stands, markup included.
    dialog.refused("<b>lp 1</b>", spooler::AddPortRefusal::NotAnAddress, "");
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].text,
              "No port was added: the port \"IP_192.0.2.20\" prints to \"192.0.2.20\" already. Please select it in the "
              "list.");
    EXPECT_EQ(ui.boxes()[1].text,
              "No port was added: \"<b>lp 1</b>\" is not a printer name or IP address. A name or address has letters, "
              "digits, dots and hyphens only.");
    EXPECT_EQ(ui.boxes()[1].caption, "Error");
    EXPECT_EQ(ui.boxes()[1].icon, ui::MessageIcon::Error);
}

// Cancel rejects the dialog and leaves SelectedPort as it was, even with a row selected.
TEST_F(PortsTcpPortChooser, CancelKeepsWhatSelectedPortHeld)
{
    fill({"IP_10.0.0.9"});
    form.SelectedPort = "kept";
    select(0);
    click("btnCancel");
    EXPECT_EQ(form.SelectedPort, "kept");
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// Answers the Add Port prompt as a user would, and measures it while it is open.
class PromptUser : public ui::FakeUi
{
public:
    QString typed;
    int result = QDialog::Accepted;
    int width = 0;
    QString titleShown;
    QString fieldName;

    // Records the show through the base class, measures the dialog while it counts as open, then
    // types into its first line edit. It returns the chosen result as the dialog's exec would.
    int showModal(QDialog& dialog) override
    {
        FakeUi::showModal(dialog);
        width = dialog.width();
        titleShown = dialog.windowTitle();
        auto* field = dialog.findChild<QLineEdit*>();
        fieldName = field->accessibleName();
        field->setText(typed);
        return result;
    }
};

TEST(PortsAddPortDialog, HoldsItsWholeTitleAndReturnsWhatWasTyped)
{
    const struct
    {
        const char* what;
        const char* typed;
        int result;
        std::optional<std::string> answer;
    } cases[] = {
        {"an address, blanks around it", " 192.0.2.10 ", QDialog::Accepted, "192.0.2.10"},
        {"nothing typed", "", QDialog::Accepted, std::nullopt},
        {"cancelled", "printer.lan", QDialog::Rejected, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PromptUser user;
        user.typed = QString::fromLatin1(c.typed);
        user.result = c.result;
        AddPortDialog prompt(user, nullptr);
        EXPECT_EQ(prompt.printerNameOrAddress(), c.answer);
        EXPECT_EQ(user.modalDialogs(), std::vector<QString>{"AddPortDialog"});
        EXPECT_EQ(user.titleShown, "Add Standard TCP/IP Printer Port");
        QFont bold;
        bold.setBold(true);
        // The dialog must be wider than its title set in a bold font, so the whole title fits.
        EXPECT_GT(user.width, QFontMetrics(bold).horizontalAdvance(user.titleShown));
        EXPECT_EQ(user.fieldName, "Printer Name or IP Address");
    }
}

}  // namespace
}  // namespace kavex::spoolkit
