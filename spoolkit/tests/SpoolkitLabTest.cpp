// The wizard on the network lab: the search page against the device
// simulator. The program's start-up rules as processes are common/startup's
// lab tests.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "platform/net/SystemAdapterSource.h"
#include "spoolkit/SpoolkitWizard.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/tests/WizardMachine.h"
#include "tools/netlab/NetLabTest.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kavex::spoolkit {
namespace {

using netlab::LabProcess;

// The search page in this process, its sockets made in the PC's namespace.
class SearchPageOnTheLab : public netlab::NetLabTest
{
protected:
    // Unlike the loopback fixtures, this leaves Timer1 running, so the page searches on its own
    // and the tests wait for its labels.
    TVyroWizard& showSearchPage()
    {
        // pc is held to the end of the function, so the sockets that create() opens are made in
        // the PC's namespace.
        const auto pc = lab().enterPc();
        EXPECT_EQ(wizard.create(), std::nullopt);
        TVyroWizard& page = *wizard.pages.VyroWizard;
        page.show();
        return page;
    }

    testing::WizardMachine machine;
    // Real sockets and the system's adapters replace the loopback ones, and the rest comes from
    // machine. Members are built in declaration order, so machine, sockets and adapters exist
    // before services refers to them, and services exists before wizard.
    protocol::PosixSocketApi sockets;
    net::SystemAdapterSource adapters;
    SpoolkitServices services{machine.store,      machine.system, machine.files,   machine.ui,
                              machine.windows,    machine.shell,  adapters,        sockets,
                              machine.spooler,    machine.program.path()};
    SpoolkitWizard wizard{services};
};

TEST_F(SearchPageOnTheLab, ALaterServerWithAPrinterReplacesOneWithout)
{
    LabProcess devices = lab().startDeviceSimulator({"--device", "addr=192.0.2.10,product=QN7B0", "--device",
                                                     "addr=192.0.2.11,product=QN7A1,printer=HP LaserJet 1200",
                                                     "--pace", "3000000"});
    TVyroWizard& page = showSearchPage();
    // The test waits up to 20 seconds for the first device, the one without a printer. On failure
    // the message shows what the label holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LblIP->text() == "192.0.2.10"; }, 20000)) << page.LblIP->text().toStdString();
    EXPECT_EQ(page.LblPrinter->text(), QString());
    // The second device, which has a printer, then replaces the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LblIP->text() == "192.0.2.11"; }, 20000));
    EXPECT_EQ(page.LblPrinter->text(), QStringLiteral("HP LaserJet 1200"));
    EXPECT_FALSE(page.SB_ERROR->isVisibleTo(&page));
    EXPECT_TRUE(page.BtnNext->isEnabled());
}

TEST_F(SearchPageOnTheLab, NothingFoundShowsTheNotFoundPanel)
{
    TVyroWizard& page = showSearchPage();
    // With no device running, two ticks are enough for the page to show that it found nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.SearchTicks >= 2; }, 20000));
    EXPECT_TRUE(page.PanelNotFound->isVisibleTo(&page));
    EXPECT_FALSE(page.BtnNext->isEnabled());
    EXPECT_EQ(page.LblIP->text(), QString());
}

TEST_F(SearchPageOnTheLab, ServerOnAnotherSubnetIsRed)
{
    LabProcess devices =
        lab().startDeviceSimulator({"--device", "addr=203.0.113.5,product=QN7A1,printer=EPSON Stylus"});
    TVyroWizard& page = showSearchPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LblIP->text() == "203.0.113.5"; }, 20000));
    EXPECT_EQ(page.LblIP->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(page.SB_ERROR->isVisibleTo(&page));
    // The warning appears only on the page; no message box opens.
    EXPECT_EQ(machine.boxTexts(), std::vector<std::string>());
}

}  // namespace
}  // namespace kavex::spoolkit
