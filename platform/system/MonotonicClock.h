#pragma once

#include "platform/system/Clock.h"

#include <ctime>

namespace kavex::system {

// CLOCK_MONOTONIC: never jumps when the user sets the time.
class MonotonicClock : public Clock
{
public:
    win32::DWORD tickCount() const override;

    // The reading for a time of CLOCK_MONOTONIC: whole milliseconds, low 32 bits.
    static win32::DWORD ticksOf(const timespec& monotonic);
};

}  // namespace kavex::system
