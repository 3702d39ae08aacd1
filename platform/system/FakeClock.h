#pragma once
// A Clock for tests: reads `now`, then moves it on by `step`, so a loop that
// waits for the clock ends without real time passing.

#include "platform/system/Clock.h"

namespace kavex::system {

class FakeClock : public Clock
{
public:
    explicit FakeClock(win32::DWORD start = 0, win32::DWORD step = 0) : now(start), step(step) {}

    win32::DWORD tickCount() const override
    {
        const win32::DWORD reading = now;
        now += step;
        return reading;
    }

    mutable win32::DWORD now;
    win32::DWORD step;
};

}  // namespace kavex::system
