// The main window on the offscreen platform, over sockets that stay on
// loopback: start-up decisions, a search's sends, and the rows that answers
// become.

#include "common/about/AboutDesign.h"
#include "common/about/Tdialog1.h"
#include "common/discovery_protocol/RecordingSocketApi.h"
#include "common/discovery_protocol/tests/TestDatagrams.h"
#include "common/language/CharacterSet.h"
#include "common/suite/SuiteKey.h"
#include "discovery/TFormLang.h"
#include "discovery/TFormMain.h"
#include "discovery/tests/EmulatedNetwork.h"
#include "platform/net/FakeAdapterSource.h"
#include "platform/proxy/FakeProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeClock.h"
#include "platform/system/FakeSystem.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/windows/FakeTopLevelWindows.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace kavex::discovery {
namespace {

using protocol::testing::answerNamed;
using protocol::testing::datagramOf;
using protocol::testing::LoopbackSocket;

// Builds one TFormMain lazily over fakes: a registry in a temporary folder, recorded sockets on
// loopback, one adapter with three addresses, an emulated network and a fake clock. Tests that
// need other services build their own TFormMain from these members.
class FormMainTest : public ::testing::Test {
protected:
    FormMainTest()
    {
        adapters.adapters = {{"veth0", "Wired", 2,
                              {{"192.0.2.1", "255.255.255.0"}, {"198.51.100.1", "255.255.255.0"},
                               {"192.0.2.7", "255.255.255.0"}}}};
    }

    // The window is created on first use, so a test can write the registry, language files or a
    // font first. Resetting form_ gives a fresh window.
    TFormMain& form()
    {
        if (!form_)
            form_ = std::make_unique<TFormMain>(DiscoveryServices{registry, system, ui, windows, shell, proxySettings,
                                                                  adapters, sockets, network.settings, clock,
                                                                  programFolder()});
        return *form_;
    }

    template <class T>
    T* child(const char* name)
    {
        return form().findChild<T*>(QLatin1String(name));
    }

    int rows() { return child<QTreeWidget>("ListView1")->topLevelItemCount(); }
    QString statusText() { return child<QStatusBar>("StatusBar1")->currentMessage(); }

    // The recorded datagrams sent to one address, in send order.
    std::vector<protocol::RecordingSocketApi::SentDatagram> sentTo(const std::string& address)
    {
        std::vector<protocol::RecordingSocketApi::SentDatagram> found;
        for (const auto& datagram : sockets.sent())
            if (datagram.address == address)
                found.push_back(datagram);
        return found;
    }

    QString programFolder() const { return program.path(); }

