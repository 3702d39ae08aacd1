#pragma once
// The Windows version of the emulated machine, kept in its registry where
// the two Windows lines keep theirs (all under HKEY_LOCAL_MACHINE):
//
//   NT line: SOFTWARE\Microsoft\Windows NT\CurrentVersion
//       CurrentVersion      REG_SZ  "major.minor" ("5.1")
//       CurrentBuildNumber  REG_SZ  build ("2600"; 0 when missing)
//       CSDVersion          REG_SZ  service pack text (optional)
//   9x line: Software\Microsoft\Windows\CurrentVersion
//       VersionNumber       REG_SZ  "major.minor.build" ("4.10.2222"; build optional)
//       SubVersionNumber    REG_SZ  service text (" A " for 98 SE; optional)
//       PlatformId          REG_DWORD  optional: replaces the platform, 1 when
//                           missing; 0 makes the machine Win32s, and any other
//                           number a platform the programs do not know
//
// A machine with a readable CurrentVersion is on the NT line, whatever the 9x
// key holds: an NT registry carries that key too, for older programs. A value
// that is missing, of another type or not of the form above counts as absent.
// With neither line the machine is Windows XP (OsVersionInfo.h: windowsXp()).

#include "platform/system/OsVersionInfo.h"

namespace kavex::registry {
class Store;
}

namespace kavex::system {

OsVersionInfo readWindowsVersion(registry::Store& registry);

}  // namespace kavex::system
