#pragma once
// The devices of the emulated machine, kept in its registry so that tests
// and users decide which devices exist and in what state:
//
//   HKLM\SYSTEM\CurrentControlSet\Enum\<enumerator>\<device>\<instance>
//       Service        REG_SZ     the driver service (SPDRP_SERVICE)
//       DevNodeStatus  REG_DWORD  the node's status bits; without it the
//                                 node status cannot be read
//       Problem        REG_DWORD  the problem number (0 when missing)
//       RefuseChange   REG_DWORD  not 0: SetupDiChangeState fails with
//                                 ERROR_ACCESS_DENIED (a driver that will not stop)
//
// Every instance key counts as present. Disabling sets DN_HAS_PROBLEM with
// problem CM_PROB_DISABLED; enabling clears both. A change on a read-only
// hive fails with ERROR_ACCESS_DENIED.

#include "platform/devices/DeviceInstaller.h"

#include <string>
#include <vector>

namespace kavex::registry {
class Store;
}

namespace kavex::devices {

inline constexpr char kDeviceEnumKey[] = "SYSTEM\\CurrentControlSet\\Enum";

class RegistryDevices : public DeviceInstaller
{
public:
    // The store must outlive this object and its sets.
    explicit RegistryDevices(registry::Store& registry);

    std::unique_ptr<DeviceInfoSet> getClassDevs(win32::DWORD flags) override;
    CONFIGRET getDevNodeStatus(win32::DWORD devInst, win32::DWORD& status, win32::DWORD& problem) const override;

private:
    // Node numbers stay the same for a key path as long as this object lives.
    win32::DWORD nodeFor(const std::string& path);

    registry::Store& registry_;
    std::vector<std::string> nodes_;  // node n is nodes_[n - 1]
};

}  // namespace kavex::devices