    // A language file beside the program, in its own code page.
    void writeProgramFile(const QString& name, const QByteArray& bytes)
    {
        // WriteOnly truncates an existing file. The bytes are written as given, with no
        // conversion.
        QFile file(program.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void storeLanguage(const std::string& name)
    {
        // Creates the suite key under LocalMachine if needed and stores the name as a string
        // value.
        registry::Key key;
        ASSERT_EQ(registry.createKey(registry::RootKey::LocalMachine, suite::kSuiteKey, key), win32::ERROR_SUCCESS);
        ASSERT_EQ(key.setString(suite::kLanguage, name), win32::ERROR_SUCCESS);
    }

    // As versions before this one stored it: the name padded with NULs to 260 bytes.
    void storePaddedLanguage(const std::string& name)
    {
        registry::Key key;
        ASSERT_EQ(registry.createKey(registry::RootKey::LocalMachine, suite::kSuiteKey, key), win32::ERROR_SUCCESS);
        // A 260-byte buffer of zeros with the name copied over its start; the name must be shorter
        // than 260 bytes.
        std::vector<std::uint8_t> data(260, 0);
        std::copy(name.begin(), name.end(), data.begin());
        ASSERT_EQ(key.setValue(suite::kLanguage, registry::ValueType::String, data), win32::ERROR_SUCCESS);
    }

    // The stored bytes, terminating NULs included.
    std::vector<std::uint8_t> storedLanguageBytes()
    {
        registry::Key key;
        std::vector<std::uint8_t> data;
        // If the key cannot be opened for reading, the result is empty.
        if (registry.openKey(registry::RootKey::LocalMachine, suite::kSuiteKey, registry::Access::Read, key) ==
            win32::ERROR_SUCCESS)
            key.queryValue(suite::kLanguage, nullptr, &data);
        return data;
    }

    std::string storedLanguage()
    {
        registry::Key key;
        std::string value;
        if (registry.openKey(registry::RootKey::LocalMachine, suite::kSuiteKey, registry::Access::Read, key) ==
            win32::ERROR_SUCCESS)
            key.queryString(suite::kLanguage, value);
        return value;
    }

    void answerFrom(const char* address, const char* product)
    {
        // A socket bound to the device address sends to the port the window's socket bound, so the
        // answer arrives as if from that device.
        LoopbackSocket device(address);
        device.sendTo(sockets.boundPort(), datagramOf(answerNamed(product)));
    }

    // Search is disabled while a search runs and enabled again when it ends, so its state tells
    // whether a search is running.
    bool searchEnded() { return child<QPushButton>("bbtnSearch")->isEnabled(); }

    // The window shown, its search timer stopped: the test ends the search.
    void showWindow()
    {
        form().show();
        // With the timer stopped, the search stays open until endSearch, so answers land inside it
        // however slowly the test runs.
        child<QTimer>("Timer1")->stop();
    }

    // What the two seconds of Timer1 end.
    void endSearch()
    {
        child<QTimer>("Timer1")->stop();
        // The timer's handler is called directly, once, after the timer is stopped, so it cannot
        // run a second time on its own.
        form().Timer1Timer();
    }

    QTemporaryDir program;
    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    net::FakeAdapterSource adapters;
    proxy::FakeProxySettings proxySettings;
    protocol::RecordingSocketApi sockets;
    // Each reading a second later: the window's waits end at once.
    system::FakeClock clock{0, 1000};
    // network takes registry and system by reference. Both are declared above it, so they outlive
    // it.
    EmulatedNetwork network{registry, system};
    // Declared last, so the window is destroyed before every service it refers to.
    std::unique_ptr<TFormMain> form_;
};

TEST_F(FormMainTest, RefusesWindows95AndUnknownPlatforms)
{
    // Version 4.0 on platform 1 and 3.10 on platform 0 both classify as refused. FormCreate shows
    // the warning and returns exit code 1.
    const system::OsVersionInfo refused[] = {{4, 0, 950, 1, ""}, {3, 10, 0, 0, ""}};
    for (const auto& version : refused) {
        SCOPED_TRACE(version.dwPlatformId);
        ui::FakeUi boxes;
        system::FakeSystem oldSystem;
        oldSystem.versionInfo = version;
        EmulatedNetwork oldNetwork(registry, oldSystem);
        TFormMain window(DiscoveryServices{registry, oldSystem, boxes, windows, shell, proxySettings, adapters, sockets,
                                           oldNetwork.settings, clock, programFolder()});

        EXPECT_EQ(window.FormCreate(), 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text,
                  QStringLiteral("Please run it only on Win98/Win ME/Win NT/Win 2000/Win XP, thank you!"));
        EXPECT_EQ(boxes.boxes()[0].caption, QString());
        EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Warning);
        // No client is made for a refused platform.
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
    // On NT versions, changing the IP needs write access to the registry, so read-only hives give
    // false. On platform 1 (98) the answer is true anyway.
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
        // Each window gets its own recording sockets, so the three windows never share a bound
        // port.
        protocol::RecordingSocketApi loopback;
        EmulatedNetwork machineNetwork(registry, machineSystem);
        TFormMain window(DiscoveryServices{registry, machineSystem, ui, windows, shell, proxySettings, adapters,
                                           loopback, machineNetwork.settings, clock, programFolder()});
        EXPECT_EQ(window.FormCreate(), std::nullopt);
        EXPECT_EQ(window.canChangeIP(), c.canChange);
    }
    // With write access restored, a new Store over the same folder and the fixture's system lets
    // the window change the IP.
    std::filesystem::permissions(machine.path().toStdString(), std::filesystem::perms::owner_all);
    registry::Store writableRegistry(machine.path().toStdString());
    EmulatedNetwork writableNetwork(writableRegistry, system);
    TFormMain writable(DiscoveryServices{writableRegistry, system, ui, windows, shell, proxySettings, adapters, sockets,
                                         writableNetwork.settings, clock, programFolder()});
    EXPECT_EQ(writable.FormCreate(), std::nullopt);
    EXPECT_TRUE(writable.canChangeIP());
}

TEST_F(FormMainTest, BindFailureLeavesSearchDisabledAndTheTextInTheStatusBar)
{
    // Bind fails with EADDRINUSE and no sibling is registered, so the opening just reports the
    // error.
    sockets.failNext(protocol::OpenStep::Bind, EADDRINUSE);
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();

    EXPECT_FALSE(child<QPushButton>("bbtnSearch")->isEnabled());
    // The status bar shows the bind text without the trailing line feed the box text had.
    EXPECT_EQ(statusText(), QStringLiteral("Bind failed with: 98"));
    // Nothing is sent, because no search starts on a client that did not open.
    EXPECT_TRUE(sockets.sent().empty());
}

// The creation ends where the client fails to open: the window opens
// without searching, and without its help (F1 does nothing).
TEST_F(FormMainTest, FailedClientEndsTheCreationBeforeTheHelpLookup)
{
    const struct {
        const char* name;
        std::optional<protocol::OpenStep> failing;
        // The number of F1 help requests expected to be recorded. Only a window whose client
        // opened reaches the help lookup.
        std::size_t helpRequests;
    } cases[] = {
        {"client opened", std::nullopt, 1},
        {"no socket", protocol::OpenStep::Socket, 0},
        {"port held by a stranger", protocol::OpenStep::Bind, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        protocol::RecordingSocketApi loopback;
        if (c.failing)
            loopback.failNext(*c.failing, c.failing == protocol::OpenStep::Bind ? EADDRINUSE : EMFILE);
        shell::RecordingShell help;
        TFormMain window(DiscoveryServices{registry, system, ui, windows, help, proxySettings, adapters, loopback,
                                           network.settings, clock, programFolder()});
        ASSERT_EQ(window.FormCreate(), std::nullopt);
        window.show();
        // F1 goes to the focused widget, so the window must be active before the key click.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.findChild<QTreeWidget*>(QStringLiteral("ListView1")), Qt::Key_F1);
        EXPECT_EQ(help.helpRequests.size(), c.helpRequests);
    }
}

TEST_F(FormMainTest, ShowSearchesTheLimitedAndThenEachLocalSubnet)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();

    // Showing the window starts the search: the status text is set and Search is disabled until
    // the search ends.
    EXPECT_EQ(statusText(), QStringLiteral("Please wait...search"));
    EXPECT_FALSE(child<QPushButton>("bbtnSearch")->isEnabled());
    // Five copies of the 512-byte query go to the limited broadcast on port 9999.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentTo("255.255.255.255").size() >= 5; }));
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
    showWindow();

    // Two loopback addresses play two devices; the router answers twice.
    LoopbackSocket accessPoint("127.0.0.2");
    LoopbackSocket router("127.0.0.3");
    auto qn7b0 = answerNamed("QN7B0");
    qn7b0.ssid = "<i>Lab</i>";
    accessPoint.sendTo(sockets.boundPort(), datagramOf(qn7b0));
    router.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7A1")));
    router.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7A1")));

    // Two rows: the router's second answer, from an address already listed, adds no row. QN7A1
    // sorts before QN7B0, so the router's row comes first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }));
    QTreeWidget* list = child<QTreeWidget>("ListView1");
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("QN7A1"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("127.0.0.3"));
    // The ssid's markup is shown as plain text.
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("<i>Lab</i>"));
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 2"));
    // During a search no row is selected, so Configure stays disabled.
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());

