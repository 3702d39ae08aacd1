#pragma once
// Which Windows family the program runs on. The main window refuses the
// families it does not support, and the TCP/IP dialog picks its registry
// layout and its panels by the same classification.

#include <cstdint>

namespace kavex::discovery {

enum class PlatformClass { WinMe = 0, Win98 = 1, Win95 = 2, WinNT4 = 3, WinNT5 = 4, WinOther = 5 };

// platformId as GetVersionExA reports it: 1 for the 9x line, 2 for the NT line.
// A 9x minor version other than 0, 10 and 90 or more, and an NT major version
// below 4, keep the class at its initial WinMe.
PlatformClass classifyPlatform(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

// Windows 95 and unknown platforms are refused at start-up.
bool isSupported(PlatformClass platform);

// The NT family keeps its TCP/IP settings per adapter interface; every other
// class uses the 9x network keys.
bool isNtStyle(PlatformClass platform);

}  // namespace kavex::discovery
