/*
 * Maps the platform id and version numbers the system reports to a PlatformClass, and answers the
 * two questions asked of a class: whether it is supported and whether it uses the NT layout.
 */
#include "discovery/tcpip/PlatformClass.h"

namespace kavex::discovery {

namespace {
constexpr std::uint32_t kPlatform9x = 1;
constexpr std::uint32_t kPlatformNt = 2;
}  // namespace

PlatformClass classifyPlatform(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
{
    PlatformClass result = PlatformClass::WinMe;
    if (platformId == kPlatform9x) {
        // 90 is tested first, so 4.90 gives WinMe, while 4.10 gives Win98 and 4.0 gives Win95.
        if (minor >= 90)
            result = PlatformClass::WinMe;
        else if (minor == 10)
            result = PlatformClass::Win98;
        else if (minor == 0)
            result = PlatformClass::Win95;
    } else if (platformId == kPlatformNt) {
        if (major == 4)
            result = PlatformClass::WinNT4;
        else if (major >= 5)
            result = PlatformClass::WinNT5;
    } else {
        result = PlatformClass::WinOther;
    }
    return result;
}

bool isSupported(PlatformClass platform)
{
    return platform != PlatformClass::Win95 && platform != PlatformClass::WinOther;
}

bool isNtStyle(PlatformClass platform)
{
    return platform == PlatformClass::WinNT4 || platform == PlatformClass::WinNT5;
}

}  // namespace kavex::discovery