    endSearch();
    // Ending the search selects the first row and enables Configure.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(child<QPushButton>("bbtnConfig")->isEnabled());

    // A new search starts from an empty list.
    QTest::mouseClick(child<QPushButton>("bbtnSearch"), Qt::LeftButton);
    // Clicking Search clears the list and disables Configure until the next search ends.
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());
}

TEST_F(FormMainTest, NoAnswerReportsZeroDevices)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    endSearch();
    EXPECT_TRUE(searchEnded());
    // With no answers the count reads 0, and Configure stays disabled because there is no row to
    // select.
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 0"));
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());
}

TEST_F(FormMainTest, LateAnswersAreListedAndCountedButNotSelected)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    endSearch();

    // An answer after the search ended still adds a row and updates the count. The selection is
    // made only when a search ends, so nothing is selected and Configure stays disabled.
    answerFrom("127.0.0.4", "QN7D0q-late");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 1"));
    EXPECT_TRUE(child<QTreeWidget>("ListView1")->selectedItems().isEmpty());
    EXPECT_FALSE(child<QPushButton>("bbtnConfig")->isEnabled());
}

TEST_F(FormMainTest, ShowingTheWindowAgainDuringASearchLeavesTheList)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    answerFrom("127.0.0.2", "QN7B0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));

    // Hiding and showing again during a search must neither clear the rows nor queue a second
    // search.
    form().hide();
    form().show();
    EXPECT_EQ(rows(), 1);
    // The window sends what it queued before it ends: the first show's
    // queries, and no more.
    form_.reset();
    EXPECT_EQ(sentTo("255.255.255.255").size(), 5u);
}

