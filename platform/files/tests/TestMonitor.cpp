// A stand-in for the port monitor library: only its version export.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::uint32_t LprGetVersion()
{
    return TEST_MONITOR_VERSION;
}
