/*
 * Tests GnomeProxySettings against GSettings written into the shared GNOME sandbox. The cases
 * cover reading the mode and ignore-hosts, falling back to the environment when the desktop's mode
 * is none, and putting an exception in front of the list. Each test writes every key it relies on,
 * because all tests in the program share the one sandbox.
 */
#include "platform/proxy/GnomeProxySettings.h"

#include "platform/proxy/tests/GnomeSandbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kavex::proxy {
namespace {

// Every variable reads as unset, so only GSettings decide the state.
const system::EnvironmentLookup kNoEnvironment = [](const char*) -> const char* { return nullptr; };

TEST(GnomeProxySettingsTest, ReadsTheListAndWhereItLives)
{
    testing::writeGnomeProxy({"manual", "proxy.example", "", "", {{"localhost", "10.0.0.0/8"}}});
    GnomeProxySettings settings(kNoEnvironment);

    const ProxyState state = settings.read();

    EXPECT_EQ(state.mode, ProxyMode::Manual);
    EXPECT_EQ(state.syntax, ExceptionSyntax::Hosts);
    EXPECT_EQ(state.exceptions, (std::vector<std::string>{"localhost", "10.0.0.0/8"}));
    EXPECT_EQ(state.exceptionSetting, QStringLiteral("ignore-hosts of org.gnome.system.proxy"));
    EXPECT_TRUE(state.canAddException);
}

TEST(GnomeProxySettingsTest, WithoutADesktopProxyTheEnvironmentsCounts)
{
    // With the mode at none, the http_proxy variable decides the state, and that state takes no
    // exception because the environment cannot be changed.
    testing::writeGnomeProxy({"none", "proxy.example", "", "", std::nullopt});
    GnomeProxySettings settings([](const char* name) -> const char* {
        return std::string(name) == "http_proxy" ? "http://proxy:3128" : nullptr;
    });

    const ProxyState state = settings.read();

    EXPECT_EQ(state.mode, ProxyMode::Manual);
    EXPECT_EQ(state.proxySetting, QStringLiteral("the environment variable http_proxy"));
    EXPECT_FALSE(state.canAddException);
}

TEST(GnomeProxySettingsTest, ExceptionGoesInFrontOfEveryEntryAlreadyThere)
{
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"the schema's default list", std::nullopt, {"192.168.1.0/24", "localhost", "127.0.0.0/8", "::1"}},
        {"a list of the user's", {{"*.lan", "10.0.0.0/8", "printer"}}, {"192.168.1.0/24", "*.lan", "10.0.0.0/8", "printer"}},
        {"an empty list", {{}}, {"192.168.1.0/24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeGnomeProxy({"manual", "proxy.example", "", "", c.before});
        GnomeProxySettings settings(kNoEnvironment);

        EXPECT_EQ(settings.addException("192.168.1.0/24"), std::nullopt);

        EXPECT_EQ(testing::gnomeIgnoreHosts(), c.after);
    }
}

}  // namespace
}  // namespace kavex::proxy
