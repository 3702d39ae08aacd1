/*
 * Tests DeviceWebPage's proxy check and page opening against a registry store kept in a temporary
 * folder, a fake UI that records message boxes and answers them from a queue, and a recording
 * shell that collects the URLs it is asked to open. Before each call the fixture rewrites the
 * current user's Internet settings or the http open command, then reads ProxyOverride back to see
 * what was stored. The cases cover when an address counts as bypassing the proxy, which browser
 * kind the default command yields, and what Yes, No, a failed write and a non-text stored list do
 * to the stored list, the boxes shown and the pages opened.
 */
#include "discovery/webpage/DeviceWebPage.h"

#include "platform/proxy/RegistryProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::discovery {
namespace {

using registry::RootKey;

// Key under CurrentUser holding ProxyEnable, ProxyServer and ProxyOverride; setProxy deletes and
// recreates all of it.
constexpr const char* kInternetSettings = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Exact text the warning box must show for any 192.168.1.x address, naming the exception that Yes
// would add.
const QString kWarning = QStringLiteral(
    "You may not connect to the selected device because of proxy settings.\n"
    "To repair this problem, add \"192.168.1.*\" to the exception list which do not need to be accessed "
    "through the proxy server. Do you want to add now?");

// How ProxyEnable is stored.
enum class Enable { Missing, Off, On, OnAsBinary };

// Server written when a case only needs the proxy switched on for every protocol.
constexpr const char* kProxyServer = "proxy.example:8080";

// One case's Internet settings, written by setProxy.
struct ProxySetup {
    // Missing writes no ProxyEnable value at all; OnAsBinary writes four bytes instead of a DWORD.
    Enable enable;
    // nullopt writes no ProxyServer value; an empty string writes an empty one, and the two are
    // separate cases.
    std::optional<std::string> server;
    std::optional<std::string> exceptions;  // ProxyOverride; nullopt leaves it out
};

// The proxy on for all protocols, with this exception list.
ProxySetup proxyOn(std::optional<std::string> exceptions)
{
    // Exceptions are moved in, so nullopt leaves ProxyOverride out and "" stores an empty list.
    return {Enable::On, kProxyServer, std::move(exceptions)};
}

// Member order matters: store is built from machine's path, and proxySettings and webPage are
// built from the members declared before them.
class WebpageDeviceWebPageTest : public ::testing::Test {
protected:
    // A temporary folder that could not be created would leave the store without a place for its
    // files.
    void SetUp() override { ASSERT_TRUE(machine.isValid()); }

    // Replaces the current user's Internet settings.
    void setProxy(const ProxySetup& setup)
    {
        // Deleting first keeps values from an earlier case, such as an old ProxyOverride, out of
        // this one; the result is ignored because the key may not exist yet.
        store.deleteTree(RootKey::CurrentUser, kInternetSettings);
        registry::Key key;
        ASSERT_EQ(store.createKey(RootKey::CurrentUser, kInternetSettings, key), win32::ERROR_SUCCESS);
        if (setup.enable == Enable::Off || setup.enable == Enable::On) {
            ASSERT_EQ(key.setDword("ProxyEnable", setup.enable == Enable::On ? 1 : 0), win32::ERROR_SUCCESS);
        } else if (setup.enable == Enable::OnAsBinary) {
            // Four bytes with the low byte 1, the same number a DWORD of 1 holds, but stored as
            // REG_BINARY.
            const std::uint8_t one[] = {1, 0, 0, 0};
            ASSERT_EQ(key.setBinary("ProxyEnable", one), win32::ERROR_SUCCESS);
        }
        if (setup.server) {
            ASSERT_EQ(key.setString("ProxyServer", *setup.server), win32::ERROR_SUCCESS);
        }
        if (setup.exceptions) {
            ASSERT_EQ(key.setString("ProxyOverride", *setup.exceptions), win32::ERROR_SUCCESS);
        }
    }

    void setBrowserCommand(const std::optional<std::string>& command)
    {
        // Removing the whole http tree means nullopt leaves no command at all, as opposed to an
        // empty one.
        store.deleteTree(RootKey::ClassesRoot, "http");
        if (!command)
            return;
        registry::Key key;
        ASSERT_EQ(store.createKey(RootKey::ClassesRoot, "http\\shell\\open\\command", key), win32::ERROR_SUCCESS);
        // The empty name addresses the key's default value, where the open command is kept.
        ASSERT_EQ(key.setString("", *command), win32::ERROR_SUCCESS);
    }

