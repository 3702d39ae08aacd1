#pragma once
// The Windows file calls of the programs, taking Windows paths and working in
// the emulated machine: each path goes through mapWindowsPath (WindowsPath.h)
// with this machine folder, then to the Linux call.

#include "platform/files/Library.h"
#include "platform/win32/Win32Types.h"

#include <filesystem>
#include <string_view>

namespace kavex::files {

class FileSystem
{
public:
    explicit FileSystem(std::filesystem::path machineFolder);

    std::filesystem::path toLinuxPath(std::string_view windowsPath) const;

    // As fileAttributes() (FileAttributes.h).
    win32::DWORD getFileAttributes(std::string_view path) const;

    // As copyFile() (FileCopy.h).
    win32::LONG copyFile(std::string_view source, std::string_view target, bool failIfExists) const;

    // As Library::load().
    win32::LONG loadLibrary(std::string_view path, Library& library) const;

private:
    std::filesystem::path m_machineFolder;
};

}  // namespace kavex::files
