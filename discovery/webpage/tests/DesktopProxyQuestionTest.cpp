// Configure's proxy question on the real machine: GNOME's settings on
// GSettings' keyfile backend, KDE's in a kioslaverc, the environment's
// passed in.

#include "discovery/webpage/DeviceWebPage.h"

#include "platform/proxy/GnomeProxySettings.h"
#include "platform/proxy/KdeProxySettings.h"
#include "platform/proxy/tests/GnomeSandbox.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

// Lets gtest print a QString in a failed expectation as quoted UTF-8 text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::discovery {
namespace {

namespace gnome = proxy::testing;

// What GLib's resolver should give for an address that the GNOME list does not cover.
constexpr const char* kProxy = "http://proxy.example:8080";

const QString kQuestion = QStringLiteral(
    "You may not connect to the selected device because of proxy settings.\n"
    "To repair this problem, add \"192.168.1.0/24\" to the exception list which do not need to be accessed "
    "through the proxy server. Do you want to add now?");

// What Configure shows before the page opens.
enum class Box { None, Question, Explanation };

using Variables = std::map<std::string, std::string>;

// The map is copied into the lambda, so the returned pointers stay valid as long as the lookup
// does; an unknown name gives nullptr, as getenv would.
system::EnvironmentLookup lookupIn(const Variables& variables)
{
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second.c_str() : nullptr;
    };
}

class WebpageDesktopProxyTest : public ::testing::Test {
protected:
    // Stops each test before use when either temporary directory could not be made.
    void SetUp() override { ASSERT_TRUE(machine.isValid() && desktop.isValid()); }

