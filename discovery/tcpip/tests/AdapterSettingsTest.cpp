/*
 * Tests listing network adapters and reading their TCP/IP settings from registry fixtures for the
 * NT and 9x layouts. buildList pairs AdapterList with a PacketDriver on the same registry store.
 * The resulting AdapterTable rows feed AdapterSettingsReader, which fills a TcpipFields.
 */
#include "discovery/tcpip/AdapterList.h"
#include "discovery/tcpip/AdapterSettingsReader.h"
#include "discovery/tcpip/TcpipKeys.h"
#include "discovery/tcpip/tests/TcpipTestMachine.h"
#include "platform/net/PacketDriver.h"

#include <gtest/gtest.h>

namespace kavex::discovery {
namespace {

const std::string kAdapterA = "{6D1C3A10-5B2E-4C1F-9A11-0000000000A1}";
const std::string kAdapterB = "{6D1C3A10-5B2E-4C1F-9A11-0000000000B2}";

AdapterTable buildList(TcpipTestMachine& machine, bool ntStyle)
{
    // The driver is built on the same store, so changes made to the machine before the call are
    // visible to it.
    net::PacketDriver driver(*machine.store);
    return AdapterList(*machine.store, driver).BuildAdapterList(ntStyle);
}

TEST(TcpipAdapterList, ListsPresentNtAdaptersThatCarryTcpip)
{
    TcpipTestMachine machine("nt-machine.reg");
    const AdapterTable table = buildList(machine, true);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].InstanceKey, kAdapterA);
    EXPECT_EQ(table[0].ClassKey, "0007");
    // The description is kept exactly as stored, markup and ampersand included.
    EXPECT_EQ(table[0].description, "Fast Ethernet Adapter <b>&1</b>");
    EXPECT_EQ(table[1].InstanceKey, kAdapterB);
    EXPECT_EQ(table[1].ClassKey, "0008");
}

TEST(TcpipAdapterList, Finds9xAdaptersThroughTheirBindingAndSkipsDialUp)
{
    TcpipTestMachine machine("9x-machine.reg");
    const AdapterTable table = buildList(machine, false);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].InstanceKey, "0001");
    EXPECT_EQ(table[0].description, "PCI Fast Ethernet Card");

    net::PacketDriver driver(*machine.store);
    const AdapterList list(*machine.store, driver);
    // FindBindingKey walks under the given key for a Bindings subkey holding a value of that name
    // and returns that subkey's path, or an empty string when none matches.
    EXPECT_EQ(list.FindBindingKey("Enum", "MSTCP\\0000"), "Enum\\PCI\\VEN_10EC&DEV_8139\\BUS_00&DEV_0B\\Bindings");
    EXPECT_EQ(list.FindBindingKey("Enum", "mstcp\\0000"), "") << "value names compare case-sensitively";

    // The card's packet driver cannot open it: nothing is listed.
    machine.key("System\\CurrentControlSet\\Services\\Class\\Net\\0002").setDword("AdapterPresent", 0);
    EXPECT_TRUE(buildList(machine, false).empty());
}

TEST(TcpipAdapterList, StopsAtOneHundredAdapters)
{
    TcpipTestMachine machine;
    // Each of the 105 adapters has an instance id, AdapterPresent 1 and a Tcpip parameters key
    // under Services, so all would qualify; the list is still cut at kMaxAdapters.
    for (int i = 0; i < 105; ++i) {
        char subkey[8];
        std::snprintf(subkey, sizeof subkey, "%04d", i);
        const std::string id = "{ADAPTER-" + std::string(subkey) + "}";
        registry::Key adapter = machine.key(std::string(kNetworkClassKey) + '\\' + subkey);
        adapter.setString("NetCfgInstanceId", id);
        adapter.setDword("AdapterPresent", 1);
        machine.key(std::string(kServicesKey) + '\\' + id + "\\Parameters\\Tcpip");
    }
    EXPECT_EQ(buildList(machine, true).size(), kMaxAdapters);
}