TEST_F(FormMainTest, KeysOfTheWindow)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    // A device that gives no mask counts as local: Configure opens its page.
    auto maskless = answerNamed("QN7B0");
    // With the mask empty the device counts as local, so Configure opens its page without the
    // TCP/IP dialog.
    maskless.mask.clear();
    LoopbackSocket("127.0.0.2").sendTo(sockets.boundPort(), datagramOf(maskless));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));
    endSearch();
    QTreeWidget* list = child<QTreeWidget>("ListView1");

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://127.0.0.2")});

    QTest::keyClick(list, Qt::Key_F1);
    ASSERT_EQ(shell.helpRequests.size(), 1u);
    // Help is asked for from Discovery.chm in the program folder, with the two numbers the shell
    // records.
    EXPECT_EQ(shell.helpRequests[0],
              (shell::RecordingShell::HelpRequest{program.filePath(QStringLiteral("Discovery.chm")), 15, 2}));

    // Escape hides the window.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(form().isVisible());
}

// Like Enter and Configure, a double click on the list configures the
// selected row, wherever on the list it lands.
TEST_F(FormMainTest, DoubleClickAnywhereOnTheListConfiguresTheSelectedRow)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    auto maskless = answerNamed("QN7B0");  // local: Configure opens its page
    maskless.mask.clear();
    LoopbackSocket("127.0.0.2").sendTo(sockets.boundPort(), datagramOf(maskless));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));
    endSearch();
    QTreeWidget* list = child<QTreeWidget>("ListView1");
    // Two points: the centre of the only row, and a spot 4 pixels above the bottom of the
    // viewport, below that row.
    const struct {
        const char* name;
        QPoint at;
    } cases[] = {
        {"on the row", list->visualItemRect(list->topLevelItem(0)).center()},
        {"on the empty area below it", QPoint(40, list->viewport()->height() - 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each double click must open the page by itself.
        shell.opened.clear();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://127.0.0.2")});
    }
}

// The status bar holds the device count or a start-up error that must
// stay while the user looks through the window menu.
TEST_F(FormMainTest, TheWindowMenuLeavesTheStatusTextAlone)
{
    // Each case builds a fresh window. Walking through the menu must leave the status text as it
    // was, whether that is the count or the start-up error.
    const struct {
        const char* name;
        bool bindFails;
        const char* status;
    } cases[] = {
        {"device count", false, "Number of found device(s): 0"},
        {"start-up error", true, "Bind failed with: 98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        protocol::RecordingSocketApi loopback;
        if (c.bindFails)
            loopback.failNext(protocol::OpenStep::Bind, EADDRINUSE);
        TFormMain window(DiscoveryServices{registry, system, ui, windows, shell, proxySettings, adapters, loopback,
                                           network.settings, clock, programFolder()});
        ASSERT_EQ(window.FormCreate(), std::nullopt);
        window.show();
        // Only with an open client does ending the search set the count. After a failed bind, the
        // status already holds the bind text from start-up.
        if (!c.bindFails) {
            window.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
            window.Timer1Timer();
        }
        auto* status = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        ASSERT_EQ(status->currentMessage(), QLatin1String(c.status));

        auto* button = status->findChild<QToolButton*>(QStringLiteral("SystemMenuButton"));
        ASSERT_NE(button, nullptr);
        QStringList seen;
        // showMenu runs the menu modally, so the walk is queued to run inside it. Each entry is
        // made active in turn and the status is recorded, then the menu is closed so showMenu
        // returns.
        QTimer::singleShot(0, [&] {
            QMenu* menu = button->menu();
            for (QAction* entry : menu->actions()) {
                menu->setActiveAction(entry);
                seen.append(status->currentMessage());
            }
            menu->close();
        });
        button->showMenu();
        // Three entries, and the status was unchanged on each.
        EXPECT_EQ(seen, QStringList(3, QLatin1String(c.status)));
        EXPECT_EQ(status->currentMessage(), QLatin1String(c.status));
    }
}

// The window menu, from the status bar's button (and Alt+Space, a right
// click): the language chooser and the About box, each shown modally.
TEST_F(FormMainTest, TheWindowMenuOpensTheLanguageChooserAndTheAboutBox)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    // The About box and the language chooser are set before the window is shown. The fake ui
    // records the object name of each dialog shown modally.
    about::Tdialog1 aboutBox(about::AboutDesign::discovery(), registry, shell, &form());
    form().setAboutBox(&aboutBox);
    TFormLang chooser(registry, form(), programFolder());
    form().setLanguageChooser(&chooser);
    showWindow();

    auto* button = child<QStatusBar>("StatusBar1")->findChild<QToolButton*>(QStringLiteral("SystemMenuButton"));
    ASSERT_NE(button, nullptr);
    QMenu* menu = button->menu();
    ASSERT_EQ(menu, child<QMenu>("SystemMenu"));
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0]->isSeparator());
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Select &Language..."));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("&About Findwell..."));

    // Triggered About first and Language second, so dialog1 is recorded before FormLang.
    entries[2]->trigger();
    entries[1]->trigger();
    EXPECT_EQ(ui.modalDialogs(), (std::vector<QString>{QStringLiteral("dialog1"), QStringLiteral("FormLang")}));
}

