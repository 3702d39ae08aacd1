/*
 * Checks machineFolderFrom's order of choice: the machine folder when it is set and not empty,
 * then XDG_DATA_HOME only when it is absolute, then home. kavex/machine or
 * .local/share/kavex/machine is appended to the last two.
 */
#include "platform/registry/MachineFolder.h"

#include <gtest/gtest.h>

namespace kavex::registry {
namespace {

TEST(RegistryMachineFolder, FollowsTheEnvironmentInOrder)
{
    struct Case
    {
        const char* name;
        const char* machineDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"machine folder wins", "/m", "/xdg", "/home/u", "/m"},
        {"empty machine folder is unset", "", "/xdg", "/home/u", "/xdg/kavex/machine"},
        {"data home next", nullptr, "/xdg", "/home/u", "/xdg/kavex/machine"},
        {"relative data home is ignored", nullptr, "xdg", "/home/u", "/home/u/.local/share/kavex/machine"},
        {"home last", nullptr, nullptr, "/home/u", "/home/u/.local/share/kavex/machine"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case name, since all the cases share one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(machineFolderFrom(c.machineDir, c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace kavex::registry
