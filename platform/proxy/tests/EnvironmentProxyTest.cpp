/*
 * Checks environmentProxyState against maps of variables. The cases cover which variable supplies
 * the proxy, which one supplies the no_proxy list, and how that list is split between commas and
 * blanks. In every case the state must use the NoProxy syntax and refuse exceptions, since the
 * browser's environment is out of reach.
 */
#include "platform/proxy/EnvironmentProxy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kavex::proxy {
namespace {

TEST(EnvironmentProxyTest, ProxyAndExceptionsComeFromTheFirstVariableSet)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        ProxyMode mode;
        const char* proxySetting;
        std::vector<std::string> exceptions;
    };
    // "nothing set" shows that no_proxy alone gives None and no exceptions. The last case skips an
    // empty http_proxy for ALL_PROXY and, with no_proxy unset, takes the list from NO_PROXY.
    const Case cases[] = {
        {"nothing set", {{"no_proxy", "localhost"}}, ProxyMode::None, "", {}},
        {"http_proxy with a list between commas and blanks",
         {{"http_proxy", "http://proxy:3128"}, {"no_proxy", "localhost, .lan,192.168.1.0/24"}},
         ProxyMode::Manual, "the environment variable http_proxy", {"localhost", ".lan", "192.168.1.0/24"}},
        {"lower case before upper case",
         {{"http_proxy", "http://a:1"}, {"HTTP_PROXY", "http://b:1"}, {"no_proxy", "a"}, {"NO_PROXY", "b"}},
         ProxyMode::Manual, "the environment variable http_proxy", {"a"}},
        {"an empty variable counts as unset", {{"http_proxy", ""}, {"ALL_PROXY", "socks5://s:1080"}, {"NO_PROXY", "b"}},
         ProxyMode::Manual, "the environment variable ALL_PROXY", {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names missing from the map answer nullptr, as for an unset variable; the returned
        // pointer stays valid because c outlives the call.
        const ProxyState state = environmentProxyState([&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found != c.variables.end() ? found->second.c_str() : nullptr;
        });
        EXPECT_EQ(state.mode, c.mode);
        EXPECT_EQ(state.proxySetting, QString::fromLatin1(c.proxySetting));
        EXPECT_EQ(state.exceptions, c.exceptions);
        EXPECT_EQ(state.syntax, ExceptionSyntax::NoProxy);
        EXPECT_FALSE(state.canAddException);
    }
}

}  // namespace
}  // namespace kavex::proxy