    // Opens the page of the device at 192.168.1.1 and tells which box came first.
    Box configure(proxy::ProxySettings& settings)
    {
        // Fresh boxes and opened pages for each call, and one No queued, so a question never
        // changes the settings between cases.
        ui = ui::FakeUi{};
        ui.queueAnswer(ui::IDNO);
        shell.opened.clear();
        DeviceWebPage webPage{store, settings, ui, shell};
        webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));
        // The page opens whatever box came first.
        EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://192.168.1.1")});
        if (ui.boxes().empty())
            return Box::None;
        // With No answered, neither a question nor an explanation leads to a second box.
        EXPECT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].caption, QStringLiteral("Warning"));
        // Only the question has Yes and No; the explanation has a single OK.
        if (ui.boxes()[0].buttons == ui::MessageButtons::YesNo) {
            EXPECT_EQ(ui.boxes()[0].text, kQuestion);
            return Box::Question;
        }
        return Box::Explanation;
    }

    void writeKioslaverc(const QByteArray& text)
    {
        QFile file(kioslaverc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir machine;
    QTemporaryDir desktop;
    // Declared after desktop, so desktop exists when this path is built; store likewise follows
    // machine.
    QString kioslaverc = desktop.filePath(QStringLiteral("kioslaverc"));
    registry::Store store{machine.path().toStdString()};
    ui::FakeUi ui;
    shell::RecordingShell shell;
};

// Each case writes GNOME's settings, builds the settings with that case's environment, and expects
// one box or none.
TEST_F(WebpageDesktopProxyTest, GnomeSettingsDecideTheQuestion)
{
    struct Case {
        const char* name;
        gnome::GnomeProxy settings;
        Box box;
        Variables environment = {};
    };
    using List = std::vector<std::string>;
    // Each GNOME case gives mode, HTTP host, SOCKS host, configuration script and ignore list,
    // where nullopt leaves GNOME's default list. The cases with an environment check which source
    // wins.
    const Case cases[] = {
        {"no proxy", {"none", "proxy.example", "", "", std::nullopt}, Box::None},
        {"manual, the default list", {"manual", "proxy.example", "", "", std::nullopt}, Box::Question},
        {"manual, the device's network listed", {"manual", "proxy.example", "", "", List{"localhost", "192.168.1.0/24"}},
         Box::None},
        {"manual, a wider network listed", {"manual", "proxy.example", "", "", List{"192.168.0.0/16"}}, Box::None},
        {"manual, the device's address listed", {"manual", "proxy.example", "", "", List{"192.168.1.1"}}, Box::None},
        {"manual, another network listed", {"manual", "proxy.example", "", "", List{"192.168.10.0/24"}}, Box::Question},
        {"manual, a wildcard GNOME does not apply to addresses",
         {"manual", "proxy.example", "", "", List{"192.168.1.*"}}, Box::Question},
        {"manual, a host name", {"manual", "proxy.example", "", "", List{"router.lan"}}, Box::Question},
        {"manual without any proxy host", {"manual", "", "", "", std::nullopt}, Box::None},
        {"manual with a socks proxy only", {"manual", "", "socks.example", "", std::nullopt}, Box::Question},
        {"automatic with a script", {"auto", "", "", "http://wpad.example/proxy.pac", std::nullopt}, Box::Question},
        {"automatic with a script, the network listed",
         {"auto", "", "", "http://wpad.example/proxy.pac", List{"192.168.1.0/24"}}, Box::None},
        {"automatic without a script", {"auto", "", "", "", std::nullopt}, Box::None},
        {"no desktop proxy, one in the environment", {"none", "", "", "", std::nullopt}, Box::Explanation,
         {{"http_proxy", "http://proxy.example:3128"}}},
        {"no desktop proxy, the environment's list covers the device", {"none", "", "", "", std::nullopt}, Box::None,
         {{"http_proxy", "http://proxy.example:3128"}, {"no_proxy", "localhost,192.168.1.0/24"}}},
        {"a desktop proxy, the environment's ignored", {"manual", "proxy.example", "", "", List{"192.168.1.1"}},
         Box::None, {{"http_proxy", "http://proxy.example:3128"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the GNOME settings the last one wrote.
        gnome::writeGnomeProxy(c.settings);
        proxy::GnomeProxySettings settings(lookupIn(c.environment));
        EXPECT_EQ(configure(settings), c.box);
        // Modes other than manual are not cross-checked with GLib.
        if (c.settings.mode == "manual") {
            // No question exactly where GNOME's own resolver goes direct.
            EXPECT_EQ(gnome::glibProxyFor("http://192.168.1.1") == "direct://", c.box == Box::None);
        }
    }
}

TEST_F(WebpageDesktopProxyTest, KdeSettingsDecideTheQuestion)
{
    struct Case {
        const char* name;
        QByteArray kioslaverc;
        Box box;
        Variables environment = {};
    };
    // The cases run from no file at all through ProxyType 0 to 4. With ReversedException the named
    // hosts are the ones that use the proxy, so the device gets no question.
    const Case cases[] = {
        {"no file", "", Box::None},
        {"no proxy", "[Proxy Settings]\nProxyType=0\nhttpProxy=http://proxy.example 8080\n", Box::None},
        {"manual, local names only",
         "[Proxy Settings]\nNoProxyFor=localhost,127.0.0.1\nProxyType=1\nhttpProxy=http://proxy.example 8080\n",
         Box::Question},
        {"manual, the device's network listed",
         "[Proxy Settings]\nNoProxyFor=localhost, 192.168.1.0/24\nProxyType=1\nhttpProxy=http://proxy.example 8080\n",
         Box::None},
        {"manual with a socks proxy only", "[Proxy Settings]\nProxyType=1\nsocksProxy=socks://socks.example 1080\n",
         Box::Question},
        {"manual without any proxy", "[Proxy Settings]\nProxyType=1\nhttpProxy=\n", Box::None},
        {"a list of the only hosts that use the proxy",
         "[Proxy Settings]\nNoProxyFor=intranet.example\nProxyType=1\nReversedException=true\n"
         "httpProxy=http://proxy.example 8080\n",
         Box::None},
        {"a script", "[Proxy Settings]\nProxy Config Script=http://wpad.example/proxy.pac\nProxyType=2\n", Box::Question},
        {"a script found on the network", "[Proxy Settings]\nProxyType=3\n", Box::None},
        {"the environment's proxy", "[Proxy Settings]\nProxyType=4\n", Box::Explanation,
         {{"http_proxy", "http://proxy.example:3128"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the last case's file, so the first case really has none, and a file is written
        // only for non-empty text.
        QFile::remove(kioslaverc);
        if (!c.kioslaverc.isEmpty())
            writeKioslaverc(c.kioslaverc);
        proxy::KdeProxySettings settings(kioslaverc, {}, lookupIn(c.environment), [] {});
        EXPECT_EQ(configure(settings), c.box);
    }
}

TEST_F(WebpageDesktopProxyTest, YesMakesGnomesResolverGoDirectForTheSubnet)
{
    // With GLib's GNOME resolver present, answering Yes must change what GLib itself decides, not
    // only what the next check reads.
    ASSERT_EQ(gnome::glibResolverType(), "GProxyResolverGnome") << "glib-networking's GNOME resolver is missing";
    gnome::writeGnomeProxy({"manual", "proxy.example", "", "", std::nullopt});
    ASSERT_EQ(gnome::glibProxyFor("http://192.168.1.1"), kProxy);
    proxy::GnomeProxySettings settings(lookupIn({}));
    DeviceWebPage webPage{store, settings, ui, shell};
    ui.queueAnswer(ui::IDYES);

    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, kQuestion);
    // The new entry goes before the default entries already in the list.
    EXPECT_EQ(gnome::gnomeIgnoreHosts(), (std::vector<std::string>{"192.168.1.0/24", "localhost", "127.0.0.0/8", "::1"}));
    EXPECT_EQ(gnome::glibProxyFor("http://192.168.1.1"), "direct://");
    // The added /24 covers other addresses and paths of the network, but not 192.168.2.1.
    EXPECT_EQ(gnome::glibProxyFor("http://192.168.1.254/index.htm"), "direct://");
    EXPECT_EQ(gnome::glibProxyFor("http://192.168.2.1"), kProxy);

    // Another device of the subnet: no question.
    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(shell.opened, QStringList({QStringLiteral("http://192.168.1.1"), QStringLiteral("http://192.168.1.20")}));
}

TEST_F(WebpageDesktopProxyTest, ProxyOnlyInTheEnvironmentIsExplainedNotOffered)
{
    gnome::writeGnomeProxy({"none", "", "", "", std::nullopt});
    proxy::GnomeProxySettings settings(lookupIn({{"http_proxy", "http://proxy.example:3128"}, {"no_proxy", "localhost"}}));

    // Only http_proxy is set, outside the desktop, so the program has nothing to offer and
    // explains instead.
    ASSERT_EQ(configure(settings), Box::Explanation);

    EXPECT_EQ(ui.boxes()[0].text,
              QStringLiteral("You may not connect to the selected device because of proxy settings.\n"
                             "The proxy is set by the environment variable http_proxy, which this program cannot "
                             "change. To repair this problem, add \"192.168.1.0/24\" to no_proxy in the same place, "
                             "then start the browser again."));
    EXPECT_EQ(ui.boxes()[0].icon, ui::MessageIcon::Warning);
    // Explaining changes nothing: GNOME's list keeps its defaults alone.
    EXPECT_EQ(gnome::gnomeIgnoreHosts(), (std::vector<std::string>{"localhost", "127.0.0.0/8", "::1"}));
}

TEST_F(WebpageDesktopProxyTest, LockedListGetsAnErrorThatNamesTheSetting)
{
    // The [$i] marker locks the group, so the KDE setting cannot be written.
    const QByteArray locked = "[Proxy Settings][$i]\nNoProxyFor=localhost\nProxyType=1\nhttpProxy=http://proxy.example 8080\n";
    writeKioslaverc(locked);
    proxy::KdeProxySettings settings(kioslaverc, {}, lookupIn({}), [] {});
    DeviceWebPage webPage{store, settings, ui, shell};
    ui.queueAnswer(ui::IDYES);

    webPage.OpenDeviceWebPage(nullptr, QStringLiteral("192.168.1.1"));

    // Yes was answered and adding failed: first the question, then the error naming the setting
    // and the file.
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, QStringLiteral("Could not add \"192.168.1.0/24\" to NoProxyFor in %1: the setting is "
                                                 "locked ([$i]).")
                                      .arg(kioslaverc));
    EXPECT_EQ(ui.boxes()[1].caption, QStringLiteral("Error"));
    EXPECT_EQ(ui.boxes()[1].icon, ui::MessageIcon::Error);
    // A failed change still opens the page, once.
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("http://192.168.1.1")});
}

}  // namespace
}  // namespace kavex::discovery
