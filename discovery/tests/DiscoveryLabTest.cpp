// `discovery` on the network lab: the real broadcast path between the PC's
// and the LAN's namespaces with the device simulator. The program's start-up
// rules as processes are common/startup's lab tests.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"
#include "discovery/TFormMain.h"
#include "discovery/tcpip/RealNetworkSettings.h"
#include "discovery/tcpip/TFormTcpip.h"
#include "discovery/tests/EmulatedNetwork.h"
#include "discovery/tests/LabWindowServices.h"
#include "platform/net/NetlinkConfiguration.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/proxy/FakeProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/system/MonotonicClock.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "tools/netlab/NetLabTest.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace kavex::discovery {
namespace {

using netlab::LabProcess;
using protocol::testing::answerNamed;
using protocol::testing::datagramOf;
using protocol::testing::LoopbackSocket;
using namespace std::chrono_literals;

// The lines of a log that hold part.
int countLines(const std::string& path, const std::string& part)
{
    const std::vector<std::string> lines = netlab::fileLines(path);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

int rowsOf(const QTreeWidget& list)
{
    return list.topLevelItemCount();
}

const std::string kNoBus = "unix:path=/nonexistent/kavex-no-system-bus";

const std::vector<std::string> kThreeDevices = {
    "--device", "addr=192.0.2.10,product=QN7B0,ssid=Office,mask=255.255.255.0",
    "--device", "addr=192.0.2.11,model=131072,ssid=Home,mask=255.255.255.0,printer=HP LaserJet 1200",
    "--device", "addr=198.51.100.20,product=QN7CC,ssid=Lab,mask=255.255.255.0",
};

// The window in this process, its sockets made inside the PC's namespace.
class WindowOnTheLab : public netlab::NetLabTest {
protected:
    std::unique_ptr<TFormMain> openWindow()
    {
        auto window = std::make_unique<TFormMain>(fakes.services());
        EXPECT_EQ(window->FormCreate(), std::nullopt);
        return window;
    }

    static int rows(TFormMain& window) { return window.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(); }

    LabWindowServices fakes;
};

TEST_F(WindowOnTheLab, SearchListsEveryDeviceOnceAndQueriesEverySubnet)
{
    std::vector<std::string> arguments = kThreeDevices;
    arguments.insert(arguments.end(), {"--log", lab().path("queries.log")});
    LabProcess devices = lab().startDeviceSimulator(arguments);

    const auto pc = lab().enterPc();
    const std::unique_ptr<TFormMain> window = openWindow();
    window->show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*window) == 3; }, 20000));
    const QTreeWidget* list = window->findChild<QTreeWidget*>("ListView1");
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("QN7A1"));
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("HP LaserJet 1200"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("QN7B0"));
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("198.51.100.20"));

    // Every device answers all five copies of every query; none is listed
    // twice. To know that the window has handled the last answers: a query
    // of the test's own follows the window's to the simulator, which answers
    // each in turn, and then an answer from the LAN follows all those answers
    // to the window. Its row comes last.
    const std::string log = lab().path("queries.log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return countLines(log, "to=198.51.100.255") >= 5; }, 20000));
    LoopbackSocket probe("192.0.2.1");
    const protocol::PacketBuffer query = protocol::makeQuery();
    probe.sendTo("192.0.2.10", protocol::DISCOVERY_PORT, {query.begin(), query.end()});
    const std::string probeQuery = "query from=192.0.2.1:" + std::to_string(probe.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return countLines(log, probeQuery) == 1; }, 20000));
    {
        const auto lan = lab().enterLan();
        LoopbackSocket("192.0.2.254").sendTo("192.0.2.1", protocol::DISCOVERY_PORT, datagramOf(answerNamed("Marker")));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*window) == 4; }, 20000));
    QSet<QString> addresses;
    for (int row = 0; row < 4; ++row)
        addresses.insert(list->topLevelItem(row)->text(2));
    EXPECT_EQ(addresses.size(), 4);
    EXPECT_EQ(countLines(log, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"), 5);
    EXPECT_EQ(countLines(log, "to=192.0.2.255 size=512"), 5);
    EXPECT_EQ(countLines(log, "to=198.51.100.255 size=512"), 5);
}

// How long the window pauses, and how much memory the flood costs, is
// measured by discovery_flood_bench; here only what must hold.
TEST_F(WindowOnTheLab, WindowAnswersDuringAFloodAndFindsTheDeviceAfterIt)
{
    LabProcess devices = lab().startDeviceSimulator({"--device", "addr=192.0.2.10,product=QN7B0"});
    const auto pc = lab().enterPc();
    const std::unique_ptr<TFormMain> window = openWindow();
    window->show();
    window->findChild<QTimer*>("Timer1")->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*window) == 1; }, 10000));
    window->Timer1Timer();

    LabProcess flood = lab().spawnInLan({netlab::NetLab::deviceSimulator(), "--flood", "100000", "--target",
                                         "192.0.2.1"});
    // The window's thread keeps serving its events while junk pours in.
    bool answered = false;
    QMetaObject::invokeMethod(window.get(), [&] { answered = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.wait(0ms).has_value(); }, 120000));
    EXPECT_LE(window->client()->snapshot().size(), std::size_t(protocol::MAX_NO_OF_VYRO));
    EXPECT_LE(rows(*window), protocol::MAX_NO_OF_VYRO);

    QTest::mouseClick(window->findChild<QPushButton*>("bbtnSearch"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*window) == 1; }, 10000));
    EXPECT_EQ(window->findChild<QTreeWidget*>("ListView1")->topLevelItem(0)->text(2), QStringLiteral("192.0.2.10"));
}

