/*
 * Reads CLOCK_MONOTONIC and turns it into a 32-bit millisecond count.
 */
#include "platform/system/MonotonicClock.h"

#include <cstdint>

namespace kavex::system {

win32::DWORD MonotonicClock::tickCount() const
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return ticksOf(now);
}

win32::DWORD MonotonicClock::ticksOf(const timespec& monotonic)
{
    // Summed in 64 bits, then truncated, so the count wraps to zero every 2^32 ms: 4294967 s plus
    // 296 ms gives 0.
    const std::uint64_t milliseconds = static_cast<std::uint64_t>(monotonic.tv_sec) * 1000u
        + static_cast<std::uint64_t>(monotonic.tv_nsec) / 1000000u;
    return static_cast<win32::DWORD>(milliseconds);
}

}  // namespace kavex::system