    // ProxyOverride's text; its type must be expectedType.
    std::optional<std::string> storedExceptions(registry::ValueType expectedType = registry::ValueType::String)
    {
        registry::Key key;
        std::string exceptions;
        registry::ValueType type = registry::ValueType::None;
        // Returns nullopt when the key cannot be opened or the value cannot be read as text.
        if (store.openKey(RootKey::CurrentUser, kInternetSettings, registry::Access::Read, key) != win32::ERROR_SUCCESS
            || key.queryString("ProxyOverride", exceptions, &type) != win32::ERROR_SUCCESS)
            return std::nullopt;
        // A wrong type is recorded as a failure, but the text is still returned so the caller's
        // comparison runs too.
        EXPECT_EQ(type, expectedType);
        return exceptions;
    }

    // ProxyOverride as stored, whatever its type.
    std::pair<registry::ValueType, std::vector<std::uint8_t>> storedOverride()
    {
        registry::Key key;
        registry::ValueType type = registry::ValueType::None;
        std::vector<std::uint8_t> data;
        EXPECT_EQ(store.openKey(RootKey::CurrentUser, kInternetSettings, registry::Access::Read, key),
                  win32::ERROR_SUCCESS);
        // The result is ignored: when ProxyOverride is absent, type stays None and data stays
        // empty, which the caller's comparison then reports.
        key.queryValue("ProxyOverride", &type, &data);
        return {type, data};
    }

