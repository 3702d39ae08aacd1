// Runs in a network namespace that the test creates for itself, so the
// interfaces it sees are exactly the ones it makes. Nothing is sent.
#include "platform/net/SystemAdapterSource.h"
#include "tools/netlab/Requirements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <sched.h>

namespace kavex::net {
namespace {

void run(const std::string& command)
{
    ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

TEST(SystemAdapterSource, ReadsTheInterfacesOfAPrivateNamespace)
{
    if (::unshare(CLONE_NEWNET) != 0)
        KAVEX_UNAVAILABLE("cannot create a network namespace (" << std::strerror(errno) << ")");
    run("ip link set lo up");
    run("ip link add kx0 type veth peer name kx1");
    run("ip addr add 192.168.7.5/24 dev kx0");
    run("ip addr add 10.1.2.3/8 dev kx0");
    run("ip link set kx0 up");
    run("ip link set kx1 up");
    run("ip link add kx2 type veth peer name kx3");
    run("ip addr add 172.16.0.1/16 dev kx2");

    std::vector<AdapterInfo> adapters;
    ASSERT_EQ(SystemAdapterSource().getAdaptersInfo(adapters), win32::ERROR_SUCCESS);

    ASSERT_EQ(adapters.size(), 2u) << "lo, and kx2 and kx3 which are down, are not listed";
    // The kernel numbers a veth pair's ends in an order of its own; the order of
    // the list itself is the conversion's, tested with InterfaceAdapters.
    const bool kx0First = adapters[0].adapterName == "kx0";
    const AdapterInfo& kx0 = adapters[kx0First ? 0 : 1];
    const AdapterInfo& kx1 = adapters[kx0First ? 1 : 0];
    EXPECT_EQ(kx0.adapterName, "kx0");
    EXPECT_EQ(kx0.description, "kx0");
    EXPECT_EQ(kx0.ipAddressList,
              (std::vector<IpAddressString>{{"192.168.7.5", "255.255.255.0"}, {"10.1.2.3", "255.0.0.0"}}));
    EXPECT_EQ(kx1.adapterName, "kx1");
    EXPECT_EQ(kx1.ipAddressList, (std::vector<IpAddressString>{{"0.0.0.0", "0.0.0.0"}}));
    EXPECT_NE(kx0.index, kx1.index);
}

}  // namespace
}  // namespace kavex::net
