/*
 * Tests SubnetOf, which ANDs an address with its mask one dotted piece at a time, and
 * isOnLocalSubnet, which decides whether a device's address and mask give the same subnet as one
 * of the PC's address and mask pairs. Each side is masked by its own mask before the two are
 * compared. A missing device mask counts as local; an adapter with no address never matches.
 */
#include "discovery/webpage/LocalSubnet.h"
#include "discovery/webpage/SubnetOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavex::discovery {
namespace {

TEST(WebpageSubnetOf, KeepsTheAddressBitsOfTheMaskOctetByOctet)
{
    struct Case {
        const char* address;
        const char* mask;
        const char* subnet;
    };
    const Case cases[] = {
        {"192.168.1.23", "255.255.255.0", "192.168.1.0"},
        {"192.168.2.10", "255.255.0.0", "192.168.0.0"},
        {"172.16.21.4", "255.255.240.0", "172.16.16.0"},
        {"10.1.2.3", "255.255.255.255", "10.1.2.3"},
        {"0.0.0.0", "0.0.0.0", "0.0.0.0"},
        // Pieces are read up to their first non-digit; missing ones read 0.
        {"192.168.1.23 ", "255.255.255.0x", "192.168.1.0"},
        {"192.168", "255.255.255.0", "192.168.0.0"},
        {"", "", "0.0.0.0"},
        {"192.168.1.23", "", "0.0.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.mask);
        EXPECT_EQ(SubnetOf(c.address, c.mask), c.subnet);
    }
}

TEST(WebpageLocalSubnet, ComparesEachSideWithinItsOwnMask)
{
    // The row an adapter without an address reports: address and mask both 0.0.0.0.
    const std::vector<net::IpAddressString> noAddress = {{"0.0.0.0", "0.0.0.0"}};
    struct Case {
        const char* name;
        const char* deviceAddress;
        const char* deviceMask;
        std::vector<net::IpAddressString> pc;
        bool local;
    };
    // With no device mask the answer is local even when the PC has no addresses, while an empty
    // device address is not local.
    const Case cases[] = {
        {"same /24", "192.168.1.1", "255.255.255.0", {{"192.168.1.10", "255.255.255.0"}}, true},
        {"both /16 give 192.168.0.0", "192.168.1.1", "255.255.0.0", {{"192.168.2.10", "255.255.0.0"}}, true},
        {"device /24 against PC /16", "192.168.1.1", "255.255.255.0", {{"192.168.1.10", "255.255.0.0"}}, false},
        {"other subnet", "192.168.1.1", "255.255.255.0", {{"10.0.0.5", "255.0.0.0"}}, false},
        {"second address of the PC matches", "192.168.1.1", "255.255.255.0",
         {{"10.0.0.5", "255.0.0.0"}, {"192.168.1.200", "255.255.255.0"}}, true},
        {"no mask from the device", "192.168.1.1", "", {}, true},
        {"no address from the device", "", "255.255.255.0", {{"192.168.1.10", "255.255.255.0"}}, false},
        {"no address list", "192.168.1.1", "255.255.255.0", {}, false},
        {"adapter without address", "192.168.1.1", "255.255.255.0", noAddress, false},
        // 0.0.0.0 within 0.0.0.0 equals the PC's row, yet never counts.
        {"device subnet 0.0.0.0, adapter without address", "192.168.1.1", "0.0.0.0", noAddress, false},
        {"PC mask 0.0.0.0", "0.0.0.7", "255.255.255.0", {{"192.168.1.10", "0.0.0.0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isOnLocalSubnet(c.deviceAddress, c.deviceMask, c.pc), c.local);
    }
}

}  // namespace
}  // namespace kavex::discovery
