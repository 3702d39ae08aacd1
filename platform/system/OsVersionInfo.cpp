/*
 * Supplies the fallback version record and packs a record into GetVersion's 32-bit form.
 */
#include "platform/system/OsVersionInfo.h"

namespace kavex::system {

OsVersionInfo windowsXp()
{
    return {5, 1, 2600, VER_PLATFORM_WIN32_NT, ""};
}

win32::DWORD packedVersion(const OsVersionInfo& version)
{
    const win32::DWORD notNt = version.dwPlatformId == VER_PLATFORM_WIN32_NT ? 0 : 0x8000;
    // Windows 98's build 0x040A08AE keeps only 0x08AE, plus 0x8000, giving 0x88AE0A04 overall.
    const win32::DWORD highWord = (version.dwBuildNumber & 0x7FFF) | notNt;
    return (highWord << 16) | ((version.dwMinorVersion & 0xFF) << 8) | (version.dwMajorVersion & 0xFF);
}

}  // namespace kavex::system