TEST_F(FormMainTest, ButtonsFollowTheBottomAndTheListStopsAboveThem)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    form().show();
    // A tall size and a short one. At both, Exit stays 30 px above the client area's bottom with
    // its right edge 13 px from the right, Configure stays level with Exit, and the list ends at
    // least 5 px above the buttons.
    for (const QSize size : {QSize(700, 400), QSize(559, 140)}) {
        SCOPED_TRACE(size.height());
        form().resize(size);
        const QWidget* client = form().centralWidget();
        const QPushButton* exit = child<QPushButton>("bbtnExit");
        EXPECT_EQ(exit->y(), client->height() - 30);
        EXPECT_EQ(child<QPushButton>("bbtnConfig")->y(), exit->y());
        EXPECT_EQ(exit->geometry().right(), client->width() - 13);
        EXPECT_LE(child<QTreeWidget>("ListView1")->geometry().bottom(), exit->y() - 5);
    }
}

// The windows in the application's font, and in one about twice the design's.
struct FontCase {
    const char* name;
    // Empty means the application's own font is kept.
    std::optional<QFont> font;
};

std::vector<FontCase> fontCases()
{
    QFont large = QApplication::font();
    // A 24-pixel font stands for about twice the design's size.
    large.setPixelSize(24);
    return {{"the application's font", std::nullopt}, {"a font twice the design's", large}};
}

TEST_F(FormMainTest, OpensWithItsButtonsWholeAboveTheStatusBarInAnyFont)
{
    for (const FontCase& c : fontCases()) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so the font is set before FormCreate lays the window out.
        form_.reset();
        if (c.font)
            form().setFont(*c.font);
        ASSERT_EQ(form().FormCreate(), std::nullopt);
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));

        const int statusBarTop = child<QStatusBar>("StatusBar1")->geometry().top();
        const QRect list = child<QTreeWidget>("ListView1")->geometry();
        int previousRight = 0;
        for (const char* name : {"bbtnConfig", "bbtnSearch", "bbtnExit"}) {
            SCOPED_TRACE(name);
            const QPushButton* button = child<QPushButton>(name);
            // The button's rectangle in window coordinates, the same coordinates as the status
            // bar's top.
            const QRect inWindow(button->mapTo(&form(), QPoint(0, 0)), button->size());
            // Each button is at least its size hint, so a label in the larger font is not clipped.
            EXPECT_GE(button->width(), button->sizeHint().width());
            EXPECT_GE(button->height(), button->sizeHint().height());
            EXPECT_LT(inWindow.bottom(), statusBarTop);
            EXPECT_LE(list.bottom(), button->y() - 5);
            // Configure, Search and Exit run left to right without overlapping.
            EXPECT_GT(button->x(), previousRight);
            previousRight = button->geometry().right();
        }
        // The last button ends at least 12 px inside the client area's right edge.
        EXPECT_LE(previousRight, form().centralWidget()->width() - 12);
    }
}