    QTemporaryDir machine;
    registry::Store store{machine.path().toStdString()};
    ui::FakeUi ui;
    shell::RecordingShell shell;
    proxy::RegistryProxySettings proxySettings{store};
    DeviceWebPage webPage{store, proxySettings, ui, shell};
};

// Each case sets a proxy configuration and expects either a bypass or the exception the page would
// offer.
TEST_F(WebpageDeviceWebPageTest, CheckProxyBypassFollowsTheProxySettings)
{
    struct Case {
        const char* name;
        ProxySetup proxy;
        bool bypassed;
        const char* address = "192.168.1.1";
        // Compared only when the address is not bypassed.
        const char* exception = "192.168.1.*";  // offered when not bypassed
        BrowserKind browser = BrowserKind::System;
    };
    // Gives brace-initialised cases a short name for "leave this value out".
    const auto none = std::nullopt;
    const Case cases[] = {
        {"subnet pattern, then local names", proxyOn("192.168.1.*;<local>"), true},
        {"local names, then subnet pattern", proxyOn("<local>;192.168.1.*"), true},
        {"shorter pattern", proxyOn("192.168.*"), true},
        {"run of stars", proxyOn("192.168.1.**"), true},
        {"separated by blanks", proxyOn("10.0.0.1 192.168.1.*"), true},
        {"separated by line breaks", proxyOn("10.0.0.1\r\n192.168.1.*"), true},
        {"another subnet only", proxyOn("192.168.2.*;<local>"), false},
        {"pattern of the next subnet up", proxyOn("192.168.1.*"), false, "192.168.10.1", "192.168.10.*"},
        {"pattern of another device's subnet", proxyOn("10.0.0.*"), true, "10.0.0.7"},
        {"another device without exception", proxyOn("192.168.1.*"), false, "10.0.0.7", "10.0.0.*"},
        {"local names only", proxyOn("<local>"), false},
        {"empty list", proxyOn(""), false},
        {"no list", proxyOn(none), false},
        {"one server with an http assignment", {Enable::On, "http=proxy:80;ftp=proxy:21", none}, false},
        {"ftp server only", {Enable::On, "ftp=proxy:21", ""}, true},
        {"http assignment in capitals", {Enable::On, "HTTP=proxy:80", none}, true},
        {"proxy off", {Enable::Off, kProxyServer, none}, true},
        {"no ProxyEnable", {Enable::Missing, kProxyServer, none}, true},
        {"ProxyEnable stored as 4 binary bytes", {Enable::OnAsBinary, kProxyServer, none}, true},
        {"empty server", {Enable::On, "", none}, true},
        {"no server", {Enable::On, none, none}, true},
        {"browser that ignores the system proxy", proxyOn(none), true, "192.168.1.1", "", BrowserKind::Netscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProxy(c.proxy);
        // A new page object for each case, so the exception read below comes from this case's
        // check alone.
        DeviceWebPage check{store, proxySettings, ui, shell};
        EXPECT_EQ(check.CheckProxyBypass(c.browser, QString::fromLatin1(c.address)), c.bypassed);
        if (!c.bypassed) {
            EXPECT_EQ(check.proxyException(), c.exception);
        }
    }
}

// Only a command whose executable is netscape.exe yields Netscape; "netscape %1" without the .exe,
// an empty command and a missing one all yield System.
TEST_F(WebpageDeviceWebPageTest, BrowserKindComesFromTheDefaultBrowsersCommand)
{
    struct Case {
        std::optional<std::string> command;
        BrowserKind kind;
    };
    const Case cases[] = {
        {R"("C:\Program Files\Netscape\Communicator\Program\NETSCAPE.EXE" -h "%1")", BrowserKind::Netscape},
        {R"(c:\progra~1\netscape\netscape.exe "%1")", BrowserKind::Netscape},
        {R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome)", BrowserKind::System},
        {"netscape %1", BrowserKind::System},
        {"", BrowserKind::System},
        {std::nullopt, BrowserKind::System},
    };
    for (const Case& c : cases) {
        // Names the case with no stored command, which has no text of its own to show.
        SCOPED_TRACE(c.command.value_or("(no command)"));
        setBrowserCommand(c.command);
        EXPECT_EQ(webPage.defaultBrowserKind(), c.kind);
    }
}

TEST_F(WebpageDeviceWebPageTest, PageOpensWithoutWarningWhenNoExceptionIsNeeded)
{
    // With the proxy off the first address needs no exception.
    setProxy({Enable::Off, kProxyServer, std::nullopt});
    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    // Proxy on with an empty list, which alone would warn, but the Netscape command that follows
    // makes the page skip the check.
    setProxy(proxyOn(""));
    setBrowserCommand(R"("C:\Netscape\Program\netscape.exe" "%1")");
    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.2"));

    // Neither call may show a box, and both pages still open, in call order.
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(shell.opened, QStringList({QStringLiteral("http://192.168.1.1"), QStringLiteral("http://192.168.1.2")}));
}

// After Yes, "192.168.1.*;" is written in front of whatever list was stored.
TEST_F(WebpageDeviceWebPageTest, YesPutsTheExceptionInFrontOfTheStoredList)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::string after;
    };
    // Even an empty or missing list gets the trailing semicolon, and an existing list keeps its
    // own separators byte for byte.
    const Case cases[] = {
        {"no list", std::nullopt, "192.168.1.*;"},
        {"empty list", "", "192.168.1.*;"},
        {"list kept as stored", "10.*\r\n<local>", "192.168.1.*;10.*\r\n<local>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProxy(proxyOn(c.before));
        // The answer has to be queued before the call that shows the box.
        ui.queueAnswer(ui::IDYES);
        // Cleared so the comparison below sees only this case's page.
        shell.opened.clear();

        webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, kWarning);
        EXPECT_EQ(ui.boxes()[0].caption, QStringLiteral("Warning"));
        EXPECT_EQ(ui.boxes()[0].icon, ui::MessageIcon::Warning);
        EXPECT_EQ(ui.boxes()[0].buttons, ui::MessageButtons::YesNo);
        EXPECT_EQ(storedExceptions(), c.after);
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://192.168.1.1")});

        // Another device on the subnet now goes past the proxy.
        webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.20"));
        EXPECT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(shell.opened.size(), 2);

        // A fresh fake drops the recorded boxes and any queued answers before the next case.
        ui = ui::FakeUi{};
    }
}

// No leaves the list as it was, so the same warning appears on every later open.
TEST_F(WebpageDeviceWebPageTest, NoOpensThePageAndTheWarningComesAgain)
{
    setProxy(proxyOn("<local>"));
    ui.queueAnswer(ui::IDNO);
    ui.queueAnswer(ui::IDNO);

    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));
    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, kWarning);
    EXPECT_EQ(storedExceptions(), "<local>");
    EXPECT_EQ(shell.opened, QStringList({QStringLiteral("http://192.168.1.1"), QStringLiteral("http://192.168.1.1")}));
}

