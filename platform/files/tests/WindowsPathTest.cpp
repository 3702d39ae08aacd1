/*
 * Checks mapWindowsPath against path tables, first in an empty machine folder where no case match
 * can succeed, then beside entries spelled in other cases. A final test copies a file with
 * FileSystem using two different spellings of one folder.
 */
#include "platform/files/FileSystem.h"
#include "platform/files/WindowsPath.h"
#include "platform/files/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace kavex::files {
namespace {

using kavex::testing::TemporaryFolder;

// "<M>" in a row stands for the machine folder of the test.
std::string withMachine(std::string text, const std::filesystem::path& machine)
{
    // Only the first "<M>" is replaced; each row holds at most one.
    if (std::string::size_type at = text.find("<M>"); at != std::string::npos)
        text.replace(at, 3, machine.string());
    return text;
}

struct PathCase
{
    const char* name;
    std::string windowsPath;
    std::string expected;
};

TEST(WindowsPath, MapsDrivesSeparatorsAndDotsWhenNothingExists)
{
    TemporaryFolder machine;
    // In the empty machine folder every spelling comes out as given. The relative row is matched
    // against the test's current folder, so it uses a folder name expected not to exist there.
    const PathCase cases[] = {
        {"drive C holds the system folder", "C:\\WINDOWS\\system32\\lprmon.dll", "<M>/drive_c/WINDOWS/system32/lprmon.dll"},
        {"drive letter in either case, slashes too", "c:/Program Files/Kavex", "<M>/drive_c/Program Files/Kavex"},
        {"bare drive", "D:", "<M>/drive_d"},
        {"doubled and trailing separators vanish", "C:\\a\\\\b\\", "<M>/drive_c/a/b"},
        {"dots resolve inside the drive", "C:\\a\\.\\b\\..\\c", "<M>/drive_c/a/c"},
        {"dot-dot never climbs above the drive", "C:\\WINDOWS\\..\\..\\..\\etc\\passwd", "<M>/drive_c/etc/passwd"},
        {"relative path stays relative", "kavex-no-such-folder\\Spoolkit.cht", "kavex-no-such-folder/Spoolkit.cht"},
        {"Linux absolute path stays absolute", "<M>/lib\\vyromon.dl_", "<M>/lib/vyromon.dl_"},
        {"text ends at its first NUL", std::string("C:\\good\0bad", 11), "<M>/drive_c/good"},
        {"empty text", "", ""},
    };
    for (const PathCase& row : cases) {
        SCOPED_TRACE(row.name);
        // withMachine also runs on the input, because the Linux-path rows begin with the machine
        // folder. The NUL row is built with an explicit length of 11, so the NUL and "bad" stay in
        // the string.
        EXPECT_EQ(mapWindowsPath(withMachine(row.windowsPath, machine.path()), machine.path()).string(),
                  withMachine(row.expected, machine.path()));
    }
}

TEST(WindowsPath, FindsExistingEntriesWhoseCaseDiffers)
{
    TemporaryFolder machine;
    // Both/both and DATA/Data side by side need a case-sensitive file system.
    machine.write("drive_c/Windows/System32/LprMon.dll", "x");
    machine.write("drive_c/Both/x", "");
    machine.write("drive_c/both/x", "");
    machine.write("drive_c/DATA/x", "");
    machine.write("drive_c/Data/x", "");

    // "data" exists in neither spelling, so DATA and Data compete, and DATA wins because 'A' sorts
    // before 'a'. "both" exists exactly and needs no listing.
    const PathCase cases[] = {
        {"every component matched", "C:\\WINDOWS\\system32\\lprmon.dll", "<M>/drive_c/Windows/System32/LprMon.dll"},
        {"a new file keeps the caller's name", "C:\\WINDOWS\\SYSTEM32\\New.DLL", "<M>/drive_c/Windows/System32/New.DLL"},
        {"below a missing folder the spelling is kept", "C:\\windows\\NewFolder\\system32",
         "<M>/drive_c/Windows/NewFolder/system32"},
        {"the exact spelling wins", "C:\\both", "<M>/drive_c/both"},
        {"several variants: first in byte order", "C:\\data", "<M>/drive_c/DATA"},
        {"Linux paths are matched too", "<M>\\DRIVE_C\\windows", "<M>/drive_c/Windows"},
    };
    for (const PathCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mapWindowsPath(withMachine(row.windowsPath, machine.path()), machine.path()).string(),
                  withMachine(row.expected, machine.path()));
    }
}

TEST(WindowsPath, FileSystemWorksInItsMachineFolder)
{
    TemporaryFolder machine;
    machine.write("drive_c/Kavex/vyromon.dl_", "monitor");
    const FileSystem files(machine.path());

    // Both paths resolve into drive_c/Kavex; the target does not exist, so it keeps the caller's
    // lower-case name vyromon.dll.
    EXPECT_EQ(files.copyFile("C:\\KAVEX\\VYROMON.DL_", "c:\\kavex\\vyromon.dll", true), win32::ERROR_SUCCESS);
    EXPECT_EQ(TemporaryFolder::read(machine.path() / "drive_c/Kavex/vyromon.dll"), "monitor");
}

}  // namespace
}  // namespace kavex::files