TEST(TcpipReadAdapterSettings, ReadsTheFirstOfEachNtList)
{
    TcpipTestMachine machine("nt-machine.reg");
    const AdapterSettingsReader reader(*machine.store);
    const AdapterTable table = buildList(machine, true);
    ASSERT_EQ(table.size(), 2u);

    TcpipFields staticAdapter;
    // Preset to true so the check below shows that the reader overwrites the flag rather than
    // leaving it.
    staticAdapter.dhcp = true;
    reader.ReadAdapterSettings(table[0], true, staticAdapter);
    EXPECT_FALSE(staticAdapter.dhcp);
    EXPECT_EQ(staticAdapter.octets(kIpAddressField), (Octets{"192", "168", "1", "10"}));
    EXPECT_EQ(staticAdapter.octets(kSubnetMaskField), (Octets{"255", "255", "255", "0"}));
    EXPECT_EQ(staticAdapter.octets(kGatewayField), (Octets{"192", "168", "1", "1"}));
    EXPECT_EQ(staticAdapter.octets(kPreferredDnsField), (Octets{"10", "0", "0", "1"}));
    EXPECT_EQ(staticAdapter.octets(kAlternateDnsField), (Octets{"10", "0", "0", "2"}));
    EXPECT_EQ(staticAdapter.searchList, "corp.example,lab.example");

    TcpipFields dhcpAdapter;
    // The second adapter uses DHCP: its address and mask come back empty, yet its gateway is still
    // filled in.
    reader.ReadAdapterSettings(table[1], true, dhcpAdapter);
    EXPECT_TRUE(dhcpAdapter.dhcp);
    EXPECT_TRUE(dhcpAdapter.isEmpty(kIpAddressField));
    EXPECT_TRUE(dhcpAdapter.isEmpty(kSubnetMaskField));
    EXPECT_EQ(dhcpAdapter.octets(kGatewayField), (Octets{"44", "1", "1", "1"}));
    EXPECT_TRUE(dhcpAdapter.isEmpty(kPreferredDnsField));
}

TEST(TcpipReadAdapterSettings, NtGatewayNeedsItsMetric)
{
    TcpipTestMachine machine("nt-machine.reg");
    // Without DefaultGatewayMetric the gateway is left empty, while the rest of the adapter, such
    // as its address, is still read.
    machine.key(std::string(kTcpipInterfacesKey) + '\\' + kAdapterA).deleteValue("DefaultGatewayMetric");
    TcpipFields fields;
    // The slot holds only the instance key and class key; the description is not needed to read
    // settings.
    AdapterSettingsReader(*machine.store).ReadAdapterSettings({kAdapterA, "0007", {}}, true, fields);
    EXPECT_TRUE(fields.isEmpty(kGatewayField));
    EXPECT_EQ(fields.octets(kIpAddressField), (Octets{"192", "168", "1", "10"}));
}

TEST(TcpipReadAdapterSettings, Reads9xTransportAndDns)
{
    const struct
    {
        const char* name;
        const char* address;
        const char* mask;
        bool dhcp;
        Octets ip;
    } cases[] = {
        {"0.0.0.0 with a mask is static", "0.0.0.0", "255.255.255.0", false, {"0", "0", "0", "0"}},
        {"both 0.0.0.0 is DHCP", "0.0.0.0", "0.0.0.0", true, {}},
        {"stored with leading zeros", "192.168.001.010", "255.255.255.0", false, {"192", "168", "1", "10"}},
        {"out of range", "300.1.1.1", "255.0.0.0", false, {"44", "1", "1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpipTestMachine machine("9x-machine.reg");
        registry::Key transport = machine.key(std::string(kNetTransKey) + "\\0001");
        transport.setString("IPAddress", c.address);
        transport.setString("IPMask", c.mask);
        TcpipFields fields;
        AdapterSettingsReader(*machine.store).ReadAdapterSettings({"0001", {}, {}}, false, fields);
        EXPECT_EQ(fields.dhcp, c.dhcp);
        EXPECT_EQ(fields.octets(kIpAddressField), c.ip);
        EXPECT_EQ(fields.octets(kGatewayField), (Octets{"192", "168", "0", "1"}));
    }

    TcpipTestMachine machine("9x-machine.reg");
    const AdapterSettingsReader reader(*machine.store);
    TcpipFields fields;
    // readDns9x reads the MSTCP key: with EnableDNS on, it fills host, domain, the DNS server and
    // the search list.
    reader.readDns9x(fields);
    EXPECT_TRUE(fields.dns);
    EXPECT_EQ(fields.host, "kitchen");
    EXPECT_EQ(fields.domain, "home.example");
    EXPECT_EQ(fields.octets(kDnsServerField), (Octets{"192", "168", "0", "53"}));
    EXPECT_EQ(fields.searchList, "home.example");

    // With EnableDNS set to 0, only the flag is cleared and the other fields keep what they held.
    machine.key(kMstcpKey).setString("EnableDNS", "0");
    TcpipFields switchedOff;
    switchedOff.host = "kept";
    reader.readDns9x(switchedOff);
    EXPECT_FALSE(switchedOff.dns);
    EXPECT_EQ(switchedOff.host, "kept");
}

}  // namespace
}  // namespace kavex::discovery
