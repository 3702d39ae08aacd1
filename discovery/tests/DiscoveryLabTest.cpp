// `discovery` on the network lab: the real broadcast path between the PC's
// and the LAN's namespaces with the device simulator, and the program's
// start-up rules as processes.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "discovery/TFormMain.h"
#include "discovery/tcpip/RealNetworkSettings.h"
#include "discovery/tcpip/TFormTcpip.h"
#include "discovery/tests/EmulatedNetwork.h"
#include "platform/net/NetlinkConfiguration.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/proxy/FakeProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"
#include "platform/windows/LocalSocketWindows.h"
#include "tools/netlab/NetLabTest.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kavex::discovery {
namespace {

using netlab::LabProcess;
using netlab::waitUntil;
using namespace std::chrono_literals;

std::string fileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int countLines(const std::string& text, const std::string& part)
{
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos;
    return count;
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
        auto window = std::make_unique<TFormMain>(
            DiscoveryServices{registry, system, ui, windows, shell, proxySettings, adapters, sockets,
                              network.settings, programFolder()});
        EXPECT_EQ(window->FormCreate(), std::nullopt);
        return window;
    }

    static int rows(TFormMain& window) { return window.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(); }

    QString programFolder() const { return program.path(); }

    QTemporaryDir program;
    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    proxy::FakeProxySettings proxySettings;
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    EmulatedNetwork network{registry, system};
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

    // Every device answers all five copies of every query; none is listed twice.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return countLines(fileText(lab().path("queries.log")), "to=198.51.100.255") >= 5; }, 20000))
        << fileText(lab().path("queries.log"));
    QTest::qWait(300);
    EXPECT_EQ(rows(*window), 3);
    const std::string log = fileText(lab().path("queries.log"));
    EXPECT_EQ(countLines(log, "query from=192.0.2.1:9999 to=255.255.255.255 size=512"), 5) << log;
    EXPECT_EQ(countLines(log, "to=192.0.2.255 size=512"), 5) << log;
    EXPECT_EQ(countLines(log, "to=198.51.100.255 size=512"), 5) << log;
}

TEST_F(WindowOnTheLab, WindowStaysResponsiveDuringAFloodAndFindsTheDeviceAfterIt)
{
    LabProcess devices = lab().startDeviceSimulator({"--device", "addr=192.0.2.10,product=QN7B0"});
    const auto pc = lab().enterPc();
    const std::unique_ptr<TFormMain> window = openWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QPushButton*>("bbtnSearch")->isEnabled(); }, 10000));

    // The window's thread must keep serving its events while junk pours in.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    sinceTick.start();
    ticker.start(20);
    LabProcess flood = lab().spawnInLan({netlab::NetLab::deviceSimulator(), "--flood", "100000", "--target",
                                         "192.0.2.1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.wait(0ms).has_value(); }, 120000));
    ticker.stop();
    std::cout << "longest pause of the window's thread during the flood: " << longestGap << " ms\n";
    EXPECT_LT(longestGap, 2000);

    QTest::mouseClick(window->findChild<QPushButton*>("bbtnSearch"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*window) == 1; }, 10000));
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
                                       settings, program.path()});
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

// The real program, started in the PC's namespace with its message boxes
// answered from a file and logged.
class ProgramOnTheLab : public netlab::NetLabTest {
protected:
    LabProcess startDiscovery(const std::vector<std::string>& answers = {})
    {
        const std::string answersPath = lab().path("answers");
        std::ofstream(answersPath) << [&] {
            std::string text;
            for (const std::string& answer : answers)
                text += answer + '\n';
            return text;
        }();
        return lab().spawnInPc({DISCOVERY_PROGRAM},
                               // The real machine's backends meet no bus of this machine.
                               {"QT_QPA_PLATFORM=offscreen", "DBUS_SYSTEM_BUS_ADDRESS=" + kNoBus,
                                "KAVEX_MACHINE_DIR=" + machine.path().toStdString(),
                                "KAVEX_UI_ANSWERS=" + answersPath, "KAVEX_UI_LOG=" + lab().path("boxes.log"),
                                "KAVEX_SHELL_LOG=" + lab().path("shell.log")});
    }

    LabProcess startSibling(const std::string& title)
    {
        return lab().spawnInPc({SIBLING_WINDOW_PROGRAM, "--title", title, "--hold-udp-port", "9999"});
    }

    // Whether a window is findable from the PC's namespace, where the
    // programs' windows live.
    bool windowExists(const QString& windowClass, const QString& title)
    {
        const auto pc = lab().enterPc();
        windows::LocalSocketWindows windows;
        return windows.find({windowClass, title});
    }