// Drives the TCP/IP dialog when the main window shows it: shows it, types the
// address into its fields and presses OK.
class TypingUi : public ui::FakeUi {
public:
    std::vector<std::pair<int, QString>> typed;  // field number, text
    QElapsedTimer sinceOk;

    int showModal(QDialog& dialog) override
    {
        FakeUi::showModal(dialog);
        dialog.show();
        for (const auto& [field, text] : typed)
            dialog.findChild<QLineEdit*>(QStringLiteral("Memo%1").arg(field))->setText(text);
        sinceOk.start();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bbtnOK")), Qt::LeftButton);
        return dialog.result();
    }
};

// The window and the TCP/IP dialog on the real machine's kernel backend, in a
// PC cabled straight to a device at its factory address on another subnet.
class RealNetworkOnTheLab : public netlab::NetLabTest {
protected:
    netlab::NetLabOptions labOptions() const override { return {.defaultRoute = false}; }

    static std::string run(const std::string& command)
    {
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

    QTemporaryDir program;
    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    TypingUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    proxy::FakeProxySettings proxySettings;
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    system::MonotonicClock clock;
};

TEST_F(RealNetworkOnTheLab, OkPutsTheAddressOnTheInterfaceAndTheNewSearchFindsTheDeviceAndOpensItsPage)
{
    LabProcess devices = lab().startDeviceSimulator({"--device", "addr=203.0.113.10,product=QN7B0,mask=255.255.255.0"});
    const auto pc = lab().enterPc();
    // No system bus: no NetworkManager, no resolved; the kernel backend as root.
    net::NetlinkConfiguration kernel(
        net::ResolvedDns(QDBusConnection::connectToBus(QString::fromStdString(kNoBus), QStringLiteral("no-bus"))));
    RealNetworkSettings settings(kernel);
    TFormMain window(DiscoveryServices{registry, system, ui, windows, shell, proxySettings, adapters, sockets,
                                       settings, clock, program.path()});
    TFormTcpip tcpip(TcpipServices{ui, settings}, &window);
    QObject::connect(&tcpip, &TFormTcpip::AdapterRestarted, [&window] { window.AdapterRestarted = true; });
    window.setTcpipDialog(&tcpip);
    ASSERT_EQ(window.FormCreate(), std::nullopt);
    ASSERT_TRUE(window.canChangeIP());
    window.show();
    auto* list = window.findChild<QTreeWidget*>("ListView1");
    auto* search = window.findChild<QPushButton*>("bbtnSearch");
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->isEnabled() && rowsOf(*list) == 1; }, 20000));

    ui.typed = {{1, "203"}, {2, "0"}, {3, "113"}, {4, "1"}, {5, "255"}, {6, "255"}, {7, "255"}, {8, "0"},
                {9, ""}, {10, ""}, {11, ""}, {12, ""}};
    QTest::mouseClick(window.findChild<QPushButton*>("bbtnConfig"), Qt::LeftButton);
    ASSERT_EQ(shell.opened, QStringList{QStringLiteral("http://203.0.113.10")}) << ui.boxes().size();
    std::cout << "OK to the device's page: " << ui.sinceOk.elapsed() << " ms\n";

    const std::string addresses = run("ip -n " + lab().pcNamespace() + " -4 -o address show dev pc0");
    EXPECT_NE(addresses.find("203.0.113.1/24"), std::string::npos) << addresses;
    EXPECT_EQ(addresses.find("192.0.2.1/24"), std::string::npos) << addresses;
    EXPECT_NE(run("ip -n " + lab().pcNamespace() + " -o link show dev pc0").find("state UP"), std::string::npos);

    // The search that follows finds the device again, now on the PC's subnet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->isEnabled() && rowsOf(*list) == 1; }, 20000));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("203.0.113.10"));
    QTest::mouseClick(window.findChild<QPushButton*>("bbtnConfig"), Qt::LeftButton);
    EXPECT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(ui.modalDialogs().size(), 1u) << "the device is local now: no second dialog";
}

}  // namespace
}  // namespace kavex::discovery