TEST_F(FormMainTest, ButtonsWorkFromTheKeyboardAndSearchLeavesTheFocusInTheList)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    endSearch();

    const struct {
        const char* name;
        // Alt+S uses Search's mnemonic. After either way, focus must be in the list both while the
        // search runs and after it ends.
        std::function<void()> search;
    } ways[] = {
        {"Alt+S", [&] { QTest::keyClick(&form(), Qt::Key_S, Qt::AltModifier); }},
        {"a click on Search", [&] { QTest::mouseClick(child<QPushButton>("bbtnSearch"), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.search();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !searchEnded(); }));
        EXPECT_EQ(QApplication::focusWidget(), child<QTreeWidget>("ListView1"));
        endSearch();
        EXPECT_TRUE(searchEnded());
        EXPECT_EQ(QApplication::focusWidget(), child<QTreeWidget>("ListView1"));
    }

    // Enter presses the focused button.
    child<QPushButton>("bbtnExit")->setFocus();
    // Enter presses the focused Exit button, which hides the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form().isVisible());
}

TEST_F(FormMainTest, WindowMenuOpensTheLanguageChooserAndTheAboutBox)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    about::Tdialog1 about(about::AboutDesign::discovery(), registry, shell, &form());
    form().setAboutBox(&about);
    QDialog languages;
    // The window accepts any dialog as its language chooser; only its object name is recorded when
    // it is shown.
    languages.setObjectName(QStringLiteral("FormLang"));
    form().setLanguageChooser(&languages);
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));

    // Shift+F10 on the list opens the window menu.
    QTest::keyClick(child<QTreeWidget>("ListView1"), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = child<QMenu>("SystemMenu");
    ASSERT_TRUE(menu->isVisible());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    // A separator, whose text is empty, then the two entries.
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("Select &Language..."), QStringLiteral("&About Findwell...")}));

    menu->actions()[1]->trigger();
    menu->actions()[2]->trigger();
    EXPECT_EQ(ui.modalDialogs(), (std::vector<QString>{QStringLiteral("FormLang"), QStringLiteral("dialog1")}));
    const auto* button = child<QToolButton>("SystemMenuButton");
    ASSERT_NE(button, nullptr);
    // The status bar's button opens the same menu object.
    EXPECT_EQ(button->menu(), menu);
}

