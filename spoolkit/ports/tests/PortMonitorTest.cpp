// Finding, installing, upgrading and removing the port monitor.

#include "spoolkit/ports/MonitorLookup.h"
#include "spoolkit/ports/MonitorSource.h"
#include "spoolkit/ports/PortMonitorInstaller.h"
#include "spoolkit/ports/PortMonitorRemover.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/tests/PortsMachine.h"

#include "platform/ui/MessageBoxTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace kavex::spoolkit {
namespace {

using spooler::SpoolerCall;
using testing::MonitorBuild;
using testing::PortsMachine;

// The Windows path the fixture stores as AppPath under the second Kavex key, and where it puts
// both source libraries.
constexpr const char* kSourceFolder = "C:\\Program Files\\Kavex";

// Answers the chooser with a fixed port and remembers what it was offered.
class ScriptedChooser : public TcpPortChooser
{
public:
    std::string answer;
    // Unset until the installer calls the chooser, so a test can tell whether the chooser was
    // shown at all.
    std::optional<std::vector<std::string>> offered;
    std::string serverAddress;

    std::string chooseTcpPort(const std::vector<std::string>& ports, const std::string& server) override
    {
        offered = ports;
        serverAddress = server;
        // Returns the fixed answer whatever ports were offered; "" and "0" both stand for no
        // choice in the XP test.
        return answer;
    }
};

// A Windows 98 machine whose installer folder holds both source libraries.
class PortsMonitor : public ::testing::Test
{
protected:
    PortsMonitor() { freshMachine(MonitorBuild::Version5); }

    // Replaces the whole machine so that each loop case starts clean. chooser and driverVersion
    // are fixture members and are not reset.
    void freshMachine(MonitorBuild sourceBuild)
    {
        m_machine = std::make_unique<PortsMachine>();
        machine().runWindows98();
        machine().setAppPath("Kavex Wireless Router Utilities", kSourceFolder);
        source(sourceBuild);
    }

    PortsMachine& machine() { return *m_machine; }

    void source(MonitorBuild build)
    {
        machine().putSource(kSourceFolder, "lprmon", build);
        machine().putSource(kSourceFolder, "vyromon", build);
    }

    bool install(InstallForm form = InstallForm::SearchPage)
    {
        return PortMonitorInstaller(machine().context(), chooser, driverVersion)
            .InstallPortMonitor(form, "192.168.1.20");
    }