TEST_F(WebpageDeviceWebPageTest, ExceptionThatCannotBeWrittenIsReportedAndThePageStillOpens)
{
    setProxy(proxyOn("<local>"));
    namespace fs = std::filesystem;
    // Write-protecting the file that holds the store's CurrentUser tree makes the write triggered
    // by Yes fail.
    fs::permissions(fs::path(machine.path().toStdString()) / "HKEY_CURRENT_USER.reg",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ui.queueAnswer(ui::IDYES);

    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    // The warning, then an error box carrying the key path and the store's error code.
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.boxes()[1].icon, ui::MessageIcon::Error);
    EXPECT_EQ(ui.boxes()[1].text, QStringLiteral("Could not add \"192.168.1.*\" to ProxyOverride under HKEY_CURRENT_USER\\"
                                                 "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings: "
                                                 "registry error 5."));
    // The list is unchanged, and the page opens even though the write failed.
    EXPECT_EQ(storedExceptions(), "<local>");
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://192.168.1.1")});
}

// A ProxyOverride of any type other than text is reported and its bytes are kept unchanged.
TEST_F(WebpageDeviceWebPageTest, ExceptionListStoredAsAnotherTypeIsRefusedNotOverwritten)
{
    struct Case {
        registry::ValueType type;
        std::vector<std::uint8_t> data;
        const char* typeName;
    };
    const Case cases[] = {
        {registry::ValueType::Dword, {1, 0, 0, 0}, "REG_DWORD"},
        {registry::ValueType::Binary, {'1', '0', '.', '*'}, "REG_BINARY"},
        {registry::ValueType::MultiString, {'1', '0', '.', '*', 0, '<', 'l', 'o', 'c', 'a', 'l', '>', 0, 0},
         "REG_MULTI_SZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        // Starts with no list, then writes ProxyOverride directly with the case's type and bytes.
        setProxy(proxyOn(std::nullopt));
        registry::Key key;
        ASSERT_EQ(store.createKey(RootKey::CurrentUser, kInternetSettings, key), win32::ERROR_SUCCESS);
        ASSERT_EQ(key.setValue("ProxyOverride", c.type, c.data), win32::ERROR_SUCCESS);
        // A fresh fake drops the previous case's boxes before the next answer is queued.
        ui = ui::FakeUi{};
        ui.queueAnswer(ui::IDYES);

        webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

        ASSERT_EQ(ui.boxes().size(), 2u);
        EXPECT_EQ(ui.boxes()[0].text, kWarning);
        EXPECT_EQ(ui.boxes()[1].text,
                  QStringLiteral("Could not add \"192.168.1.*\" to ProxyOverride under HKEY_CURRENT_USER\\Software\\"
                                 "Microsoft\\Windows\\CurrentVersion\\Internet Settings: the value is stored as %1, "
                                 "not as text, and was left as it is.")
                      .arg(QLatin1String(c.typeName)));
        // Both the type and every byte must match what was written.
        EXPECT_EQ(storedOverride(), std::make_pair(c.type, c.data));
    }
}

// A REG_EXPAND_SZ list is extended as text and written back with its own type; %INTRANET% is
// stored as it was, not expanded.
TEST_F(WebpageDeviceWebPageTest, ExceptionListToBeExpandedKeepsItsType)
{
    setProxy(proxyOn(std::nullopt));
    registry::Key key;
    ASSERT_EQ(store.createKey(RootKey::CurrentUser, kInternetSettings, key), win32::ERROR_SUCCESS);
    ASSERT_EQ(key.setExpandString("ProxyOverride", "%INTRANET%;<local>"), win32::ERROR_SUCCESS);
    ui.queueAnswer(ui::IDYES);

    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    // Only the warning box appears; there is no error box, because the write succeeded.
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(storedExceptions(registry::ValueType::ExpandString), "192.168.1.*;%INTRANET%;<local>");
}

}  // namespace
}  // namespace kavex::discovery
