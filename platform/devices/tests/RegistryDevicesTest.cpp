/*
 * Tests RegistryDevices on a real registry::Store in a temporary folder, which SetUp seeds with
 * two instances: one with a service and status, one with neither. One test covers enumeration, the
 * size-then-copy service property and the status lookup; the other disables and enables the card,
 * then makes the hive file read-only so a change is refused.
 */
#include "platform/devices/RegistryDevices.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "platform/registry/Store.h"

#include <gtest/gtest.h>

#include <string>

namespace kavex::devices {
namespace {

// The tests expect this instance at index 0 and kNoService at index 1.
const std::string kCard = std::string(kDeviceEnumKey) + "\\PCI\\VEN_8086\\1";
// An instance with no values: no service and no DevNodeStatus.
const std::string kNoService = std::string(kDeviceEnumKey) + "\\ROOT\\LEGACY\\0000";

class RegistryDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry::Key card;
        ASSERT_EQ(store.createKey(registry::RootKey::LocalMachine, kCard, card), win32::ERROR_SUCCESS);
        // Fifteen characters, so the property needs 16 bytes and a 4-byte buffer is too small.
        card.setString("Service", "LongServiceName");
        // Only DN_DISABLEABLE, so disabling must add DN_HAS_PROBLEM without losing it.
        card.setDword("DevNodeStatus", DN_DISABLEABLE);
        registry::Key legacy;
        ASSERT_EQ(store.createKey(registry::RootKey::LocalMachine, kNoService, legacy), win32::ERROR_SUCCESS);
    }

    SP_DEVINFO_DATA deviceAt(const DeviceInfoSet& set, win32::DWORD index)
    {
        SP_DEVINFO_DATA device;
        // EXPECT because ASSERT cannot return a value; on failure DevInst stays 0.
        EXPECT_EQ(set.enumDeviceInfo(index, device), win32::ERROR_SUCCESS);
        return device;
    }

    kavex::testing::TemporaryFolder machine;
    // Members are built in order: the folder before the store using its path, the store before the
    // devices referring to it.
    registry::Store store{machine.path()};
    RegistryDevices devices{store};
};

TEST_F(RegistryDevicesTest, EnumeratesInstancesAndTheirServiceProperty)
{
    const auto set = devices.getClassDevs(DIGCF_PRESENT | DIGCF_ALLCLASSES);
    ASSERT_TRUE(set);
    SP_DEVINFO_DATA device;
    EXPECT_EQ(set->enumDeviceInfo(2, device), win32::ERROR_NO_MORE_ITEMS);

    const SP_DEVINFO_DATA card = deviceAt(*set, 0);
    std::uint8_t small[4] = {};
    win32::DWORD required = 0;
    EXPECT_EQ(set->getDeviceRegistryProperty(card, SPDRP_SERVICE, small, sizeof small, &required),
              win32::ERROR_INSUFFICIENT_BUFFER);
    // The size arrives even though the copy failed.
    EXPECT_EQ(required, 16u);
    std::vector<std::uint8_t> buffer(required);
    ASSERT_EQ(set->getDeviceRegistryProperty(card, SPDRP_SERVICE, buffer.data(), required, nullptr),
              win32::ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()), "LongServiceName");

    const SP_DEVINFO_DATA legacy = deviceAt(*set, 1);
    EXPECT_EQ(set->getDeviceRegistryProperty(legacy, SPDRP_SERVICE, buffer.data(), required, nullptr),
              win32::ERROR_INVALID_DATA);
    win32::DWORD status = 0;
    win32::DWORD problem = 0;
    // Without DevNodeStatus the legacy node reads as missing.
    EXPECT_EQ(devices.getDevNodeStatus(legacy.DevInst, status, problem), CR_NO_SUCH_DEVNODE);
    EXPECT_EQ(devices.getDevNodeStatus(card.DevInst, status, problem), CR_SUCCESS);
    EXPECT_EQ(status, DN_DISABLEABLE);
    EXPECT_EQ(devices.getClassDevs(DIGCF_PRESENT), nullptr) << "only the set of all classes is known";
}

TEST_F(RegistryDevicesTest, PropertyChangeDisablesAndEnables)
{
    const auto set = devices.getClassDevs(DIGCF_PRESENT | DIGCF_ALLCLASSES);
    const SP_DEVINFO_DATA card = deviceAt(*set, 0);
    EXPECT_EQ(set->changeState(card), win32::ERROR_INVALID_PARAMETER) << "no request set";

    SP_PROPCHANGE_PARAMS params;
    // A default request has no install function.
    EXPECT_EQ(set->setClassInstallParams(card, params), win32::ERROR_INVALID_PARAMETER) << "no install function";
    params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
    params.StateChange = DICS_DISABLE;
    params.Scope = DICS_FLAG_CONFIGSPECIFIC;
    ASSERT_EQ(set->setClassInstallParams(card, params), win32::ERROR_SUCCESS);
    ASSERT_EQ(set->changeState(card), win32::ERROR_SUCCESS);
    win32::DWORD status = 0;
    win32::DWORD problem = 0;
    ASSERT_EQ(devices.getDevNodeStatus(card.DevInst, status, problem), CR_SUCCESS);
    EXPECT_EQ(status, DN_DISABLEABLE | DN_HAS_PROBLEM);
    EXPECT_EQ(problem, CM_PROB_DISABLED);

    params.StateChange = DICS_ENABLE;
    ASSERT_EQ(set->setClassInstallParams(card, params), win32::ERROR_SUCCESS);
    ASSERT_EQ(set->changeState(card), win32::ERROR_SUCCESS);
    ASSERT_EQ(devices.getDevNodeStatus(card.DevInst, status, problem), CR_SUCCESS);
    EXPECT_EQ(status, DN_DISABLEABLE);
    EXPECT_EQ(problem, 0u);

    // Removes every permission bit of the machine hive, then gives back owner read, leaving it
    // read-only.
    std::filesystem::permissions(machine.path() / "HKEY_LOCAL_MACHINE.reg", std::filesystem::perms::all,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(machine.path() / "HKEY_LOCAL_MACHINE.reg", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    // The enable request is still stored, so only the write to the hive can fail.
    EXPECT_EQ(set->changeState(card), win32::ERROR_ACCESS_DENIED) << "a read-only machine keeps its devices";
}

}  // namespace
}  // namespace kavex::devices
