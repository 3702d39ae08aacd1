#include "platform/system/ClockWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kavex::system {

void waitMs(const Clock& clock, win32::DWORD milliseconds, const std::function<void()>& eachPass)
{
    // Passes of at most 10 ms: short enough for events to keep flowing.
    const win32::DWORD start = clock.tickCount();
    for (win32::DWORD elapsed = 0; elapsed < milliseconds; elapsed = clock.tickCount() - start) {
        if (eachPass)
            eachPass();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<win32::DWORD>(milliseconds - elapsed, 10)));
    }
}

}  // namespace kavex::system
