// The wizard on the network lab: the search page against the device
// simulator, and the program's start-up rules as processes beside a real
// `discovery`.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/windows/LocalSocketWindows.h"
#include "spoolkit/SpoolkitWizard.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/tests/WizardTestMachine.h"
#include "tools/netlab/NetLabTest.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace kavex::spoolkit {
namespace {

using netlab::LabProcess;
using netlab::waitUntil;
using namespace std::chrono_literals;

// The search page in this process, its sockets made in the PC's namespace.
class SearchPageOnTheLab : public netlab::NetLabTest
{
protected:
    TVyroWizard& showSearchPage()
    {
        const auto pc = lab().enterPc();
        EXPECT_EQ(wizard.create(), std::nullopt);
        TVyroWizard& page = *wizard.pages.VyroWizard;
        page.show();
        return page;
    }

    testing::WizardTestMachine machine;
    protocol::PosixSocketApi sockets;
    net::SystemAdapterSource adapters;
    SpoolkitServices services{machine.store,      machine.system, machine.files,   machine.scriptedUi,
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LblIP->text() == "192.0.2.10"; }, 20000)) << page.LblIP->text().toStdString();
    EXPECT_EQ(page.LblPrinter->text(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.LblIP->text() == "192.0.2.11"; }, 20000));
    EXPECT_EQ(page.LblPrinter->text(), QStringLiteral("HP LaserJet 1200"));
    EXPECT_FALSE(page.SB_ERROR->isVisibleTo(&page));
    EXPECT_TRUE(page.BtnNext->isEnabled());
}

TEST_F(SearchPageOnTheLab, NothingFoundShowsTheNotFoundPanel)
{
    TVyroWizard& page = showSearchPage();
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
    EXPECT_EQ(machine.boxes(), std::vector<std::string>());
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The real programs, started in the PC's namespace with their message boxes
// answered from a file and logged.
class WizardProgramOnTheLab : public netlab::NetLabTest
{
protected:
    LabProcess startProgram(const char* program, const std::string& name, const std::vector<std::string>& answers)
    {
        const std::string answersPath = lab().path(name + ".answers");
        std::ofstream file(answersPath);
        for (const std::string& answer : answers)
            file << answer << '\n';
        file.close();
        // The emulated machine's printers; the machine's CUPS and system bus
        // stay out of reach.
        return lab().spawnInPc({program}, {"QT_QPA_PLATFORM=offscreen", "KAVEX_MACHINE=emulated",
                                           "CUPS_SERVER=" + lab().path("no-cups.sock"),
                                           "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + lab().path("no-bus"),
                                           "KAVEX_MACHINE_DIR=" + machine.path().toStdString(),
                                           "KAVEX_UI_ANSWERS=" + answersPath,
                                           "KAVEX_UI_LOG=" + lab().path(name + ".boxes"),
                                           "KAVEX_SHELL_LOG=" + lab().path(name + ".shell")});
    }

    bool windowExists(const char* title)
    {
        const auto pc = lab().enterPc();
        windows::LocalSocketWindows windows;
        return windows.find({QStringLiteral("TApplication"), QLatin1String(title)});
    }

    void closeWindow(const char* title)
    {
        const auto pc = lab().enterPc();
        windows::LocalSocketWindows windows;
        windows.send({QStringLiteral("TApplication"), QLatin1String(title)}, windows::WindowMessage::Close);
    }

    bool discoveryPortTaken()
    {
        const auto pc = lab().enterPc();
        const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(9999);
        const bool taken = ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0;
        ::close(probe);
        return taken;
    }

    std::string boxes(const std::string& name) { return fileText(lab().path(name + ".boxes")); }

    QTemporaryDir machine;
};

TEST_F(WizardProgramOnTheLab, SecondCopyBringsTheFirstForwardAndEndsWithZero)
{
    LabProcess first = startProgram(SPOOLKIT_PROGRAM, "first", {});
    ASSERT_TRUE(waitUntil([&] { return windowExists("Kavex SPOOLKIT"); }));
    LabProcess second = startProgram(SPOOLKIT_PROGRAM, "second", {});
    EXPECT_EQ(second.wait(20s), 0);
    EXPECT_EQ(boxes("second"), "");
    EXPECT_EQ(first.wait(0ms), std::nullopt);
    closeWindow("Kavex SPOOLKIT");
    EXPECT_EQ(first.wait(20s), 0);
}

TEST_F(WizardProgramOnTheLab, RunningDiscoveryIsClosedOnYesAndTheWizardTakesThePort)
{
    LabProcess discovery = startProgram(DISCOVERY_PROGRAM, "discovery", {});
    ASSERT_TRUE(waitUntil([&] { return windowExists("Findwell"); }));

    LabProcess wizard = startProgram(SPOOLKIT_PROGRAM, "wizard", {"yes"});
    EXPECT_EQ(discovery.wait(20s), 0) << "discovery was not closed";
    ASSERT_TRUE(waitUntil([&] { return windowExists("Kavex SPOOLKIT"); }));
    EXPECT_NE(boxes("wizard").find("Please close the Findwell utility before running the Spoolkit utility."),
              std::string::npos)
        << boxes("wizard");
    EXPECT_TRUE(waitUntil([&] { return discoveryPortTaken(); })) << boxes("wizard");
    closeWindow("Kavex SPOOLKIT");
    EXPECT_EQ(wizard.wait(20s), 0);
}

TEST_F(WizardProgramOnTheLab, NoEndsTheWizardWithOneAndLeavesDiscoveryRunning)
{
    LabProcess discovery = startProgram(DISCOVERY_PROGRAM, "discovery", {});
    ASSERT_TRUE(waitUntil([&] { return windowExists("Findwell"); }));

    LabProcess wizard = startProgram(SPOOLKIT_PROGRAM, "wizard", {"no"});
    EXPECT_EQ(wizard.wait(20s), 1);
    const std::string log = boxes("wizard");
    const auto question = log.find("Do you want to close the Findwell utility now?");
    const auto refusal = log.find("We cannot run the Spoolkit and Findwell simultaneously. Please run Spoolkit later.");
    EXPECT_NE(question, std::string::npos) << log;
    EXPECT_NE(refusal, std::string::npos) << log;
    EXPECT_LT(question, refusal);
    EXPECT_EQ(discovery.wait(0ms), std::nullopt) << "discovery must keep running";
}

}  // namespace
}  // namespace kavex::spoolkit
