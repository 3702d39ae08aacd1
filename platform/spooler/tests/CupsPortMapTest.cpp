/*
 * Tests CupsPortMap, which translates between port names and CUPS device URIs on a machine with
 * one monitor port and two Standard TCP/IP ports. It checks that every name maps to a URI and
 * reads back as itself. It checks that URIs written in other forms read as their port or stay as
 * they are, and that unusable names have no URI. It also checks the order in which ports are
 * listed.
 */
#include "platform/spooler/CupsPortMap.h"

#include <gtest/gtest.h>

namespace kavex::spooler {
namespace {

// A machine with the print server's monitor (its address stored), one port
// added for a printer by name and one written by hand for another TCP port.
CupsPortMap machinePorts()
{
    // The monitor's stored address becomes a raw socket URI on 9100, while the "Office" port keeps
    // its own port number 9101.
    return CupsPortMap({{"Remote Port", "Printer Sharing Port Monitor", "192.0.2.1"}},
                       {{"IP_laser.example", "laser.example", 9100}, {"Office", "192.0.2.7", 9101}});
}

TEST(SpoolerCupsPortMap, EachPortNameStandsForOneDeviceUriAndReadsBackAsItself)
{
    struct Case
    {
        const char* port;
        const char* uri;
    };
    const Case cases[] = {
        {"LPT1:", "parallel:/dev/lp0"},
        {"Remote Port", "socket://192.0.2.1:9100"},
        {"IP_laser.example", "socket://laser.example:9100"},
        {"Office", "socket://192.0.2.7:9101"},
        {"IP_192.0.2.9", "socket://192.0.2.9:9100"},
        {"usb://Maker/Model?serial=1", "usb://Maker/Model?serial=1"},
        {"file:///dev/null", "file:///dev/null"},
        {"socket://192.0.2.9:631", "socket://192.0.2.9:631"},
    };
    const CupsPortMap ports = machinePorts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(ports.deviceUriOf(c.port), std::optional<std::string>(c.uri));
        EXPECT_EQ(ports.portOf(c.uri), c.port);
    }
}

TEST(SpoolerCupsPortMap, QueueUrisWrittenOtherwiseReadAsTheirPort)
{
    struct Case
    {
        const char* uri;
        const char* port;
    };
    // A missing port number reads as 9100, and letter case and a trailing slash do not matter. Any
    // other port number, a query, user info, an IPv6 literal or an out-of-range port leaves the
    // URI as its own port name.
    const Case cases[] = {
        {"socket://192.0.2.1", "Remote Port"},
        {"SOCKET://LASER.EXAMPLE:9100/", "IP_laser.example"},
        {"socket://192.0.2.1:9101", "socket://192.0.2.1:9101"},
        {"socket://192.0.2.9:9100?waiteof=false", "socket://192.0.2.9:9100?waiteof=false"},
        {"socket://user@192.0.2.9:9100", "socket://user@192.0.2.9:9100"},
        {"socket://[2001:db8::1]:9100", "socket://[2001:db8::1]:9100"},
        {"socket://192.0.2.9:99999", "socket://192.0.2.9:99999"},
        {"parallel:/dev/lp1", "parallel:/dev/lp1"},
    };
    const CupsPortMap ports = machinePorts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        EXPECT_EQ(ports.portOf(c.uri), c.port);
    }
}

TEST(SpoolerCupsPortMap, NamesThatAreNoPortOrHaveNoUsableHostHaveNoUri)
{
    // The monitor's address and the TCP port's host are both unusable here, so neither entry can
    // give a URI.
    const CupsPortMap withoutAddresses({{"Remote Port", "Printer Sharing Port Monitor", "not an address"}},
                                       {{"IP_broken", "bad host", 9100}});
    // Rejected names include IP_ with an empty host, a space or a leading dash, and COM1: and
    // FILE:, which are not known ports. They also include plain words and URI-like text whose
    // scheme is empty or starts with a digit.
    for (const char* name : {"Remote Port", "IP_broken", "IP_", "IP_two words", "IP_-dash", "COM1:", "FILE:",
                             "Nowhere", ":/x", "1abc:/x", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(withoutAddresses.deviceUriOf(name), std::nullopt);
    }
}

TEST(SpoolerCupsPortMap, ListsTheKnownPortsThenEachPortOfTheQueuesOnce)
{
    const std::vector<PortInfo2> listed = machinePorts().ports(
        {"socket://192.0.2.1:9100", "file:///dev/null", "socket://192.0.2.9", "file:///dev/null",
         "socket://192.0.2.9:9100", "parallel:/dev/lp0"});
    const std::vector<PortInfo2> expected{
        {"LPT1:", "Local Port", "Local Port"},
        {"IP_laser.example", "Standard TCP/IP Port", "Standard TCP/IP Port"},
        {"Office", "Standard TCP/IP Port", "Standard TCP/IP Port"},
        {"Remote Port", "Printer Sharing Port Monitor", "Printer Sharing Port Monitor"},
        {"file:///dev/null", "Local Port", "Local Port"},
        {"IP_192.0.2.9", "Standard TCP/IP Port", "Standard TCP/IP Port"},
    };
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace kavex::spooler
