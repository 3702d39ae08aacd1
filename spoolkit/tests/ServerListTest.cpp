// The server list: filling from the device table, order, count and focus,
// "Next >" with and without servers, and the manual address.

#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kavex::spoolkit {
namespace {

using testing::WizardMachine;

// SetUp leaves the search page shown with its timer stopped, so the tests drive both pages' ticks
// by hand.
class ServerList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(machine.wizard.create(), std::nullopt);
        search().show();
        search().Timer1->stop();
    }

    TVyroWizard& search() { return *machine.wizard.pages.VyroWizard; }
    TBrowVyroForm& list() { return *machine.wizard.pages.BrowVyroForm; }

    void showList()
    {
        list().show();
        // The timer is stopped after show, so Timer1Timer runs only when a test calls it.
        list().Timer1->stop();
    }

    std::vector<std::string> rows()
    {
        std::vector<std::string> found;
        for (int i = 0; i < list().ListView->topLevelItemCount(); ++i)
            found.push_back(list().ListView->topLevelItem(i)->text(2).toStdString());
        return found;
    }

    WizardMachine machine;
};

TEST_F(ServerList, ServersWithAPrinterComeFirstEachOnceAndTheChosenOneIsFocused)
{
    search().LblIP->setText(QStringLiteral("127.0.0.4"));
    machine.answerFrom("127.0.0.2", "QN7B0", "");
    machine.answerFrom("127.0.0.3", "QN7A1", "HP LaserJet 1200");
    machine.answerFrom("127.0.0.4", "QN7B1", "");
    showList();
    // The count stays 0 until the first tick reads the answers.
    EXPECT_EQ(list().LabFoundMsg->text(), QStringLiteral("Printer Sharing Server found: 0"));

    list().Timer1Timer();
    // A second tick over the same answers adds no row, so each server appears once.
    list().Timer1Timer();
    EXPECT_EQ(rows(), (std::vector<std::string>{"127.0.0.3", "127.0.0.2", "127.0.0.4"}));
    EXPECT_EQ(list().LabFoundMsg->text(), QStringLiteral("Printer Sharing Server found: 3"));
    ASSERT_NE(list().ListView->currentItem(), nullptr);
    EXPECT_EQ(list().ListView->currentItem()->text(2), QStringLiteral("127.0.0.4"));
    EXPECT_TRUE(list().ListView->currentItem()->isSelected());

    // BtnSet hands the focused row back: the search page takes its address and product and enables
    // Next, while its timer stays stopped.
    QTest::mouseClick(list().BtnSet, Qt::LeftButton);
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(search().LblIP->text(), QStringLiteral("127.0.0.4"));
    EXPECT_EQ(search().LblProduct->text(), QStringLiteral("QN7B1"));
    EXPECT_TRUE(search().BtnNext->isEnabled());
    EXPECT_FALSE(search().Timer1->isActive());

    // Opened again, the count starts from 0.
    showList();
    EXPECT_EQ(list().LabFoundMsg->text(), QStringLiteral("Printer Sharing Server found: 0"));
    EXPECT_EQ(list().ListView->topLevelItemCount(), 0);
}

TEST_F(ServerList, NextWithoutServersEmptiesTheSearchPage)
{
    search().LblIP->setText(QStringLiteral("192.0.2.10"));
    search().BtnNext->setEnabled(true);
    showList();
    list().Timer1Timer();
    // BtnSet with an empty list wipes the address set above, disables Next and shows the not-found
    // panel.
    QTest::mouseClick(list().BtnSet, Qt::LeftButton);
    EXPECT_TRUE(search().PanelNotFound->isVisibleTo(&search()));
    EXPECT_FALSE(search().BtnNext->isEnabled());
    EXPECT_EQ(search().LblIP->text(), QString());
}

// Escape presses "Cancel" on every page, which ends the wizard.
TEST_F(ServerList, BackAndTheCloseBoxRestartTheSearchPagesWatch)
{
    const struct {
        const char* what;
        std::function<void(TBrowVyroForm&)> leave;
    } cases[] = {
        {"< Back", [](TBrowVyroForm& page) { QTest::mouseClick(page.BtnBack, Qt::LeftButton); }},
        {"close box", [](TBrowVyroForm& page) { page.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The timer is stopped first, so an active timer afterwards can only come from leaving the
        // list.
        search().Timer1->stop();
        showList();
        c.leave(list());
        EXPECT_FALSE(list().isVisible());
        EXPECT_TRUE(search().Timer1->isActive());
    }
}

TEST_F(ServerList, ManualAddressIsStoredAndShownUnlessCancelled)
{
    const struct {
        const char* what;
        const char* typed;  // nullptr: Cancel
        bool listCloses;
        const char* shownAddress;
    } cases[] = {
        {"typed and OK", "192.0.2.77", true, "192.0.2.77"},
        {"Cancel", nullptr, false, "127.0.0.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        search().LblIP->setText(QStringLiteral("127.0.0.9"));
        // The handler types the row's address and presses OK, or presses Cancel when there is
        // none. The dialog's result goes back to the list.
        machine.ui.onModal[QStringLiteral("FormServerIP")] = [&](QDialog& dialog) {
            auto& manual = static_cast<TFormServerIP&>(dialog);
            dialog.show();
            if (c.typed) {
                manual.EdIP->setText(QLatin1String(c.typed));
                QTest::mouseClick(manual.BtnOK, Qt::LeftButton);
            } else {
                QTest::mouseClick(manual.BtnCancel, Qt::LeftButton);
            }
            return dialog.result();
        };
        showList();
        QTest::mouseClick(list().BtnManual, Qt::LeftButton);
        // OK closes the list; Cancel leaves it open and leaves the search page's address
        // untouched.
        EXPECT_EQ(!list().isVisible(), c.listCloses);
        EXPECT_EQ(search().LblIP->text(), QLatin1String(c.shownAddress));
        if (c.listCloses) {
            EXPECT_EQ(search().LblProduct->text(), QStringLiteral("Manual IP Address"));
            // A typed address is also written where serverAddress reads it.
            EXPECT_EQ(machine.serverAddress(), c.typed);
        }
        // The list is hidden so that the next row opens it afresh.
        list().hide();
    }
    EXPECT_EQ(machine.wizard.pages.FormServerIP->EdIP->maxLength(), 15);
}

}  // namespace
}  // namespace kavex::spoolkit
