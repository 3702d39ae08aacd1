#pragma once
// Where a Windows path lives on this machine. Every file operation of the
// platform layer takes its path through mapWindowsPath, so the programs can keep
// the paths they build ("%s\%s.dll" from the system folder) as Windows has them.
//
// The rule:
// - Backslashes and slashes both separate components; empty components vanish.
// - "X:" (any drive letter) is the folder <machine>/drive_x, letter in lower
//   case, so "C:\WINDOWS\system32" is <machine>/drive_c/WINDOWS/system32.
//   "." and ".." are resolved there and never climb above the drive, as on
//   Windows.
// - Any other path stays as it is: absolute Linux paths stay absolute (the
//   system folder is handed out as one), relative paths stay relative.
// - Case: a component that does not exist with the given spelling matches an
//   existing entry of its folder whose name differs only in ASCII case; when
//   several do, the first in byte order wins, so the answer never depends on
//   the order of the folder listing. A component that matches nothing keeps
//   the caller's spelling, and so does everything below it: a file that is
//   about to be created gets the name the program asked for.
// - The text ends at its first NUL character, as a Windows call would read it.

#include <filesystem>
#include <string_view>

namespace kavex::files {

std::filesystem::path mapWindowsPath(std::string_view windowsPath, const std::filesystem::path& machineFolder);

}  // namespace kavex::files
