/*
 * Checks copyFile through a table of source and target states, each in a fresh folder. Each row
 * compares the returned Windows error, the target's content afterwards, and the folder listing
 * before and after, so a stray temporary file fails the row. Further tests check that mode bits
 * and modification time carry over and that a folder source is refused.
 */
#include "platform/files/FileCopy.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include <sys/stat.h>

namespace kavex::files {
namespace {

using kavex::testing::TemporaryFolder;

enum class Target { Missing, File, ReadOnlyFile, Folder, InMissingFolder };

struct CopyCase
{
    const char* name;
    bool sourceExists;
    Target target;
    bool failIfExists;
    win32::LONG expectedError;
    std::optional<std::string> expectedTarget;  // content afterwards; nullopt: no such file
};

// Lists the names of the folder's direct entries only; a set makes the comparison independent of
// listing order.
std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileCopy, CopiesOrRefusesAndNeverLeavesPartialFiles)
{
    const CopyCase cases[] = {
        {"new target", true, Target::Missing, true, win32::ERROR_SUCCESS, "new"},
        {"existing target kept when it may not be replaced", true, Target::File, true, win32::ERROR_FILE_EXISTS, "old"},
        {"existing target replaced", true, Target::File, false, win32::ERROR_SUCCESS, "new"},
        {"read-only target is not replaced", true, Target::ReadOnlyFile, false, win32::ERROR_ACCESS_DENIED, "old"},
        {"target is a folder", true, Target::Folder, false, win32::ERROR_ACCESS_DENIED, std::nullopt},
        {"target folder missing", true, Target::InMissingFolder, false, win32::ERROR_PATH_NOT_FOUND, std::nullopt},
        {"missing source leaves the target alone", false, Target::File, false, win32::ERROR_FILE_NOT_FOUND, "old"},
    };
    for (const CopyCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh folder per row keeps one row's files out of the next.
        TemporaryFolder folder;
        const std::filesystem::path source = folder.path() / "lprmon.dl_";
        if (row.sourceExists)
            folder.write("lprmon.dl_", "new");
        std::filesystem::path target = folder.path() / "lprmon.dll";
        switch (row.target) {
        case Target::Missing:
            break;
        case Target::File:
            folder.write("lprmon.dll", "old");
            break;
        case Target::ReadOnlyFile:
            folder.write("lprmon.dll", "old");
            // perms(0444) replaces the mode outright, leaving no write bit.
            std::filesystem::permissions(target, std::filesystem::perms(0444));
            break;
        case Target::Folder:
            std::filesystem::create_directory(target);
            break;
        case Target::InMissingFolder:
            // The target's parent folder system32 is never created.
            target = folder.path() / "system32" / "lprmon.dll";
            break;
        }
        const std::set<std::string> before = namesIn(folder.path());

        EXPECT_EQ(copyFile(source, target, row.failIfExists), row.expectedError);

        if (row.expectedTarget) {
            EXPECT_EQ(TemporaryFolder::read(target), *row.expectedTarget);
        } else if (row.target != Target::Folder) {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        std::set<std::string> expectedNames = before;
        // Only a successful copy may add an entry, the target's own name; every failed row must
        // leave the listing exactly as it was.
        if (row.expectedError == win32::ERROR_SUCCESS)
            expectedNames.insert(target.filename().string());
        EXPECT_EQ(namesIn(folder.path()), expectedNames) << "no temporary file may stay behind";
    }
}

TEST(FileCopy, KeepsPermissionBitsAndModificationTime)
{
    TemporaryFolder folder;
    const std::filesystem::path source = folder.write("vyromon.dl_", std::string(200000, 'm'));
    // 0751 sets different bits for owner, group and others, so a target given any default mode
    // would differ.
    std::filesystem::permissions(source, std::filesystem::perms(0751));
    // Moved a day back, so the target's time cannot match just by being written at the same
    // moment.
    const auto modified = std::filesystem::last_write_time(source) - std::chrono::hours(24);
    std::filesystem::last_write_time(source, modified);
    const std::filesystem::path target = folder.path() / "vyromon.dll";

    ASSERT_EQ(copyFile(source, target, false), win32::ERROR_SUCCESS);

    EXPECT_EQ(TemporaryFolder::read(target), std::string(200000, 'm'));
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0751));
    EXPECT_EQ(std::filesystem::last_write_time(target), modified);
}

TEST(FileCopy, SourceThatIsAFolderIsRefused)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "source");

    EXPECT_EQ(copyFile(folder.path() / "source", folder.path() / "target", false), win32::ERROR_ACCESS_DENIED);
    // The refused copy must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "target"));
}

}  // namespace
}  // namespace kavex::files
