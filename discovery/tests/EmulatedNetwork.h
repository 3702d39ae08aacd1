#pragma once
// The emulated machine's adapters and settings, with the devices, clock and
// restart recorder behind them, for tests that build the main window.

#include "discovery/tcpip/EmulatedNetworkSettings.h"
#include "platform/devices/RegistryDevices.h"
#include "platform/system/FakeClock.h"
#include "platform/system/ShutdownRecorder.h"

namespace kavex::discovery {

struct EmulatedNetwork
{
    // Both must outlive this object.
    EmulatedNetwork(registry::Store& registry, system::System& system)
        : devices(registry), settings(registry, system, devices, clock, shutdown)
    {
    }

    devices::RegistryDevices devices;
    system::FakeClock clock{0, 1};
    system::ShutdownRecorder shutdown;
    EmulatedNetworkSettings settings;
};

}  // namespace kavex::discovery
