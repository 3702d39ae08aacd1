/*
 * Checks Library against shared objects from TEST_MONITOR_V7 and TEST_MONITOR_V9, whose
 * LprGetVersion the tests expect to return 7 and 9. Each file is copied into a fresh folder under
 * a Windows name before loading. The tests cover load results by file kind, symbol lookup before
 * and after free, reloading a replaced file, a loaded library outliving an overwrite of its file,
 * and a move of ownership.
 */
#include "platform/files/Library.h"
#include "platform/files/FileCopy.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kavex::files {
namespace {

using kavex::testing::TemporaryFolder;
using GetVersion = std::uint32_t();

struct LoadCase
{
    const char* name;
    const char* fileName;
    const char* sourceFile;  // copied under fileName; nullptr: no file
    const char* content;     // written when there is no source file
    win32::LONG expectedLoad;
};

TEST(Library, LoadsSharedObjectsUnderWindowsNamesOnly)
{
    // The text starting with MZ and the empty file both exist but are no shared objects, so they
    // must fail with ERROR_BAD_FORMAT rather than ERROR_MOD_NOT_FOUND.
    const LoadCase cases[] = {
        {"monitor as .dll", "lprmon.dll", TEST_MONITOR_V7, nullptr, win32::ERROR_SUCCESS},
        {"monitor as .dl_", "vyromon.dl_", TEST_MONITOR_V7, nullptr, win32::ERROR_SUCCESS},
        {"missing file", "lprmon.dll", nullptr, nullptr, win32::ERROR_MOD_NOT_FOUND},
        {"text, not a shared object", "lprmon.dll", nullptr, "MZ this is no library\n", win32::ERROR_BAD_FORMAT},
        {"empty file", "lprmon.dll", nullptr, "", win32::ERROR_BAD_FORMAT},
    };
    for (const LoadCase& row : cases) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / row.fileName;
        if (row.sourceFile != nullptr) {
            // failIfExists can be true because the fresh folder holds no such file yet.
            ASSERT_EQ(copyFile(row.sourceFile, file, true), win32::ERROR_SUCCESS);
        } else if (row.content != nullptr) {
            folder.write(row.fileName, row.content);
        }

        Library library;
        EXPECT_EQ(library.load(file), row.expectedLoad);
        EXPECT_EQ(library.isLoaded(), row.expectedLoad == win32::ERROR_SUCCESS);
        if (row.expectedLoad == win32::ERROR_BAD_FORMAT) {
            // Every ERROR_BAD_FORMAT path of load leaves a message.
            EXPECT_FALSE(library.loaderMessage().empty());
        }
    }
}

TEST(Library, FindsExportsAndReportsMissingOnes)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "lprmon.dll";
    ASSERT_EQ(copyFile(TEST_MONITOR_V7, file, true), win32::ERROR_SUCCESS);
    Library library;
    ASSERT_EQ(library.load(file), win32::ERROR_SUCCESS);

    // It starts at -1, which no expected result equals, so each check sees a value that
    // procAddress stored.
    win32::LONG error = -1;
    GetVersion* getVersion = library.function<GetVersion>("LprGetVersion", &error);
    ASSERT_NE(getVersion, nullptr);
    EXPECT_EQ(error, win32::ERROR_SUCCESS);
    EXPECT_EQ(getVersion(), 7u);

    EXPECT_EQ(library.procAddress("LprGetVersionEx", &error), nullptr);
    EXPECT_EQ(error, win32::ERROR_PROC_NOT_FOUND);

    // After free the handle is null, so lookups give ERROR_INVALID_HANDLE without calling dlsym.
    library.free();
    EXPECT_EQ(library.procAddress("LprGetVersion", &error), nullptr);
    EXPECT_EQ(error, win32::ERROR_INVALID_HANDLE);
}

// The upgrade: read both versions, unload, copy the new file over the old
// one, and the next load must see the new version.
TEST(Library, FreedLibraryIsReloadedFromTheReplacedFile)
{
    TemporaryFolder folder;
    const std::filesystem::path installed = folder.path() / "lprmon.dll";
    ASSERT_EQ(copyFile(TEST_MONITOR_V7, installed, true), win32::ERROR_SUCCESS);
    {
        Library library;
        ASSERT_EQ(library.load(installed), win32::ERROR_SUCCESS);
        EXPECT_EQ(library.function<GetVersion>("LprGetVersion")(), 7u);
    }
    // With failIfExists false, the installed file is overwritten.
    ASSERT_EQ(copyFile(TEST_MONITOR_V9, installed, false), win32::ERROR_SUCCESS);

    Library library;
    ASSERT_EQ(library.load(installed), win32::ERROR_SUCCESS);
    EXPECT_EQ(library.function<GetVersion>("LprGetVersion")(), 9u);
}

// Replacing a file that is loaded must not change the code the program runs.
TEST(Library, LoadedLibrarySurvivesACopyOverItsFile)
{
    TemporaryFolder folder;
    const std::filesystem::path installed = folder.path() / "lprmon.dll";
    ASSERT_EQ(copyFile(TEST_MONITOR_V7, installed, true), win32::ERROR_SUCCESS);
    Library library;
    ASSERT_EQ(library.load(installed), win32::ERROR_SUCCESS);
    GetVersion* getVersion = library.function<GetVersion>("LprGetVersion");
    ASSERT_NE(getVersion, nullptr);

    const std::filesystem::path junk = folder.write("junk", std::string(100, '\0'));
    // This overwrites the file that is still loaded; getVersion returning 7 afterwards shows the
    // code already loaded was not changed.
    ASSERT_EQ(copyFile(junk, installed, false), win32::ERROR_SUCCESS);

    EXPECT_EQ(getVersion(), 7u);
}

TEST(Library, MoveHandsOverTheLibrary)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "lprmon.dll";
    ASSERT_EQ(copyFile(TEST_MONITOR_V7, file, true), win32::ERROR_SUCCESS);
    Library first;
    ASSERT_EQ(first.load(file), win32::ERROR_SUCCESS);

    Library second = std::move(first);

    // The moved-from Library holds a null handle, so its destructor cannot close the library that
    // second now owns.
    EXPECT_FALSE(first.isLoaded());
    ASSERT_TRUE(second.isLoaded());
    EXPECT_EQ(second.function<GetVersion>("LprGetVersion")(), 7u);
}

}  // namespace
}  // namespace kavex::files
