#pragma once
// A set of devices from DeviceInstaller::getClassDevs (HDEVINFO). Destroying
// it is SetupDiDestroyDeviceInfoList. Every call answers with a Windows
// error number.

#include "platform/devices/DeviceTypes.h"

#include <cstdint>

namespace kavex::devices {

class DeviceInfoSet
{
public:
    virtual ~DeviceInfoSet() = default;

    // SetupDiEnumDeviceInfo: ERROR_NO_MORE_ITEMS past the last device.
    virtual win32::LONG enumDeviceInfo(win32::DWORD index, SP_DEVINFO_DATA& device) const = 0;

    // SetupDiGetDeviceRegistryProperty: *requiredSize (may be null) receives
    // the size the property needs; a buffer too small gives
    // ERROR_INSUFFICIENT_BUFFER, a property the device lacks ERROR_INVALID_DATA.
    virtual win32::LONG getDeviceRegistryProperty(const SP_DEVINFO_DATA& device, win32::DWORD property,
                                                  std::uint8_t* buffer, win32::DWORD bufferSize,
                                                  win32::DWORD* requiredSize) const = 0;

    // SetupDiSetClassInstallParams with a property change request.
    virtual win32::LONG setClassInstallParams(const SP_DEVINFO_DATA& device, const SP_PROPCHANGE_PARAMS& params) = 0;

    // SetupDiChangeState: carries out the request set for the device.
    virtual win32::LONG changeState(const SP_DEVINFO_DATA& device) = 0;
};

}  // namespace kavex::devices
