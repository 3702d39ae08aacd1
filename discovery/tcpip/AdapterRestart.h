#pragma once
// Makes new TCP/IP settings take effect by disabling and re-enabling the
// adapter's device, where the Windows family allows it.

#include "discovery/tcpip/PlatformClass.h"
#include "platform/devices/DeviceTypes.h"

#include <optional>
#include <string>

namespace kavex::devices {
class DeviceInfoSet;
class DeviceInstaller;
}  // namespace kavex::devices
namespace kavex::system {
class Clock;
}

namespace kavex::discovery {

class AdapterRestart
{
public:
    // Both must outlive this object.
    AdapterRestart(devices::DeviceInstaller& installer, const system::Clock& clock);

    // True when the settings are in effect without restarting Windows: at
    // once on every class but WinNT5, where the device of the service is
    // disabled, 500 ms later enabled again (that result is not looked at).
    bool RestartAdapter(PlatformClass platform, const std::string& service) const;

    bool SetDeviceEnabled(const std::string& service, bool enable) const;
    // The first device whose service property equals service exactly.
    std::optional<devices::SP_DEVINFO_DATA> FindDeviceByService(const devices::DeviceInfoSet& set,
                                                                const std::string& service) const;
    // False without a change when the device may not be disabled or already
    // is in the wanted state, and when it is not in that state afterwards.
    bool ChangeDeviceState(devices::DeviceInfoSet& set, const devices::SP_DEVINFO_DATA& device, bool enable) const;
    bool IsDisableable(const devices::SP_DEVINFO_DATA& device) const;
    bool IsDisabled(const devices::SP_DEVINFO_DATA& device) const;
    bool SendPropertyChange(win32::DWORD stateChange, devices::DeviceInfoSet& set,
                            const devices::SP_DEVINFO_DATA& device) const;

private:
    void waitMs(win32::DWORD milliseconds) const;

    devices::DeviceInstaller& installer_;
    const system::Clock& clock_;
};

}  // namespace kavex::discovery
