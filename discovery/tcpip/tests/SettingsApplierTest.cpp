/*
 * Tests SettingsApplier::apply against NT and 9x registry fixtures kept in a temporary folder.
 * apply writes TcpipFields for one AdapterSlot into the registry store and returns an ApplyResult
 * holding whether an address changed, the adapter's service, a failure text and any warnings. On
 * the NT line it also writes a network script under the folder. The tests read values back through
 * machine.value and watch the folder to see how the hive file and the script are written.
 */
#include "discovery/tcpip/NetworkScript.h"
#include "discovery/tcpip/SettingsApplier.h"
#include "discovery/tcpip/TcpipKeys.h"
#include "discovery/tcpip/tests/TcpipTestMachine.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavex::discovery {
namespace {

const std::string kAdapterA = "{6D1C3A10-5B2E-4C1F-9A11-0000000000A1}";
const std::string kInterfaceA = std::string(kTcpipInterfacesKey) + '\\' + kAdapterA;
// Instance key and class key of the fixture's first NT adapter; the class key 0007 is the name the
// network script uses.
const AdapterSlot kSlotA{kAdapterA, "0007", {}};
// On 9x the instance key names the NetTrans transport entry, here 0001.
const AdapterSlot kSlot9x{"0001", {}, {}};
const std::string kTransport = std::string(kNetTransKey) + "\\0001";

// Only the three address fields are set; every other field keeps its default.
TcpipFields staticFields(Octets ip, Octets mask, Octets gateway)
{
    TcpipFields fields;
    fields.setOctets(kIpAddressField, ip);
    fields.setOctets(kSubnetMaskField, mask);
    fields.setOctets(kGatewayField, gateway);
    return fields;
}

// The NT adapter of the fixture as the dialog reads it.
TcpipFields fixtureAdapterA()
{
    TcpipFields fields = staticFields({"192", "168", "1", "10"}, {"255", "255", "255", "0"}, {"192", "168", "1", "1"});
    fields.setOctets(kPreferredDnsField, {"10", "0", "0", "1"});
    fields.setOctets(kAlternateDnsField, {"10", "0", "0", "2"});
    fields.searchList = "corp.example,lab.example";
    return fields;
}

// One registry value as machine.value renders it: dword and sz with their data, multi with a byte
// count and each string followed by a bar, or <missing> when the value is absent.
struct Expected
{
    std::string path;
    std::string name;
    std::string value;
};

TEST(TcpipApplyNt, WritesEveryValueAndTellsWhetherAnAddressChanged)
{
    TcpipFields dnsOnly = fixtureAdapterA();
    dnsOnly.setOctets(kAlternateDnsField, {"10", "0", "0", "9"});
    TcpipFields toDhcp = fixtureAdapterA();
    toDhcp.dhcp = true;
    TcpipFields noGateway = fixtureAdapterA();
    noGateway.setOctets(kGatewayField, {});
    TcpipFields noDns = fixtureAdapterA();
    noDns.setOctets(kPreferredDnsField, {});
    noDns.setOctets(kAlternateDnsField, {});
    noDns.searchList = "";

    const struct
    {
        const char* name;
        TcpipFields fields;
        bool changed;
        std::vector<Expected> values;
    } cases[] = {
        {"only DNS changed, the second address is dropped", dnsOnly, false,
         {{kInterfaceA, "EnableDHCP", "dword:0"},
          {kInterfaceA, "IPAddress", "multi14:192.168.1.10|"},
          {kInterfaceA, "SubnetMask", "multi15:255.255.255.0|"},
          {kInterfaceA, "DefaultGateway", "multi13:192.168.1.1|"},
          {kInterfaceA, "DefaultGatewayMetric", "multi3:1|"},
          {kInterfaceA, "InterfaceMetric", "dword:1"},
          {kInterfaceA, "NameServer", "sz:10.0.0.1,10.0.0.9"}}},
        {"static to DHCP", toDhcp, true,
         {{kInterfaceA, "EnableDHCP", "dword:1"},
          {kInterfaceA, "IPAddress", "multi260:0.0.0.0|"},
          {kInterfaceA, "SubnetMask", "multi260:0.0.0.0|"}}},
        {"gateway emptied", noGateway, true,
         {{kInterfaceA, "DefaultGateway", "multi2:"}, {kInterfaceA, "DefaultGatewayMetric", "multi3:1|"}}},
        {"no DNS server, no suffix", noDns, false,
         {{kInterfaceA, "NameServer", "sz:"}, {kTcpipParametersKey, "SearchList", "sz:"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpipTestMachine machine("nt-machine.reg");
        const ApplyResult result = SettingsApplier(*machine.store, machine.folder.path()).apply(c.fields, kSlotA, true);
        EXPECT_FALSE(result.failure.has_value());
        EXPECT_EQ(result.SettingsChanged, c.changed);
        // The service name comes from the fixture for adapter A, whatever fields are applied.
        EXPECT_EQ(result.service, "E100B");
        for (const Expected& e : c.values) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(machine.value(e.path, e.name), e.value);
        }
    }
}

TEST(TcpipApplyNt, WritesTheScriptForTheAdapterClassKey)
{
    TcpipTestMachine machine("nt-machine.reg");
    const TcpipFields fields = fixtureAdapterA();
    SettingsApplier(*machine.store, machine.folder.path()).apply(fields, kSlotA, true);
    // The script runs reset all under interface, then sets the static address and mask and the
    // gateway with metric 1, naming the adapter by its class key; DNS servers do not appear in it.
    EXPECT_EQ(kavex::testing::TemporaryFolder::read(networkScriptPath(machine.folder.path())),
              "pushd interface\n"
              "reset all\n"
              "popd\n"
              "pushd interface ip\n"
              "set address name = \"0007\" source = static addr = 192.168.1.10 mask = 255.255.255.0\n"
              "set address name = \"0007\" gateway = 192.168.1.1 gwmetric = 1\n");

    TcpipFields dhcp = staticFields({}, {}, {});
    dhcp.dhcp = true;
    // With DHCP the script ends after the source = dhcp line, with no gateway line.
    EXPECT_EQ(composeNetworkScript({"0007", true, "", "", ""}),
              "pushd interface\nreset all\npopd\npushd interface ip\nset address name = \"0007\" source = dhcp\n");
}

TEST(TcpipApplyNt, ReplacesALinkPlantedUnderTheScriptName)
{
    TcpipTestMachine machine("nt-machine.reg");
    const auto victim = machine.folder.write("victim.txt", "keep me");
    // A link to another file sits where the script goes. apply must leave the target untouched and
    // put a regular file, readable only by its owner, in the link's place.
    const std::filesystem::path script = networkScriptPath(machine.folder.path());
    std::filesystem::create_directory(script.parent_path());
    // The folder is restricted to its owner so that only the link, not the folder, stands in the
    // way.
    std::filesystem::permissions(script.parent_path(), std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(victim, script);
    SettingsApplier(*machine.store, machine.folder.path()).apply(fixtureAdapterA(), kSlotA, true);
    EXPECT_EQ(kavex::testing::TemporaryFolder::read(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(script));
    struct stat status{};
    ASSERT_EQ(::stat(script.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u) << "others may not read or change the script";
}

TEST(TcpipApplyNt, ScriptGoesIntoAFolderOfTheUsersOwnAndAFailureIsReported)
{
    // Another user's file of the script's name in the shared folder is no obstacle.
    TcpipTestMachine machine("nt-machine.reg");
    // The script lives in a subfolder of the shared folder, so a foreign file named like the
    // script at the top level causes no warning.
    machine.folder.write(kNetworkScriptName, "someone else's");
    ApplyResult result = SettingsApplier(*machine.store, machine.folder.path()).apply(fixtureAdapterA(), kSlotA, true);
    EXPECT_TRUE(result.warnings.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(networkScriptPath(machine.folder.path())));

    // Each planted obstacle takes the subfolder's place. The script is then not written and one
    // warning names the reason, yet the registry values are still written and no failure is set.
    const struct
    {
        const char* name;
        void (*plant)(const std::filesystem::path& userFolder);
        const char* reason;
    } cases[] = {
        {"a file in the folder's place", [](const std::filesystem::path& at) { std::ofstream(at) << "x"; },
         "is not a folder"},
        {"a link in the folder's place",
         [](const std::filesystem::path& at) { std::filesystem::create_directory_symlink("/tmp", at); },
         "is not a folder"},
        {"a folder others may write",
         [](const std::filesystem::path& at) {
             std::filesystem::create_directory(at);
             std::filesystem::permissions(at, std::filesystem::perms::all);
         },
         "may be changed by other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpipTestMachine planted("nt-machine.reg");
        c.plant(networkScriptPath(planted.folder.path()).parent_path());
        result = SettingsApplier(*planted.store, planted.folder.path()).apply(fixtureAdapterA(), kSlotA, true);
        ASSERT_EQ(result.warnings.size(), 1);
        EXPECT_TRUE(result.warnings.front().startsWith(QStringLiteral("The network script could not be written: ")));
        EXPECT_TRUE(result.warnings.front().contains(QString::fromLatin1(c.reason))) << result.warnings.front().toStdString();
        // The registry change stands.
        EXPECT_FALSE(result.failure.has_value());
        EXPECT_EQ(planted.value(kInterfaceA, "IPAddress"), "multi14:192.168.1.10|");
    }
}

TEST(TcpipApply, WritesTheHiveOnceForTheWholeRun)
{
    const struct
    {
        const char* fixture;
        const AdapterSlot* slot;
        bool ntStyle;
        TcpipFields fields;
    } cases[] = {
        {"nt-machine.reg", &kSlotA, true, fixtureAdapterA()},
        {"9x-machine.reg", &kSlot9x, false,
         [] {
             TcpipFields fields = staticFields({"192", "168", "0", "20"}, {"255", "255", "255", "0"}, {});
             fields.host = "den";
             return fields;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        TcpipTestMachine machine(c.fixture);
        // Every write of the hive renames a new file into its place.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, machine.folder.path().c_str(), IN_MOVED_TO), 0);
        const ApplyResult result =
            SettingsApplier(*machine.store, machine.folder.path()).apply(c.fields, *c.slot, c.ntStyle);
        EXPECT_FALSE(result.failure.has_value());
        int hiveWrites = 0;
        // Events have variable length: each header is followed by len bytes of name, so the loop
        // steps by both. Only renames onto HKEY_LOCAL_MACHINE.reg count.
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = ::read(watch, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                hiveWrites += event->len > 0 && std::string(event->name) == "HKEY_LOCAL_MACHINE.reg";
                at += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        // Exactly one rename per apply run, on both layouts, however many values were written.
        EXPECT_EQ(hiveWrites, 1);
    }
}

TEST(TcpipApplyNt, ReportsAFailingWriteByTheValueName)
{
    TcpipTestMachine machine("nt-machine.reg");
    // Removing every write bit keeps the hive file from being rewritten, which apply must report
    // as a failure.
    std::filesystem::permissions(machine.folder.path() / "HKEY_LOCAL_MACHINE.reg", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(machine.folder.path() / "HKEY_LOCAL_MACHINE.reg",
                                 std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const ApplyResult result =
        SettingsApplier(*machine.store, machine.folder.path()).apply(fixtureAdapterA(), kSlotA, true);
    ASSERT_TRUE(result.failure.has_value());
    EXPECT_EQ(*result.failure, "Failed to set data for 'EnableDHCP'");
}

TEST(TcpipApply9x, WritesOnlyWhatChanged)
{
    TcpipFields unchanged = staticFields({"0", "0", "0", "0"}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"});
    unchanged.host = "kitchen";
    unchanged.domain = "home.example";
    unchanged.setOctets(kDnsServerField, {"192", "168", "0", "53"});
    unchanged.searchList = "home.example";
    TcpipFields newAddress = unchanged;
    newAddress.setOctets(kIpAddressField, {"192", "168", "0", "20"});
    TcpipFields dhcp = unchanged;
    dhcp.dhcp = true;
    TcpipFields dnsOff = unchanged;
    dnsOff.dns = false;
    TcpipFields noServer = unchanged;
    noServer.setOctets(kDnsServerField, {});

    const std::string mstcp = kMstcpKey;
    const struct
    {
        const char* name;
        TcpipFields fields;
        bool changed;
        std::vector<Expected> values;
    } cases[] = {
        {"the second gateway is dropped", unchanged, true,
         {{kTransport, "IPAddress", "sz:0.0.0.0"},
          {kTransport, "DefaultGateway", "sz:192.168.0.1"},
          {mstcp, "NameServer", "sz:192.168.0.53"}}},
        {"new address", newAddress, true,
         {{kTransport, "IPAddress", "sz:192.168.0.20"}, {kTransport, "IPMask", "sz:255.255.255.0"}}},
        {"DHCP", dhcp, true, {{kTransport, "IPAddress", "sz:0.0.0.0"}, {kTransport, "IPMask", "sz:0.0.0.0"}}},
        {"DNS switched off", dnsOff, true,
         {{mstcp, "EnableDNS", "sz:0"},
          {mstcp, "HostName", "<missing>"},
          {mstcp, "Domain", "<missing>"},
          {mstcp, "NameServer", "<missing>"},
          {mstcp, "SearchList", "<missing>"}}},
        {"DNS without server", noServer, true, {{mstcp, "EnableDNS", "sz:1"}, {mstcp, "NameServer", "sz:"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpipTestMachine machine("9x-machine.reg");
        const ApplyResult result = SettingsApplier(*machine.store, machine.folder.path()).apply(c.fields, kSlot9x, false);
        EXPECT_FALSE(result.failure.has_value());
        EXPECT_EQ(result.SettingsChanged, c.changed);
        for (const Expected& e : c.values) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(machine.value(e.path, e.name), e.value);
        }
        // The 9x line writes no network script.
        EXPECT_FALSE(std::filesystem::exists(networkScriptPath(machine.folder.path())));
    }
}

TEST(TcpipApply9x, DnsAloneIsNoAddressChange)
{
    TcpipTestMachine machine("9x-machine.reg");
    // With the stored gateway reduced to the one in the fields, switching DNS off alone leaves
    // SettingsChanged false.
    machine.key(kTransport).setString("DefaultGateway", "192.168.0.1");
    TcpipFields fields = staticFields({"0", "0", "0", "0"}, {"255", "255", "255", "0"}, {"192", "168", "0", "1"});
    fields.dns = false;
    const ApplyResult result = SettingsApplier(*machine.store, machine.folder.path()).apply(fields, kSlot9x, false);
    EXPECT_FALSE(result.SettingsChanged);
    EXPECT_EQ(machine.value(kMstcpKey, "EnableDNS"), "sz:0");

    // Switching it on again writes every DNS value, even unchanged ones.
    fields.dns = true;
    fields.host = "den";
    // Domain was never set in the fields, so turning DNS on writes it as an empty string.
    SettingsApplier(*machine.store, machine.folder.path()).apply(fields, kSlot9x, false);
    EXPECT_EQ(machine.value(kMstcpKey, "EnableDNS"), "sz:1");
    EXPECT_EQ(machine.value(kMstcpKey, "HostName"), "sz:den");
    EXPECT_EQ(machine.value(kMstcpKey, "Domain"), "sz:");
}

}  // namespace
}  // namespace kavex::discovery
