// The main window on the offscreen platform, over sockets that stay on
// loopback: start-up decisions, a search's sends, and the rows that answers
// become.

#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"
#include "discovery/TFormMain.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/FakeTopLevelWindows.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavex::discovery {
namespace {

using protocol::testing::answerNamed;
using protocol::testing::datagramOf;
using protocol::testing::LoopbackSocket;

class FormMainTest : public ::testing::Test {
protected:
    FormMainTest()
    {
        adapters.adapters = {{"veth0", "Wired", 2,
                              {{"192.0.2.1", "255.255.255.0"}, {"198.51.100.1", "255.255.255.0"},
                               {"192.0.2.7", "255.255.255.0"}}}};
    }

    TFormMain& form()
    {
        if (!form_)
            form_ = std::make_unique<TFormMain>(
                DiscoveryServices{registry, system, ui, windows, shell, adapters, sockets});
        return *form_;
    }

    template <class T>
    T* child(const char* name)
    {
        return form().findChild<T*>(QLatin1String(name));
    }

    int rows() { return child<QTreeWidget>("ListView1")->topLevelItemCount(); }
    QString statusText() { return child<QStatusBar>("StatusBar1")->currentMessage(); }

    std::vector<protocol::RecordingSocketApi::SentDatagram> sentTo(const std::string& address)
    {
        std::vector<protocol::RecordingSocketApi::SentDatagram> found;
        for (const auto& datagram : sockets.sent())
            if (datagram.address == address)
                found.push_back(datagram);
        return found;
    }

    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::FakeAdapterSource adapters;
    protocol::RecordingSocketApi sockets;
    std::unique_ptr<TFormMain> form_;
};

TEST_F(FormMainTest, RefusesWindows95AndUnknownPlatforms)
{
    const system::OsVersionInfo refused[] = {{4, 0, 950, 1, ""}, {3, 10, 0, 0, ""}};
    for (const auto& version : refused) {
        SCOPED_TRACE(version.dwPlatformId);
        ui::FakeUi boxes;
        system::FakeSystem oldSystem;
        oldSystem.versionInfo = version;
        TFormMain window(DiscoveryServices{registry, oldSystem, boxes, windows, shell, adapters, sockets});

        EXPECT_EQ(window.FormCreate(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"));
        EXPECT_EQ(boxes.boxes()[0].caption, QString());
        EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Warning);
        EXPECT_EQ(window.client(), nullptr);
    }
}

TEST_F(FormMainTest, CanChangeIpNeedsWriteAccessToSystemOnlyOnNt)
{
    // Root may write anything; a folder without write bits is how a test
    // makes the hives read-only.
    std::filesystem::permissions(machine.path().toStdString(), std::filesystem::perms::owner_write |
                                                                   std::filesystem::perms::group_write |
                                                                   std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const struct {
        const char* name;
        system::OsVersionInfo version;
        bool canChange;
    } cases[] = {
        {"XP, read-only registry", {5, 1, 2600, 2, ""}, false},
        {"NT 4, read-only registry", {4, 0, 1381, 2, ""}, false},
        {"98, read-only registry", {4, 10, 2222, 1, ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system::FakeSystem machineSystem;
        machineSystem.versionInfo = c.version;
        protocol::RecordingSocketApi loopback;
        TFormMain window(DiscoveryServices{registry, machineSystem, ui, windows, shell, adapters, loopback});
        EXPECT_EQ(window.FormCreate(), std::nullopt);
        EXPECT_EQ(window.canChangeIP(), c.canChange);
    }
    std::filesystem::permissions(machine.path().toStdString(), std::filesystem::perms::owner_all);
    registry::Store writableRegistry(machine.path().toStdString());
    TFormMain writable(DiscoveryServices{writableRegistry, system, ui, windows, shell, adapters, sockets});
    EXPECT_EQ(writable.FormCreate(), std::nullopt);
    EXPECT_TRUE(writable.canChangeIP());
}

TEST_F(FormMainTest, BindFailureLeavesSearchDisabledAndTheTextInTheStatusBar)
{
    sockets.failNext(protocol::OpenStep::Bind, EADDRINUSE);
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();

    EXPECT_FALSE(child<QPushButton>("bbtnSearch")->isEnabled());
    EXPECT_EQ(statusText(), QStringLiteral("Bind failed with: 98"));
    EXPECT_TRUE(sockets.sent().empty());
}

TEST_F(FormMainTest, ShowSearchesTheLimitedAndThenEachLocalSubnet)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();

    EXPECT_EQ(statusText(), QStringLiteral("Please wait...search"));
    EXPECT_FALSE(child<QPushButton>("bbtnSearch")->isEnabled());
    const auto limited = sentTo("255.255.255.255");
    ASSERT_EQ(limited.size(), 5u);
    EXPECT_EQ(limited[0].port, 9999);
    EXPECT_EQ(limited[0].bytes.size(), 512u);

    // The address thread's end sends one query set to each distinct subnet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("198.51.100.255").size() == 5; }));
    EXPECT_EQ(sentTo("192.0.2.255").size(), 5u);
    EXPECT_EQ(sockets.sent().size(), 15u);
}

TEST_F(FormMainTest, AnswersBecomeSortedRowsAndTheTimerSelectsTheFirst)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();

    LoopbackSocket accessPoint("127.0.0.2");
    LoopbackSocket router("127.0.0.3");
    auto qn7b0 = answerNamed("QN7B0");
    qn7b0.ssid = "<i>Lab</i>";
    accessPoint.sendTo(sockets.boundPort(), datagramOf(qn7b0));
    router.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7A1")));
    router.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7A1")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }));
    QTreeWidget* list = child<QTreeWidget>("ListView1");
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("QN7A1"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("<i>Lab</i>"));
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 2"));
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QPushButton>("bbtnSearch")->isEnabled(); }, 5000));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(child<QPushButton>("bbtnConfig")->isEnabled());

    // A new search starts from an empty list.
    QTest::mouseClick(child<QPushButton>("bbtnSearch"), Qt::LeftButton);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());
}

TEST_F(FormMainTest, NoAnswerReportsZeroDevices)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return child<QPushButton>("bbtnSearch")->isEnabled(); }, 5000));
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 0"));
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());
}

}  // namespace
}  // namespace kavex::discovery
