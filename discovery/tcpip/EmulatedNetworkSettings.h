#pragma once
// The emulated Windows machine: adapters and settings in the registry layouts
// of the running Windows family, the device restart through the emulated
// device installer, and the recorded restart of Windows.

#include "discovery/tcpip/AdapterList.h"
#include "discovery/tcpip/AdapterRestart.h"
#include "discovery/tcpip/AdapterSettingsReader.h"
#include "discovery/tcpip/NetworkSettings.h"
#include "platform/net/PacketDriver.h"

namespace kavex::devices {
class DeviceInstaller;
}
namespace kavex::system {
class Clock;
class ShutdownRecorder;
class System;
}  // namespace kavex::system

namespace kavex::discovery {

class EmulatedNetworkSettings : public NetworkSettings
{
public:
    // All must outlive this object.
    EmulatedNetworkSettings(registry::Store& registry, system::System& system, devices::DeviceInstaller& devices,
                            const system::Clock& clock, system::ShutdownRecorder& shutdown);

    PlatformClass platformClass() const override;
    // On the NT line, write access to the machine's SYSTEM key; on the 9x
    // line every user may.
    bool mayChange() override;
    AdapterTable adapters() override;
    void readAdapter(const AdapterSlot& adapter, TcpipFields& fields) override;
    void readPcDns(TcpipFields& fields) override;
    ApplyResult apply(const TcpipFields& fields, const AdapterSlot& adapter) override;
    // The 9x line cannot restart an adapter: its changes wait for Windows.
    RestartResult restartAdapter(const AdapterSlot& adapter, const ApplyResult& applied) override;
    bool offersComputerRestart() const override { return true; }
    void restartComputer(const std::function<void(const QString& failedCall)>& showFailure) override;

private:
    registry::Store& registry_;
    system::System& system_;
    system::ShutdownRecorder& shutdown_;
    net::PacketDriver packetDriver_;
    AdapterList adapterList_;
    AdapterSettingsReader reader_;
    AdapterRestart restart_;
};

}  // namespace kavex::discovery