    windows::SendResult sendToMainWindow(windows::WindowMessage message)
    {
        const auto pc = lab().enterPc();
        windows::LocalSocketWindows windows;
        return windows.send({QStringLiteral("TFormMain"), QStringLiteral("Findwell")}, message);
    }

    std::string boxes() { return fileText(lab().path("boxes.log")); }

    QTemporaryDir machine;
};

TEST_F(ProgramOnTheLab, SecondCopyBringsTheFirstForwardAndEndsWithZero)
{
    LabProcess first = startDiscovery();
    ASSERT_TRUE(waitUntil([&] { return windowExists("TFormMain", "Findwell"); }));

    LabProcess second = startDiscovery();
    EXPECT_EQ(second.wait(20s), 0);
    // The second copy opened no socket, so it met no bind failure.
    EXPECT_EQ(boxes(), "");

    EXPECT_EQ(sendToMainWindow(windows::WindowMessage::Close), windows::SendResult::Handled);
    EXPECT_EQ(first.wait(20s), 0);
}

TEST_F(ProgramOnTheLab, PortHeldByAStrangerGivesTheBindTextAndRunsOn)
{
    LabProcess stranger = startSibling("Some other program");
    ASSERT_TRUE(waitUntil([&] { return windowExists("TApplication", "Some other program"); }));

    LabProcess program = startDiscovery();
    ASSERT_TRUE(waitUntil([&] { return boxes().find("Bind failed with: 98") != std::string::npos; })) << boxes();
    EXPECT_TRUE(waitUntil([&] { return windowExists("TFormMain", "Findwell"); }));
    EXPECT_EQ(program.wait(0ms), std::nullopt);
    sendToMainWindow(windows::WindowMessage::Close);
    EXPECT_EQ(program.wait(20s), 0);
}

TEST_F(ProgramOnTheLab, YesClosesTheWizardAndTakesThePort)
{
    LabProcess wizard = startSibling("Kavex SPOOLKIT");
    ASSERT_TRUE(waitUntil([&] { return windowExists("TApplication", "Kavex SPOOLKIT"); }));

    LabProcess program = startDiscovery({"yes"});
    EXPECT_TRUE(wizard.wait(20s).has_value()) << "the wizard was not closed";
    ASSERT_TRUE(waitUntil([&] { return windowExists("TFormMain", "Findwell"); }));
    EXPECT_NE(boxes().find("Please close the Spoolkit utility before running the Findwell utility."),
              std::string::npos) << boxes();
    EXPECT_EQ(countLines(boxes(), "\t"), 1) << boxes();

    // The program rebound the discovery port after the wizard let it go.
    const auto pc = lab().enterPc();
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(9999);
    EXPECT_NE(::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ::close(probe);
    EXPECT_EQ(sendToMainWindow(windows::WindowMessage::Close), windows::SendResult::Handled);
    EXPECT_EQ(program.wait(20s), 0);
}

TEST_F(ProgramOnTheLab, NoRefusesToRunBesideTheWizard)
{
    LabProcess wizard = startSibling("Kavex SPOOLKIT");
    ASSERT_TRUE(waitUntil([&] { return windowExists("TApplication", "Kavex SPOOLKIT"); }));

    LabProcess program = startDiscovery({"no"});
    EXPECT_EQ(program.wait(20s), 1);
    const std::string log = boxes();
    const auto question = log.find("Do you want to close the Spoolkit utility now?");
    const auto refusal = log.find("We cannot run the Findwell and Spoolkit simultaneously. Please run Findwell later.");
    EXPECT_NE(question, std::string::npos) << log;
    EXPECT_NE(refusal, std::string::npos) << log;
    EXPECT_LT(question, refusal);
    EXPECT_EQ(wizard.wait(0ms), std::nullopt) << "the wizard must keep running";
}

TEST_F(ProgramOnTheLab, Windows95IsRefusedWithExitCodeOne)
{
    {
        registry::Store store(machine.path().toStdString());
        registry::Key key;
        ASSERT_EQ(store.createKey(registry::RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", key),
                  win32::ERROR_SUCCESS);
        ASSERT_EQ(key.setString("VersionNumber", "4.00.950"), win32::ERROR_SUCCESS);
    }
    LabProcess program = startDiscovery();
    EXPECT_EQ(program.wait(20s), 1);
    EXPECT_NE(boxes().find("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"),
              std::string::npos) << boxes();
}

}  // namespace
}  // namespace kavex::discovery