TEST_F(FormMainTest, StoredLanguageTranslatesTheWindowAtShow)
{
    // The file is written in its own code page. Its one non-ASCII byte must come out as the
    // two-byte UTF-8 form the header check expects. Caption1 and Status sit under [Messages].
    writeProgramFile(QStringLiteral("Discovery.deu"),
                     "[FormMain]\r\nbbtnSearch=&Suchen\r\n"
                     "[Messages]\r\nCaption1=Ger\xe4t\r\nStatus=Gefundene Ger\xe4te:\r\n");
    // Stored in lower case, yet the window picks up Discovery.deu.
    storeLanguage("german");
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();

    EXPECT_EQ(child<QPushButton>("bbtnSearch")->text(), QStringLiteral("&Suchen"));
    EXPECT_EQ(child<QTreeWidget>("ListView1")->headerItem()->text(0), QString::fromUtf8("Ger\xc3\xa4t"));
    // Column 2 has no key in the file, so its English caption stays.
    EXPECT_EQ(child<QTreeWidget>("ListView1")->headerItem()->text(2), QStringLiteral("IP Address"));
    endSearch();
    // The status is the Status text from the file, a space and the count.
    EXPECT_EQ(statusText(), QString::fromUtf8("Gefundene Ger\xc3\xa4te: 0"));
    // Captions the file lacked were added to it.
    QFile file(program.filePath(QStringLiteral("Discovery.deu")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Captions missing from the file were written back with their English defaults.
    EXPECT_TRUE(file.readAll().contains("bbtnExit=&Exit"));
}

TEST_F(FormMainTest, LanguageChooserListsInstalledLanguagesAndAppliesTheChoice)
{
    writeProgramFile(QStringLiteral("Discovery.eng"), "[FormMain]\r\nbbtnExit=E&xit now\r\n");
    // The Japanese file's bytes are in its code page. The expected label below is their UTF-8
    // form, which the window must produce once Japanese is applied.
    writeProgramFile(QStringLiteral("Discovery.jpn"), "[FormMain]\r\nbbtnExit=\x8f\x49\x97\xb9\r\n");
    // A NUL-padded value still reads as the name, and JAPANESE in upper case selects the Japanese
    // entry.
    storePaddedLanguage("JAPANESE");
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    TFormLang chooser(registry, form(), programFolder());
    form().setLanguageChooser(&chooser);
    auto* languages = chooser.findChild<QComboBox*>(QStringLiteral("cbLang"));
    // Only languages with a file beside the program are listed, so there are two.
    ASSERT_EQ(languages->count(), 2);
    EXPECT_EQ(languages->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(languages->currentText(), QStringLiteral("Japanese"));

    QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    // Applying Japanese switches the window's character set to Shift JIS and reloads its captions
    // from the Japanese file.
    EXPECT_EQ(language::characterSet(form()), language::kShiftJisCharset);
    EXPECT_EQ(child<QPushButton>("bbtnExit")->text(), QString::fromUtf8("\xe7\xb5\x82\xe4\xba\x86"));

    // English loads its own file here, and switches the fonts back.
    languages->setCurrentIndex(0);
    QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_EQ(language::characterSet(form()), language::kDefaultCharset);
    EXPECT_EQ(child<QPushButton>("bbtnExit")->text(), QStringLiteral("E&xit now"));
    // The name as a string, not padded to 260 bytes.
    const std::string english("English", sizeof("English"));
    EXPECT_EQ(storedLanguageBytes(), std::vector<std::uint8_t>(english.begin(), english.end()));
}

TEST_F(FormMainTest, LanguageChooserCancelAndEmptyListStoreNothing)
{
    writeProgramFile(QStringLiteral("Discovery.deu"), "[FormMain]\r\n");
    // A stored name with no file. The chooser preselects German, the only installed language, and
    // Escape leaves the stored name unchanged.
    storeLanguage("Klingon");
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    {
        TFormLang chooser(registry, form(), programFolder());
        EXPECT_EQ(chooser.findChild<QComboBox*>(QStringLiteral("cbLang"))->currentText(), QStringLiteral("German"));
        chooser.show();
        QTest::keyClick(&chooser, Qt::Key_Escape);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(storedLanguage(), "Klingon");
    }
    // With no language file left the list is empty, so OK closes the chooser and stores nothing.
    QFile::remove(program.filePath(QStringLiteral("Discovery.deu")));
    TFormLang empty(registry, form(), programFolder());
    empty.show();
    QTest::mouseClick(empty.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(storedLanguage(), "Klingon");
}

TEST_F(FormMainTest, LanguageChooserIsLabelledForScreenReadersAndFitsItsFont)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    for (const FontCase& c : fontCases()) {
        SCOPED_TRACE(c.name);
        // The font is set application-wide only while the chooser is built and shown, then
        // restored, so later cases and tests see the original font.
        const QFont before = QApplication::font();
        if (c.font)
            QApplication::setFont(*c.font);
        TFormLang chooser(registry, form(), programFolder());
        chooser.show();
        QApplication::setFont(before);

        auto* languages = chooser.findChild<QComboBox*>(QStringLiteral("cbLang"));
        auto* prompt = chooser.findChild<QLabel*>(QStringLiteral("LabLang"));
        // The combo box's accessible interface must report exactly one label, the LabLang prompt.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(languages);
        const auto labels = list->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), prompt);

        // The prompt is tall enough for its wrapped text at its current width.
        EXPECT_LE(prompt->heightForWidth(prompt->width()), prompt->height());
        EXPECT_LE(prompt->geometry().bottom(), languages->y());
        for (const char* name : {"btnOK", "btnCancel"}) {
            const auto* button = chooser.findChild<QPushButton*>(QLatin1String(name));
            EXPECT_GE(button->height(), button->sizeHint().height()) << name;
            EXPECT_LE(button->geometry().bottom(), chooser.height()) << name;
            EXPECT_GT(button->y(), languages->geometry().bottom()) << name;
        }
    }
}

// Opens every modal dialog as the TCP/IP dialog that applied new settings.
class AdapterRestartingUi : public ui::FakeUi {
public:
    // Must be set to the window before any dialog is shown, because showModal dereferences it.
    TFormMain* form = nullptr;
    int showModal(QDialog& dialog) override
    {
        // Sets the flag before the dialog returns, as applied settings would. The window must see
        // it set when the dialog closes.
        form->AdapterRestarted = true;
        return FakeUi::showModal(dialog);
    }
};

TEST_F(FormMainTest, ConfigureOpensLocalPagesAndSendsOtherSubnetsToTheTcpipDialog)
{
    AdapterRestartingUi restartingUi;
    TFormMain window(DiscoveryServices{registry, system, restartingUi, windows, shell, proxySettings, adapters, sockets,
                                       network.settings, clock, programFolder()});
    restartingUi.form = &window;
    QDialog tcpip;
    tcpip.setObjectName(QStringLiteral("FormTcpip"));
    window.setTcpipDialog(&tcpip);
    ASSERT_EQ(window.FormCreate(), std::nullopt);
    window.show();
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    timer->stop();
    auto elsewhere = answerNamed("QN7B0");
    elsewhere.mask = "255.255.255.0";
    LoopbackSocket("127.0.0.2").sendTo(sockets.boundPort(), datagramOf(elsewhere));
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 1; }));
    window.Timer1Timer();

    // 127.0.0.2/24 is on none of the PC's subnets: the dialog, then the page
    // and a new search once the adapter runs with its new settings.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("bbtnConfig")), Qt::LeftButton);
    EXPECT_EQ(restartingUi.modalDialogs(), std::vector<QString>{QStringLiteral("FormTcpip")});
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://127.0.0.2")});
    // Ten limited broadcasts in all: five from the first show and five from the search started
    // after the adapter restart.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentTo("255.255.255.255").size() == 10; }));
    // The window clears AdapterRestarted once it has acted on it.
    EXPECT_FALSE(window.AdapterRestarted);
}

