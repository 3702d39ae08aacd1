#pragma once
// Waiting a number of milliseconds of a Clock, so that a test's FakeClock
// ends the wait without real time passing.

#include "platform/system/Clock.h"

#include <functional>

namespace kavex::system {

// Returns once the clock has moved on by milliseconds. eachPass runs on every
// pass (a program's pending events, say); without it the thread just blocks.
void waitMs(const Clock& clock, win32::DWORD milliseconds, const std::function<void()>& eachPass = {});

}  // namespace kavex::system
