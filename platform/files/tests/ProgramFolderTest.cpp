#include "platform/files/ProgramFolder.h"

#include <gtest/gtest.h>

namespace kavex::files {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(std::filesystem::canonical(programFolder()), std::filesystem::canonical(TEST_PROGRAM_FOLDER));
}

}  // namespace
}  // namespace kavex::files
