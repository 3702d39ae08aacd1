#include "platform/files/ProgramFolder.h"

#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kavex::files {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(std::filesystem::canonical(programFolder()), std::filesystem::canonical(TEST_PROGRAM_FOLDER));
}

TEST(ProgramFolder, AnInstalledProgramKeepsItsFilesInThePrefixsDataFolder)
{
    const testing::TemporaryFolder root;
    const std::filesystem::path bin = root.path() / "usr" / "bin";
    std::filesystem::create_directories(bin);
    // In a build folder, or before the data folder is installed: beside the program.
    EXPECT_EQ(programDataFolder(bin), bin);
    EXPECT_EQ(programDataFolder({}), std::filesystem::path());

    root.write("usr/share/kavex/Discovery.deu", "[FormMain]\n");
    EXPECT_EQ(programDataFolder(bin), root.path() / "usr" / "share" / "kavex");
}

}  // namespace
}  // namespace kavex::files
