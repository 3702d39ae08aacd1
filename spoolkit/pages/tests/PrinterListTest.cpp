/*
 * Tests the printer list page on a Windows 98 machine with the version 3 monitor and a TCP/IP port
 * installed: each row's name, port and image, preselecting the proposal by exact name, Refresh,
 * spooler failures, Next, Back, Cancel and the hidden port buttons. Rows are read into Row values
 * for whole-list comparison, and focusedRow gives the row that Next would hand on. The fixture's
 * machine serves most tests, while the table test builds its own machine for each case.
 */
#include "spoolkit/pages/TPrnForm.h"

#include "spoolkit/TSpoolkit.h"
#include "spoolkit/tests/WizardMachine.h"
#include "spoolkit/ports/PrinterPorts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

using spooler::SpoolerCall;
using testing::WindowsLine;
using testing::WizardMachine;

// One list row: column 1 holds the printer name and column 2 the port, and the image index comes
// from TPrnForm::imageIndex. The defaulted == compares all three fields.
struct Row
{
    QString printer;
    QString port;
    int image = 0;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const QTreeWidget& list)
{
    std::vector<Row> rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        rows.push_back({item->text(1), item->text(2), TPrnForm::imageIndex(list, row)});
    }
    return rows;
}

// The row the page would hand on: current and selected; -1 for none.
int focusedRow(const QTreeWidget& list)
{
    QTreeWidgetItem* item = list.currentItem();
    // A current item that is not selected counts as none, which is what clearSelection leaves
    // behind.
    return item != nullptr && item->isSelected() ? list.indexOfTopLevelItem(item) : -1;
}

class PagesPrinterList : public ::testing::Test
{
protected:
    PagesPrinterList()
    {
        machine.start();
        machine.installMonitor(testing::MonitorBuild::Version3);
        tcpPort = QString::fromStdString(machine.addTcpPort("192.168.1.20"));
    }

    TPrnForm& page() { return *machine.pages.PrnForm; }

    // As a click on the printer's row does.
    void select(const QString& printer)
    {
        // findItems searches column 1; value(0) gives null when nothing matches, which clears the
        // current item.
        page().ListView->setCurrentItem(page().ListView->findItems(printer, Qt::MatchExactly, 1).value(0));
    }

    WizardMachine machine{WindowsLine::Windows98};
    QString tcpPort;
};

TEST_F(PagesPrinterList, ListsEveryPrinterWithItsPortAndPreselectsTheProposalExactly)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> printers;  // name, port; "tcp" is the TCP/IP port
        QString proposal;
        int focused;
    };
    // The case-only difference expects no preselection, so the match is case-sensitive. A Remote
    // Port row gets image 1, while the TCP/IP port gets 0 like any other port.
    const std::vector<Case> cases = {
        {"no printer", {}, "HP LaserJet 6L", -1},
        {"proposal found", {{"Epson LQ", "LPT1:"}, {"HP LaserJet 6L", "Remote Port"}}, "HP LaserJet 6L", 1},
        {"proposal differs in case only", {{"HP LaserJet 6L", "LPT1:"}}, "hp laserjet 6l", -1},
        {"Remote Port marked, TCP/IP port not", {{"Canon BJ", "tcp"}, {"HP DeskJet", "Remote Port"}}, "", -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case builds its own machine so that the printers of earlier cases do not carry
        // over.
        WizardMachine machine{WindowsLine::Windows98};
        machine.start();
        machine.installMonitor(testing::MonitorBuild::Version3);
        const std::string tcp = machine.addTcpPort("192.168.1.20");
        std::vector<Row> expected;
        for (const auto& [name, port] : test.printers) {
            const std::string realPort = port == "tcp" ? tcp : port;
            machine.addPrinter(name, realPort);
            expected.push_back({QString::fromStdString(name), QString::fromStdString(realPort),
                                realPort == "Remote Port" ? 1 : 0});
        }
        machine.setProposedPrinter(test.proposal);

        TPrnForm& page = *machine.pages.PrnForm;
        page.show();

        EXPECT_EQ(rowsOf(*page.ListView), expected);
        EXPECT_EQ(focusedRow(*page.ListView), test.focused);
        EXPECT_EQ(page.LabFoundPrnMsg->text(), "Printer Setting Found:" + QString::number(expected.size()));
        EXPECT_TRUE(machine.ui.boxes().empty());
    }
}

