#pragma once
// The millisecond clock (GetTickCount, timeGetTime). Waits measure with it,
// so a test can hand in a clock it moves itself.

#include "platform/win32/Win32Types.h"

namespace kavex::system {

class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since some fixed start, wrapping to 0 after 2^32 (49.7
    // days), as Windows' does: measure a wait as an unsigned difference of two
    // readings, never by comparing readings.
    virtual win32::DWORD tickCount() const = 0;
};

}  // namespace kavex::system
