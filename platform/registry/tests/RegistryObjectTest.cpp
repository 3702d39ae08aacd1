/*
 * Tests RegistryObject over a Store in a temporary folder. It covers opening keys by absolute and
 * relative paths, reading and writing typed values whatever the case of their names, and the
 * toolkit-style messages thrown as RegistryError. It also covers a hive file without write
 * permission.
 */
#include "platform/registry/RegistryObject.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/Store.h"

#include "RegistryTestSupport.h"

#include <gtest/gtest.h>

namespace kavex::registry {
namespace {

using testing::TemporaryFolder;

// Returns the message of a thrown RegistryError, or "no error" when the call returns normally;
// other exceptions pass through.
std::string errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RegistryError& error) {
        return error.what();
    }
    return "no error";
}

TEST(RegistryObject, OpensKeysByAbsoluteAndRelativePaths)
{
    TemporaryFolder machine;
    Store store(machine.path());
    RegistryObject registry(store);
    EXPECT_EQ(registry.rootKey(), RootKey::CurrentUser);
    registry.rootKey(RootKey::LocalMachine);

    // Without create, a key that does not exist fails to open.
    EXPECT_FALSE(registry.openKey("Software\\Kavex", false));
    // A leading backslash starts from the root, and currentPath is reported without it.
    ASSERT_TRUE(registry.openKey("\\Software\\Kavex", true));
    EXPECT_EQ(registry.currentPath(), "Software\\Kavex");
    // A path without a leading backslash is taken below the current key.
    ASSERT_TRUE(registry.openKey("Kavex Wireless Router Utilities", true));
    EXPECT_EQ(registry.currentPath(), "Software\\Kavex\\Kavex Wireless Router Utilities");
    // An empty path keeps the current key open.
    ASSERT_TRUE(registry.openKey("", false));
    EXPECT_EQ(registry.currentPath(), "Software\\Kavex\\Kavex Wireless Router Utilities");
    registry.writeString("Language", "English");
    registry.writeExpandString("Help", "%AppPath%\\Discovery.chm");
    registry.writeInteger("Count", -2);

    EXPECT_TRUE(registry.keyExists("\\Software\\Kavex"));
    EXPECT_FALSE(registry.keyExists("Software"));  // relative: below the current key
    EXPECT_EQ(registry.currentPath(), "Software\\Kavex\\Kavex Wireless Router Utilities");

    // Paths and value names match whatever their case.
    ASSERT_TRUE(registry.openKeyReadOnly("\\SOFTWARE\\KAVEX\\KAVEX WIRELESS ROUTER UTILITIES"));
    EXPECT_EQ(registry.readString("language"), "English");
    EXPECT_EQ(registry.readString("Help"), "%AppPath%\\Discovery.chm");
    EXPECT_EQ(registry.readInteger("Count"), -2);
    EXPECT_TRUE(registry.valueExists("COUNT"));
    // Names keep the spelling they were written with and the order in which they were created.
    EXPECT_EQ(registry.getValueNames(), (std::vector<std::string>{"Language", "Help", "Count"}));
    ASSERT_TRUE(registry.openKeyReadOnly("\\Software"));
    EXPECT_EQ(registry.getKeyNames(), (std::vector<std::string>{"Classes", "Kavex"}));

    // Changing the root closes the current key and leaves an empty path.
    registry.rootKey(RootKey::CurrentUser);
    EXPECT_EQ(registry.currentPath(), "");
    EXPECT_FALSE(registry.keyExists("Software\\Kavex"));
}

TEST(RegistryObject, ReadsAndFailsAsTheToolkitDoes)
{
    TemporaryFolder machine;
    Store store(machine.path());
    RegistryObject registry(store);
    // With no key open, a string read gives empty text but a write throws.
    EXPECT_EQ(registry.readString("Anything"), "");  // no key open
    EXPECT_EQ(errorOf([&] { registry.writeString("Language", "x"); }), "Failed to set data for 'Language'");

    ASSERT_TRUE(registry.openKey("Settings", true));
    registry.writeString("Text", "abc");
    registry.writeInteger("Number", 1);
    // A string that does not exist reads as empty, while an integer that does not exist throws.
    EXPECT_EQ(registry.readString("Missing"), "");
    EXPECT_EQ(errorOf([&] { registry.readString("Number"); }), "Invalid data type for 'Number'");
    EXPECT_EQ(errorOf([&] { registry.readInteger("Missing"); }), "Failed to get data for 'Missing'");
    EXPECT_EQ(errorOf([&] { registry.readInteger("Text"); }), "Invalid data type for 'Text'");
    // Deletion ignores case, and a second deletion finds nothing to delete.
    EXPECT_TRUE(registry.deleteValue("TEXT"));
    EXPECT_FALSE(registry.deleteValue("Text"));
    EXPECT_FALSE(registry.valueExists("Text"));

    ASSERT_TRUE(registry.openKeyReadOnly("\\Settings"));
    // A key opened read-only refuses writes.
    EXPECT_EQ(errorOf([&] { registry.writeInteger("Number", 2); }), "Failed to set data for 'Number'");
}

TEST(RegistryObject, ReadOnlyHiveOpensOnlyForReading)
{
    TemporaryFolder machine;
    {
        Store store(machine.path());
        RegistryObject registry(store);
        registry.rootKey(RootKey::LocalMachine);
        ASSERT_TRUE(registry.openKey("SYSTEM", true));
        registry.writeString("Value", "kept");
    }
    // Leaves only read permission for the owner on the hive file, so any open for writing must
    // fail.
    std::filesystem::permissions(testing::localMachineFile(machine), std::filesystem::perms::owner_read);
    Store store(machine.path());
    RegistryObject registry(store);
    registry.rootKey(RootKey::LocalMachine);
    EXPECT_FALSE(registry.openKey("SYSTEM", false));
    // Create is refused too, for existing and absent keys alike.
    EXPECT_FALSE(registry.openKey("SYSTEM", true));
    EXPECT_FALSE(registry.openKey("Missing", true));
    ASSERT_TRUE(registry.openKeyReadOnly("SYSTEM"));
    EXPECT_EQ(registry.readString("Value"), "kept");
}

}  // namespace
}  // namespace kavex::registry
