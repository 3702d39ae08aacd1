#pragma once
// The programs' file version: the four numbers of the CMake project version,
// compiled in, where Windows would read the executable's version resource.

#include "platform/win32/Win32Types.h"

namespace kavex::system {

struct FileVersion
{
    win32::WORD majorVersion = 0;
    win32::WORD minorVersion = 0;
    win32::WORD release = 0;
    win32::WORD build = 0;

    bool operator==(const FileVersion&) const = default;
};

FileVersion programFileVersion();

}  // namespace kavex::system