    std::unique_ptr<PortsMachine> m_machine;
    ScriptedChooser chooser;
    // Starts at 77, a value no case expects, so each test can see that the installer wrote it.
    std::uint32_t driverVersion = 77;
};

TEST_F(PortsMonitor, BelowWindows5TheSourceVersionIsTheOldLibrarysOwn)
{
    // The installer's folder holds an old library of version 3 beside a new
    // one of version 5; the installed old library is as new as its source.
    freshMachine(MonitorBuild::Version3);
    // Replaces only vyromon with build 5; lprmon stays at build 3 from freshMachine.
    machine().putSource(kSourceFolder, "vyromon", MonitorBuild::Version5);
    machine().installMonitor(MonitorBuild::Version3);

    EXPECT_TRUE(install());
    // 3 comes from the lprmon source, not from the version 5 vyromon beside it.
    EXPECT_EQ(driverVersion, 3u);
    EXPECT_EQ(machine().boxTexts(), std::vector<std::string>{}) << "no upgrade to offer";
}

TEST_F(PortsMonitor, UpgradeDecisionFollowsTheVersionsAndTheAnswer)
{
    struct Case
    {
        const char* name;
        std::optional<MonitorBuild> installed;
        MonitorBuild source;
        int answer;
        bool asked;
        std::uint32_t driverVersion;
        const char* printerPortAfter;
    };
    // The question comes only when the source is newer (3 installed, 5 source) or when the
    // installed library has no version export. With Yes the printer moves to LPT1: and
    // driverVersion is 5; with No it stays on "Remote Port" and driverVersion is 3. An unversioned
    // library reads as 0 in driverVersion.
    const Case cases[] = {
        {"installed 3, source 5, Yes", MonitorBuild::Version3, MonitorBuild::Version5, ui::IDYES, true, 5, "LPT1:"},
        {"installed 3, source 5, No", MonitorBuild::Version3, MonitorBuild::Version5, ui::IDNO, true, 3,
         "Remote Port"},
        {"equal versions", MonitorBuild::Version5, MonitorBuild::Version5, ui::IDYES, false, 5, "Remote Port"},
        {"installed newer", MonitorBuild::Version5, MonitorBuild::Version3, ui::IDYES, false, 3, "Remote Port"},
        {"installed without export, source 3", MonitorBuild::Unversioned, MonitorBuild::Version3, ui::IDNO, true, 0,
         "Remote Port"},
        {"source without export counts 1", MonitorBuild::Unversioned, MonitorBuild::Unversioned, ui::IDNO, true, 0,
         "Remote Port"},
        {"not installed", std::nullopt, MonitorBuild::Version5, ui::IDYES, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine(c.source);
        if (c.installed) {
            machine().installMonitor(*c.installed);
            // Only installed cases get a printer on the remote port, so "not installed" skips the
            // port check through a null printerPortAfter.
            machine().addPrinter("Alpha", "Remote Port");
        }
        machine().ui.queueAnswer(c.answer);

        EXPECT_TRUE(install());
        EXPECT_EQ(driverVersion, c.driverVersion);
        ASSERT_EQ(machine().ui.boxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(machine().ui.boxes()[0].text, "Replace the old driver with newer one ?");
            EXPECT_EQ(machine().ui.boxes()[0].caption, "Information");
            EXPECT_EQ(machine().ui.boxes()[0].buttons, ui::MessageButtons::YesNo);
        }
        if (c.printerPortAfter) {
            EXPECT_EQ(machine().portOf("Alpha"), c.printerPortAfter);
        }
        // Registered after every case, whether the monitor was kept, upgraded or newly installed.
        EXPECT_TRUE(machine().monitorRegistered());
        // The old monitor is deleted only when the upgrade is asked and accepted.
        EXPECT_EQ(machine().spooler.calls(SpoolerCall::DeleteMonitor), c.asked && c.answer == ui::IDYES ? 1 : 0);
    }
}

TEST_F(PortsMonitor, UpgradeInstallsTheNewLibraryInTheSameStep)
{
    machine().installMonitor(MonitorBuild::Version3);
    machine().ui.queueAnswer(ui::IDYES);
    ASSERT_TRUE(install());
    // The upgrade puts the version 5 library into the system folder in the same install call.
    EXPECT_EQ(libraryVersion(machine().files, machine().system.systemFolderPath.string() + "\\lprmon.dll", 0), 5u);
    // One counted AddMonitor: the one made by installMonitor went through the embedded spooler and
    // was not counted.
    EXPECT_EQ(machine().spooler.calls(SpoolerCall::AddMonitor), 1);
}

// Each case builds its own machine, not the fixture's, so only the keys and files set here exist.
TEST_F(PortsMonitor, SourceFolderIsTheFirstKeysOnlyWhenItHoldsTheNewLibrary)
{
    struct Case
    {
        const char* name;
        const char* firstAppPath;  // nullptr: no value
        bool firstHoldsLibrary;
        const char* secondAppPath;
        std::string expected;
    };
    const Case cases[] = {
        {"first holds the library", "C:\\First", true, "C:\\Second", "C:\\First"},
        {"first lacks the library", "C:\\First", false, "C:\\Second", "C:\\Second"},
        {"first lacks it, second empty", "C:\\First", false, nullptr, ""},
        {"no first value", nullptr, false, "C:\\Second", "C:\\Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortsMachine fresh;
        if (c.firstAppPath)
            fresh.setAppPath("Kavex WLAN Hearthnet Utilities", c.firstAppPath);
        if (c.firstHoldsLibrary)
            fresh.putSource(c.firstAppPath, "vyromon", MonitorBuild::Version5);
        // lprmon.dl_ is always put in C:\First, so which folder is picked depends on vyromon
        // alone.
        fresh.putSource("C:\\First", "lprmon", MonitorBuild::Version5);
        if (c.secondAppPath)
            fresh.setAppPath("Kavex Wireless Router Utilities", c.secondAppPath);
        // When the first folder does not qualify and the second key has no value, the result is an
        // empty string.
        EXPECT_EQ(monitorSourceFolder(fresh.store, fresh.files), c.expected);
    }
}

TEST_F(PortsMonitor, InstallFailuresShowTheirMessageAndStopTheCaller)
{
    struct Case
    {
        const char* name;
        std::function<void(PortsMachine&)> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no source library",
         [](PortsMachine& m) { std::filesystem::remove(m.files.toLinuxPath(std::string(kSourceFolder) + "\\lprmon.dl_")); },
         "Failed to Copy file !"},
        {"AddMonitor refused",
         [](PortsMachine& m) { m.spooler.failNext(SpoolerCall::AddMonitor, win32::ERROR_ACCESS_DENIED); },
         "AddMonitor Failed\nCode 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both install forms must fail the same way, with the same message and nothing registered.
        for (InstallForm form : {InstallForm::SearchPage, InstallForm::Manual}) {
            freshMachine(MonitorBuild::Version5);
            c.arrange(machine());
            EXPECT_FALSE(install(form));
            EXPECT_EQ(machine().boxTexts(), std::vector<std::string>{c.message});
            EXPECT_FALSE(machine().monitorRegistered());
        }
    }
}

TEST_F(PortsMonitor, EnumMonitorsFailureCountsAsNotInstalled)
{
    machine().installMonitor(MonitorBuild::Version3);
    // Either EnumMonitors call failing makes FindMonitor return 0 and show one box, so two
    // failures give two boxes.
    for (SpoolerCall call : {SpoolerCall::EnumMonitorsSizing, SpoolerCall::EnumMonitors}) {
        machine().spooler.failNext(call, win32::ERROR_ACCESS_DENIED);
        EXPECT_EQ(MonitorLookup(machine().context()).FindMonitor(kMonitorName), 0);
    }
    EXPECT_EQ(machine().boxTexts(), (std::vector<std::string>(2, "EnumMonitors Failed!!")));
    // With no fault the monitor is found; an unknown monitor name gives 0.
    EXPECT_EQ(MonitorLookup(machine().context()).FindMonitor(kMonitorName), 1);
    EXPECT_EQ(MonitorLookup(machine().context()).FindMonitor("printer sharing port monitor"), 0);
    machine().system.versionInfo = system::windowsXp();
    // On XP FindMonitor returns 0 even though the monitor is registered.
    EXPECT_EQ(MonitorLookup(machine().context()).FindMonitor(kMonitorName), 0);
}

TEST_F(PortsMonitor, OnWindowsXpTheSearchPageOffersTheStandardTcpIpPorts)
{
    machine().system.versionInfo = system::windowsXp();
    const auto addTcpPort = [&](const std::string& host) {
        // The add-port prompt answers with the host, which the embedded spooler turns into a
        // Standard TCP/IP port.
        struct Typed : spooler::AddPortPrompt
        {
            std::string host;
            std::optional<std::string> printerNameOrAddress() override { return host; }
        } typed;
        typed.host = host;
        // ASSERT inside the lambda returns only from the lambda, so a failed add does not stop the
        // test body.
        ASSERT_EQ(machine().embedded.addPort("Standard TCP/IP Port", typed), win32::ERROR_SUCCESS);
    };
    addTcpPort("192.168.1.20");
    addTcpPort("10.0.0.9");

    struct Case
    {
        const char* name;
        std::string choice;
        bool goesOn;
    };
    // Only a real port name lets the install go on; both "" and "0" stop it.
    for (const Case& c : {Case{"port chosen", "IP_10.0.0.9", true}, Case{"nothing chosen", "", false},
                          Case{"zero", "0", false}}) {
        SCOPED_TRACE(c.name);
        chooser.answer = c.choice;
        EXPECT_EQ(install(), c.goesOn);
        ASSERT_TRUE(chooser.offered);
        // Both ports are offered under their "IP_" names, in this order rather than the order they
        // were added, and the fixed server address is passed along.
        EXPECT_EQ(*chooser.offered, (std::vector<std::string>{"IP_10.0.0.9", "IP_192.168.1.20"}));
        EXPECT_EQ(chooser.serverAddress, "192.168.1.20");
    }
    // On XP the installer sets driverVersion to 0, shows no box and never calls AddMonitor.
    EXPECT_EQ(driverVersion, 0u);
    EXPECT_TRUE(machine().ui.boxes().empty());
    EXPECT_EQ(machine().spooler.calls(SpoolerCall::AddMonitor), 0);

    chooser.offered.reset();
    // The manual form succeeds on XP without showing the chooser.
    EXPECT_TRUE(install(InstallForm::Manual));
    EXPECT_FALSE(chooser.offered);

    for (SpoolerCall call : {SpoolerCall::EnumPortsSizing, SpoolerCall::EnumPorts}) {
        machine().spooler.failNext(call, win32::ERROR_ACCESS_DENIED);
        EXPECT_FALSE(install());
    }
    // Each failing EnumPorts call stops the install with its own box, and the chooser is never
    // reached.
    EXPECT_EQ(machine().boxTexts(), (std::vector<std::string>(2, "EnumPorts Failed!!!")));
    EXPECT_FALSE(chooser.offered);
}

TEST_F(PortsMonitor, RemovalShowsEachMessageOfItsForm)
{
    struct Case
    {
        const char* name;
        RemovalForm form;
        bool installed;
        bool printerOnRemotePort;
        int answer;
        std::optional<win32::LONG> deleteError;
        RemovalResult result;
        std::vector<std::string> messages;
        std::string caption;  // of the last box
        bool registeredAfter;
        const char* portAfter;
    };
    // Interactive removal asks before moving printers off "Remote Port": No gives Declined and
    // keeps the monitor; Yes moves the printers to LPT1: and reports success.
    const std::string notThere = "Printer Sharing Port Monitor does not exist!\n";
    const std::string askMove =
        "You have some printers using the printer sharing server!\nDo you want to remove this remote port ?";
    const std::string removed = "The Printer Sharing Drvier\nunistall successfully.";
    // Silent removal moves printers without asking and shows no success box, but still shows the
    // not-installed and delete-failed messages. Interactive boxes are captioned "Information",
    // every other box has an empty caption, and the last box of every case, including the delete
    // failure, uses the information icon.
    const Case cases[] = {
        {"interactive, not installed", RemovalForm::Interactive, false, false, ui::IDYES, std::nullopt,
         RemovalResult::NotInstalled, {notThere}, "Information", false, nullptr},
        {"interactive, printers kept", RemovalForm::Interactive, true, true, ui::IDNO, std::nullopt,
         RemovalResult::Declined, {askMove}, "Information", true, "Remote Port"},
        {"interactive, printers moved", RemovalForm::Interactive, true, true, ui::IDYES, std::nullopt,
         RemovalResult::Removed, {askMove, removed}, "Information", false, "LPT1:"},
        {"interactive, no printers", RemovalForm::Interactive, true, false, ui::IDYES, std::nullopt,
         RemovalResult::Removed, {removed}, "Information", false, nullptr},
        {"interactive, delete fails", RemovalForm::Interactive, true, false, ui::IDYES, win32::ERROR_ACCESS_DENIED,
         RemovalResult::DeleteFailed, {"DeleteMonitor Failed !"}, "", true, nullptr},
        {"silent, not installed", RemovalForm::Silent, false, false, ui::IDYES, std::nullopt,
         RemovalResult::NotInstalled, {notThere}, "", false, nullptr},
        {"silent, printers moved without asking", RemovalForm::Silent, true, true, ui::IDNO, std::nullopt,
         RemovalResult::Removed, {}, "", false, "LPT1:"},
        {"silent, delete fails", RemovalForm::Silent, true, false, ui::IDYES, win32::ERROR_ACCESS_DENIED,
         RemovalResult::DeleteFailed, {"DeleteMonitor Failed !"}, "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshMachine(MonitorBuild::Version5);
        if (c.installed)
            machine().installMonitor(MonitorBuild::Version3);
        if (c.printerOnRemotePort)
            machine().addPrinter("Alpha", "Remote Port");
        if (c.deleteError)
            machine().spooler.failNext(SpoolerCall::DeleteMonitor, *c.deleteError);
        machine().ui.queueAnswer(c.answer);

        EXPECT_EQ(PortMonitorRemover(machine().context()).RemovePortMonitor(c.form), c.result);
        EXPECT_EQ(machine().boxTexts(), c.messages);
        if (!machine().ui.boxes().empty()) {
            EXPECT_EQ(machine().ui.boxes().back().caption.toStdString(), c.caption);
            EXPECT_EQ(machine().ui.boxes().back().icon, ui::MessageIcon::Information);
        }
        EXPECT_EQ(machine().monitorRegistered(), c.registeredAfter);
        if (c.portAfter) {
            EXPECT_EQ(machine().portOf("Alpha"), c.portAfter);
        }
    }
}

}  // namespace
}  // namespace kavex::spoolkit