TEST_F(PagesPrinterList, APrinterListThatCannotBeReadLeavesTheListEmpty)
{
    machine.addPrinter("HP LaserJet 6L", "LPT1:");
    // A failing sizing call and a failing enumeration both give the same box and an empty list;
    // boxes are counted from boxesBefore because the loop adds one on each pass.
    for (const SpoolerCall failing : {SpoolerCall::EnumPrintersSizing, SpoolerCall::EnumPrinters}) {
        SCOPED_TRACE(static_cast<int>(failing));
        const std::size_t boxesBefore = machine.ui.boxes().size();
        machine.spooler.failNext(failing, win32::ERROR_ACCESS_DENIED);
        page().BtnRefresh->click();

        EXPECT_EQ(page().ListView->topLevelItemCount(), 0);
        EXPECT_EQ(page().LabFoundPrnMsg->text(), "Printer Setting Found:0");
        ASSERT_EQ(machine.ui.boxes().size(), boxesBefore + 1);
        EXPECT_EQ(machine.ui.boxes().back().text, "EnumPrinters Failed!!");
    }
}

TEST_F(PagesPrinterList, RefreshShowsAPortChangedElsewhereAndCountsAnew)
{
    machine.addPrinter("HP LaserJet 6L", "LPT1:");
    machine.addPrinter("Epson LQ", "LPT1:");
    page().show();
    ASSERT_EQ(page().LabFoundPrnMsg->text(), "Printer Setting Found:2");

    // A PrinterPorts built on the same fakes changes the port away from the page, so only Refresh
    // can show the change.
    PrinterPorts ports({machine.spooler, machine.store, machine.system, machine.files, machine.ui, nullptr});
    ports.SetPrinterPort(PortChangeCaller::RedirectionPage, "Epson LQ", "Remote Port");
    page().BtnRefresh->click();

    // The spooler lists its printers by name.
    EXPECT_EQ(rowsOf(*page().ListView),
              (std::vector<Row>{{"Epson LQ", "Remote Port", 1}, {"HP LaserJet 6L", "LPT1:", 0}}));
    EXPECT_EQ(page().LabFoundPrnMsg->text(), "Printer Setting Found:2");
}

TEST_F(PagesPrinterList, NextHandsTheFocusedPrinterBackOrAsksForOne)
{
    machine.addPrinter("HP LaserJet 6L", "LPT1:");
    machine.addPrinter("Epson LQ", "LPT1:");
    machine.setProposedPrinter("HP LaserJet 6L");
    page().show();

    // The help comes first, even with a printer picked.
    page().RbNoPrn->setChecked(true);
    // With RbNoPrn checked, Next opens the install help and keeps the page open, even though the
    // proposal is preselected.
    page().Button1->click();
    EXPECT_EQ(machine.ui.modalDialogs(), std::vector<QString>{"FormHelpInstPrn"});
    EXPECT_TRUE(page().isVisible());

    page().RbNoPrn->setChecked(false);
    // Clearing the selection leaves no focused row, so Next answers with the information box
    // instead of handing on a printer.
    page().ListView->clearSelection();
    page().Button1->click();
    ASSERT_EQ(machine.ui.boxes().size(), 1u);
    EXPECT_EQ(machine.ui.boxes()[0].text, "Please select a printer setting.");
    EXPECT_EQ(machine.ui.boxes()[0].caption, "Information");
    EXPECT_EQ(machine.ui.boxes()[0].icon, ui::MessageIcon::Information);
    EXPECT_TRUE(page().isVisible());

    // The picked printer replaces the proposal, and the page closes as accepted.
    select("Epson LQ");
    page().Button1->click();
    EXPECT_EQ(machine.pages.Spoolkit->LblProduct->text(), "Epson LQ");
    EXPECT_FALSE(page().isVisible());
    EXPECT_EQ(page().result(), QDialog::Accepted);
}

TEST_F(PagesPrinterList, BackLeavesTheProposalAndCancelEndsTheWizard)
{
    machine.addPrinter("Epson LQ", "LPT1:");
    machine.setProposedPrinter("HP LaserJet 6L");
    page().show();
    // Back drops the row picked here, so the earlier proposal stays.
    page().ListView->setCurrentItem(page().ListView->topLevelItem(0));
    page().BtnBack->click();
    EXPECT_EQ(machine.pages.Spoolkit->LblProduct->text(), "HP LaserJet 6L");
    EXPECT_EQ(machine.wizardEnds(), 0);

    page().show();
    page().Button2->click();
    EXPECT_EQ(machine.wizardEnds(), 1);
}

TEST_F(PagesPrinterList, TheHiddenButtonsMoveTheFocusedOrFirstPrinter)
{
    machine.addPrinter("Epson LQ", "Remote Port");
    machine.addPrinter("HP LaserJet 6L", "LPT1:");
    page().show();

    page().BtnLPT->click();  // nothing focused: the first row
    EXPECT_EQ(machine.portOf("Epson LQ"), "LPT1:");

    // BtnSet moves the focused printer to Remote Port, and its row's image turns to 1 without a
    // Refresh.
    select("HP LaserJet 6L");
    page().BtnSet->click();
    EXPECT_EQ(machine.portOf("HP LaserJet 6L"), "Remote Port");
    EXPECT_EQ(rowsOf(*page().ListView)[1], (Row{"HP LaserJet 6L", "Remote Port", 1}));
}

}  // namespace
}  // namespace kavex::spoolkit
