#pragma once
// The records of GetVersionExA and GetVersion.

#include "platform/win32/Win32Types.h"

#include <string>

namespace kavex::system {

inline constexpr win32::DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr win32::DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr win32::DWORD VER_PLATFORM_WIN32_NT = 2;

struct OsVersionInfo
{
    win32::DWORD dwMajorVersion = 0;
    win32::DWORD dwMinorVersion = 0;
    // NT line: the build number. Other platforms, as Windows 9x fills it: the
    // build in the low word, major and minor version in the high word's bytes.
    win32::DWORD dwBuildNumber = 0;
    win32::DWORD dwPlatformId = VER_PLATFORM_WIN32s;
    std::string szCSDVersion;  // service pack text, at most 127 characters

    bool operator==(const OsVersionInfo&) const = default;
};

// The machine when its registry says nothing: Windows XP, NT 5.1 build 2600.
OsVersionInfo windowsXp();

// GetVersion's number: major version in the low byte, minor in the next; the
// high word holds the build below bit 15, and bit 15 (bit 31 of the whole) is
// set on every platform but NT.
win32::DWORD packedVersion(const OsVersionInfo& version);

}  // namespace kavex::system
