#include "discovery/webpage/ExceptionList.h"

#include "platform/proxy/tests/GnomeSandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace kavex::discovery {
namespace {

using proxy::ExceptionSyntax;
namespace gnome = proxy::testing;

constexpr const char* kAddress = "192.168.1.1";

TEST(WebpageExceptionList, EntryCoversTheAddressByTheRulesOfItsList)
{
    struct Case {
        ExceptionSyntax syntax;
        const char* entry;
        bool covers;
    };
    const Case cases[] = {
        // The desktops' lists, as GLib's resolver reads them.
        {ExceptionSyntax::Hosts, "192.168.1.1", true},
        {ExceptionSyntax::Hosts, "192.168.1.0/24", true},
        {ExceptionSyntax::Hosts, "192.168.0.0/16", true},
        {ExceptionSyntax::Hosts, "0.0.0.0/0", true},
        {ExceptionSyntax::Hosts, "192.168.1.1/32", true},
        {ExceptionSyntax::Hosts, "192.168.10.0/24", false},
        {ExceptionSyntax::Hosts, "192.168.1.2", false},
        // No network: bits set past the prefix, or a prefix too long.
        {ExceptionSyntax::Hosts, "192.168.1.1/24", false},
        {ExceptionSyntax::Hosts, "192.168.1.0/33", false},
        {ExceptionSyntax::Hosts, "192.168.1.01", false},
        // Names match the address's text at a dot; stars are no wildcards.
        {ExceptionSyntax::Hosts, "*.1.1", true},
        {ExceptionSyntax::Hosts, ".1.1", true},
        {ExceptionSyntax::Hosts, "168.1.1", true},
        {ExceptionSyntax::Hosts, "68.1.1", false},
        {ExceptionSyntax::Hosts, "192.168.1.*", false},
        {ExceptionSyntax::Hosts, "*", false},
        {ExceptionSyntax::Hosts, "localhost", false},
        // A port limits the entry to requests that name it; the page's names none.
        {ExceptionSyntax::Hosts, "192.168.1.1:80", false},
        {ExceptionSyntax::Hosts, "192.168.1.1 ", true},
        {ExceptionSyntax::Hosts, " 192.168.1.1", false},
        {ExceptionSyntax::Hosts, "", false},
        // no_proxy adds a star for every host.
        {ExceptionSyntax::NoProxy, "*", true},
        {ExceptionSyntax::NoProxy, "192.168.1.0/24", true},
        {ExceptionSyntax::NoProxy, "localhost", false},
        // The Internet options' patterns.
        {ExceptionSyntax::Wildcards, "192.168.1.*", true},
        {ExceptionSyntax::Wildcards, "*", true},
        {ExceptionSyntax::Wildcards, "192.168.1.0/24", false},
        {ExceptionSyntax::Wildcards, "<local>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("entry \"") + c.entry + "\"");
        const proxy::ProxyState state{proxy::ProxyMode::Manual, c.syntax, {"localhost", c.entry}, {}, {}, true};
        EXPECT_EQ(exceptionListCovers(state, kAddress), c.covers);
        if (c.syntax == ExceptionSyntax::Hosts) {
            // The rule is the one GNOME's browsers follow.
            gnome::writeGnomeProxy({"manual", "proxy.example", "", "", {{c.entry}}});
            EXPECT_EQ(gnome::glibProxyFor(std::string("http://") + kAddress),
                      c.covers ? "direct://" : "http://proxy.example:8080");
        }
    }
}

TEST(WebpageExceptionList, OfferedExceptionTakesTheFormOfItsList)
{
    struct Case {
        ExceptionSyntax syntax;
        const char* address;
        const char* exception;
    };
    const Case cases[] = {
        {ExceptionSyntax::Wildcards, "192.168.1.1", "192.168.1.*"},
        {ExceptionSyntax::Wildcards, "10.0.0.254", "10.0.0.*"},
        {ExceptionSyntax::Hosts, "192.168.1.1", "192.168.1.0/24"},
        {ExceptionSyntax::Hosts, "10.0.0.254", "10.0.0.0/24"},
        {ExceptionSyntax::NoProxy, "172.16.5.9", "172.16.5.0/24"},
        // Not an address GLib would take: the text itself, a host name to it.
        {ExceptionSyntax::Hosts, "router.lan", "router.lan"},
        {ExceptionSyntax::Hosts, "192.168.1.001", "192.168.1.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(exceptionFor(c.syntax, c.address), c.exception);
    }
}

}  // namespace
}  // namespace kavex::discovery
