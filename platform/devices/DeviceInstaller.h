#pragma once
// The device installer and configuration manager calls with which a program
// disables and re-enables a device.

#include "platform/devices/DeviceInfoSet.h"
#include "platform/devices/DeviceTypes.h"

#include <memory>

namespace kavex::devices {

class DeviceInstaller
{
public:
    virtual ~DeviceInstaller() = default;

    // SetupDiGetClassDevs with no class, enumerator or window: null when the
    // set cannot be built.
    virtual std::unique_ptr<DeviceInfoSet> getClassDevs(win32::DWORD flags) = 0;

    // CM_Get_DevNode_Status.
    virtual CONFIGRET getDevNodeStatus(win32::DWORD devInst, win32::DWORD& status, win32::DWORD& problem) const = 0;
};

}  // namespace kavex::devices
