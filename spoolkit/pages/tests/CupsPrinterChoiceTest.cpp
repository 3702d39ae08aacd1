// Which of a CUPS server's queues the wizard pairs with the print server's
// printer, and how its lists show them, against a server the test starts.
#include "platform/spooler/CupsSpooler.h"
#include "platform/spooler/tests/CupsServerTest.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace kavex::spoolkit {
namespace {

namespace fs = std::filesystem;
using testing::WindowsLine;
using testing::WizardMachine;

class PagesCupsChoiceTest : public spooler::testing::CupsServerTest
{
protected:
    // A queue whose driver names this make and model (the fixture PPD
    // renamed), with a description when one is given.
    void addQueueOf(const std::string& name, const std::string& makeAndModel, const std::string& description,
                    const std::string& deviceUri)
    {
        std::ifstream fixture(OFFICE_LASER_PPD);
        std::string ppd{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
        ppd = std::regex_replace(ppd, std::regex("Generic Office Laser"), makeAndModel);
        const fs::path file = m_folder.path() / (name + ".ppd");
        std::ofstream(file) << ppd;
        std::vector<std::string> arguments{"-p", name, "-E", "-v", deviceUri, "-P", file.string()};
        if (!description.empty())
            arguments.insert(arguments.end(), {"-D", description});
        ASSERT_EQ(m_server->lpadmin(arguments), 0) << "lpadmin could not add " << name;
    }

    // What lists show, row by row.
    static std::vector<QString> rows(const QTreeWidget& list, int column)
    {
        std::vector<QString> texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts.push_back(list.topLevelItem(row)->text(column));
        return texts;
    }
};

TEST_F(PagesCupsChoiceTest, TheQueueOfTheServersMakeAndModelIsProposedAndListsShowDescriptions)
{
    // The server lists its queues by name.
    addQueueOf("A_PDF", "Generic CUPS-PDF Printer", "PDF", "cups-pdf:/");
    addQueueOf("Brother_HL-2040", "Brother HL-2040 series Foomatic/hl1250 (recommended)", "Brother HL-2040",
               "socket://192.0.2.31");
    addQueueOf("HP_LaserJet_1020", "HP LaserJet 1020, hpcups 3.22.10", "HP LaserJet 1020", "socket://192.0.2.32");
    addQueueOf("Office_1", "Generic Office Laser", "Office laser", "socket://192.0.2.33");
    addQueueOf("Office_2", "Generic Office Laser", "Office laser", "socket://192.0.2.34");
    addQueueOf("Stylus", "Epson Stylus Photo R300 - CUPS+Gutenprint v5.3.4", "", "socket://192.0.2.35");
    spooler::CupsSpooler printers(m_store, systemFolder(), m_server->socketPath());

    struct Case
    {
        const char* serverPrinter;
        const char* proposal;
        const char* nextPage;  // after the search page's "Next >"
    };
    const Case cases[] = {
        {"Brother HL-2040", "Brother_HL-2040", "Spoolkit"},
        {"EPSON Stylus Photo R300", "Stylus", "Spoolkit"},
        {"HEWLETT-PACKARD LaserJet 1020", "HP_LaserJet_1020", "Spoolkit"},
        // Of the make but another model: the last queue of the make.
        {"Brother HL-5250DN", "Brother_HL-2040", "FormAskPrn"},
        // Of no make here: the first queue that prints on paper, not the PDF writer.
        {"Canon i850", "Brother_HL-2040", "FormAskPrn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverPrinter);
        WizardMachine machine{WindowsLine::WindowsXp, printers};
        machine.start();
        machine.setServerPrinter(QString::fromLatin1(c.serverPrinter));
        machine.pages.Spoolkit->PickPrinter();
        EXPECT_EQ(machine.pages.Spoolkit->LblProduct->text(), QString::fromLatin1(c.proposal));
        machine.pages.VyroWizard->VyroWizEnumPrinter();
        EXPECT_EQ(machine.ui.modalDialogs(), std::vector<QString>{QString::fromLatin1(c.nextPage)});
    }

    // The list shows the desktop's names and hands on the queue's own.
    WizardMachine machine{WindowsLine::WindowsXp, printers};
    machine.start();
    machine.setProposedPrinter("Office_2");
    TPrnForm& list = *machine.pages.PrnForm;
    list.show();
    EXPECT_EQ(rows(*list.ListView, 1), (std::vector<QString>{"PDF", "Brother HL-2040", "HP LaserJet 1020",
                                                             "Office laser (Office_1)", "Office laser (Office_2)",
                                                             "Stylus"}));
    ASSERT_NE(list.ListView->currentItem(), nullptr);
    EXPECT_EQ(list.ListView->currentItem()->text(1), "Office laser (Office_2)");
    list.ListView->setCurrentItem(list.ListView->topLevelItem(1));
    list.Button1->click();
    EXPECT_EQ(machine.pages.Spoolkit->LblProduct->text(), "Brother_HL-2040");
}

}  // namespace
}  // namespace kavex::spoolkit
