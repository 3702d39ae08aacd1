#include "platform/net/PacketDriver.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"

#include <gtest/gtest.h>

#include <string>

namespace kavex::net {
namespace {

using kavex::testing::TemporaryFolder;

const std::string kNtClass = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
const std::string k9xClass = "System\\CurrentControlSet\\Services\\Class\\Net\\";

registry::Key createKey(registry::Store& store, const std::string& path)
{
    registry::Key key;
    // EXPECT_EQ rather than ASSERT_EQ, so a failed creation is recorded and the returned key is
    // still used.
    EXPECT_EQ(store.createKey(registry::RootKey::LocalMachine, path, key), win32::ERROR_SUCCESS);
    return key;
}

void addNtAdapter(registry::Store& store, const std::string& subKey, const char* guid)
{
    EXPECT_EQ(createKey(store, kNtClass + subKey).setString("NetCfgInstanceId", guid), win32::ERROR_SUCCESS);
}

struct OpenCase
{
    const char* deviceName;
    bool expected;
};

TEST(PacketDriver, OpensTheAdaptersTheMachineSaysArePresent)
{
    TemporaryFolder machine;
    registry::Store store(machine.path());
    addNtAdapter(store, "0007", "{11111111-AAAA-4000-8000-000000000001}");
    // createKey is called again on a path already made, to add a second value to the same adapter
    // key.
    createKey(store, kNtClass + "0007").setDword("AdapterPresent", 1);
    addNtAdapter(store, "0008", "{22222222-AAAA-4000-8000-000000000002}");
    createKey(store, kNtClass + "0008").setDword("AdapterPresent", 0);
    addNtAdapter(store, "0009", "{33333333-AAAA-4000-8000-000000000003}");
    addNtAdapter(store, "0010", "{44444444-AAAA-4000-8000-000000000004}");
    // A string "1" rather than a DWORD: the table expects this adapter not to open.
    createKey(store, kNtClass + "0010").setString("AdapterPresent", "1");
    createKey(store, k9xClass + "0002").setDword("AdapterPresent", 1);
    createKey(store, k9xClass + "0003");
    // A nested key with AdapterPresent set; the table expects "0002\Sub" not to open.
    createKey(store, k9xClass + "0002\\Sub").setDword("AdapterPresent", 1);

    const OpenCase cases[] = {
        {"\\Device\\{11111111-AAAA-4000-8000-000000000001}", true},
        {"\\DEVICE\\{11111111-aaaa-4000-8000-000000000001}", true},
        {"\\Device\\{22222222-AAAA-4000-8000-000000000002}", false},
        {"\\Device\\{33333333-AAAA-4000-8000-000000000003}", false},
        {"\\Device\\{44444444-AAAA-4000-8000-000000000004}", false},
        {"\\Device\\{99999999-AAAA-4000-8000-000000000009}", false},
        {"\\Device\\", false},
        {"{11111111-AAAA-4000-8000-000000000001}", false},
        {"0002", true},
        {"0003", false},
        {"0004", false},
        {"0002\\Sub", false},
        {"", false},
    };
    const PacketDriver driver(store);
    for (const OpenCase& row : cases) {
        SCOPED_TRACE(row.deviceName);
        EXPECT_EQ(driver.canOpenAdapter(row.deviceName), row.expected);
    }
}

TEST(PacketDriver, NothingOpensOnAnEmptyMachine)
{
    TemporaryFolder machine;
    registry::Store store(machine.path());
    const PacketDriver driver(store);

    EXPECT_FALSE(driver.canOpenAdapter("\\Device\\{11111111-AAAA-4000-8000-000000000001}"));
    EXPECT_FALSE(driver.canOpenAdapter("0000"));
}

}  // namespace
}  // namespace kavex::net
