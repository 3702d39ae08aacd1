#include "common/discovery_protocol/DottedAddress.h"

#include <gtest/gtest.h>

namespace kavex::protocol {
namespace {

TEST(BroadcastOf, CombinesAddressAndMaskOctetByOctet)
{
    struct Case {
        const char* address;
        const char* mask;
        const char* broadcast;
    };
    const Case cases[] = {
        {"192.168.1.23", "255.255.255.0", "192.168.1.255"},
        {"10.0.0.5", "255.0.0.0", "10.255.255.255"},
        {"172.16.5.4", "255.255.240.0", "172.16.15.255"},
        {"192.0.2.1", "255.255.255.255", "192.0.2.1"},
        {"0.0.0.0", "0.0.0.0", "255.255.255.255"},
        // Each piece is read up to its first non-digit.
        {"192.168.1.23 ", "255.255.255.0x", "192.168.1.255"},
        {"192.168.1a.5", "255.255.255.0", "192.168.1.255"},
        // Missing pieces read as 0, extra pieces are ignored.
        {"192.168", "255.255.255.0", "192.168.0.255"},
        {"192.168.1.2.77", "255.255.255.0.1", "192.168.1.255"},
        {"", "", "255.255.255.255"},
        // Out-of-range numbers still give an address.
        {"300.1.1.1", "255.255.255.0", "44.1.1.255"},
        {"1.1.1.1", "99999999999.255.255.0", "1.1.1.255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.mask);
        EXPECT_EQ(BroadcastOf(c.address, c.mask), c.broadcast);
    }
}

}  // namespace
}  // namespace kavex::protocol