TEST_F(FormMainTest, ConfigureWarnsAUserWhoMayNotChangeTheSettings)
{
    // Read-only hives make canChangeIP false, so Configure on a device elsewhere warns instead of
    // opening the TCP/IP dialog.
    std::filesystem::permissions(machine.path().toStdString(), std::filesystem::perms::owner_write |
                                                                   std::filesystem::perms::group_write |
                                                                   std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    ASSERT_FALSE(form().canChangeIP());
    showWindow();
    auto elsewhere = answerNamed("QN7B0");
    elsewhere.mask = "255.255.255.0";
    LoopbackSocket("127.0.0.2").sendTo(sockets.boundPort(), datagramOf(elsewhere));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }));
    endSearch();

    QTest::keyClick(child<QTreeWidget>("ListView1"), Qt::Key_Return);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(ui.boxes()[0].icon, ui::MessageIcon::Warning);
    EXPECT_TRUE(ui.boxes()[0].text.startsWith(QStringLiteral("Your PC and the selected device are on different subnet.")));
    // The warning text runs over more than one line.
    EXPECT_TRUE(ui.boxes()[0].text.contains(u'\n'));
    EXPECT_TRUE(shell.opened.isEmpty());
    // Write access is restored, so later use of the folder, its removal included, can write to it.
    std::filesystem::permissions(machine.path().toStdString(), std::filesystem::perms::owner_all);
}

TEST_F(FormMainTest, ADeviceStoredJustBeforeANewSearchIsListedOnce)
{
    ASSERT_EQ(form().FormCreate(), std::nullopt);
    showWindow();
    endSearch();

    // The answer is stored and its row handed over, but the window has not
    // taken the row yet when the user starts a new search.
    LoopbackSocket device("127.0.0.2");
    device.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7B0")));
    // snapshot holds the answers the client has stored, before the window takes their rows.
    const auto stored = [&] { return form().client()->snapshot().size() == 1; };
    // Polls for up to about 2 s in 1 ms sleeps without running the event loop, so the row handed
    // over is still waiting when Search is clicked.
    for (int wait = 0; wait < 2000 && !stored(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(stored());
    // The new search clears the list while that row is still pending.
    QTest::mouseClick(child<QPushButton>("bbtnSearch"), Qt::LeftButton);

    device.sendTo(sockets.boundPort(), datagramOf(answerNamed("QN7B0")));
    // Another device answers after it: once its row is in, the first
    // device's second answer has been handled as well.
    answerFrom("127.0.0.3", "QN7A1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }));
    QTreeWidget* list = child<QTreeWidget>("ListView1");
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("127.0.0.3"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(statusText(), QStringLiteral("Number of found device(s): 2"));
}

}  // namespace
}  // namespace kavex::discovery
