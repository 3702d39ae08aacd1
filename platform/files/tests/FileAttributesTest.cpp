/*
 * Checks fileAttributes against a table of files and folders created with given modes, then checks
 * that FileSystem's getFileAttributes reaches a file through a Windows path whose case differs.
 */
#include "platform/files/FileAttributes.h"
#include "platform/files/FileSystem.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kavex::files {
namespace {

using kavex::testing::TemporaryFolder;

enum class Kind { Missing, File, Folder };

struct AttributeCase
{
    const char* name;
    const char* relativePath;
    Kind kind;
    // Applied with chmod after creation, so the umask cannot alter it.
    mode_t mode;
    win32::DWORD expected;
};

TEST(FileAttributes, FollowKindNameAndWriteBits)
{
    TemporaryFolder folder;
    const AttributeCase cases[] = {
        {"missing file", "missing.dll", Kind::Missing, 0, INVALID_FILE_ATTRIBUTES},
        {"inside a missing folder", "nowhere/missing.dll", Kind::Missing, 0, INVALID_FILE_ATTRIBUTES},
        {"plain writable file", "plain.dll", Kind::File, 0644, FILE_ATTRIBUTE_NORMAL},
        {"writable by the group only", "group.dll", Kind::File, 0464, FILE_ATTRIBUTE_NORMAL},
        {"no write bit", "readonly.dll", Kind::File, 0444, FILE_ATTRIBUTE_READONLY},
        {"dot file", ".hidden", Kind::File, 0644, FILE_ATTRIBUTE_HIDDEN},
        {"folder", "folder", Kind::Folder, 0755, FILE_ATTRIBUTE_DIRECTORY},
        {"read-only hidden folder", ".store", Kind::Folder, 0555,
         FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
    };
    for (const AttributeCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path file = folder.path() / row.relativePath;
        // Missing rows create nothing; the missing-folder row also covers a path whose parent does
        // not exist.
        if (row.kind == Kind::File)
            folder.write(row.relativePath, "x");
        if (row.kind == Kind::Folder)
            std::filesystem::create_directory(file);
        if (row.kind != Kind::Missing) {
            ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
        }
        EXPECT_EQ(fileAttributes(file), row.expected);
    }
}

TEST(FileAttributes, ReadThroughAWindowsPath)
{
    TemporaryFolder machine;
    machine.write("drive_c/Kavex/vyromon.dl_", "x");
    const FileSystem files(machine.path());

    // Drive C, the folder Kavex and the upper-case file name are each found by case matching; the
    // sibling lprmon.dl_ was never written.
    EXPECT_EQ(files.getFileAttributes("C:\\kavex\\VYROMON.DL_"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(files.getFileAttributes("C:\\kavex\\lprmon.dl_"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace kavex::files
