/*
 * Applies new TCP/IP settings by restarting the device of an adapter's service through the device
 * installer, and only on the WinNT5 class. RestartAdapter disables the device, waits, then enables
 * it again. Each SetDeviceEnabled call builds a fresh set of present devices of all classes, finds
 * the one whose service property matches, and hands it to ChangeDeviceState. That method checks
 * the dev node status before and after sending a property change, so a change counts only if the
 * node afterwards reports the wanted state.
 */
#include "discovery/tcpip/AdapterRestart.h"

#include "platform/devices/DeviceInstaller.h"
#include "platform/system/ClockWait.h"

#include <vector>

namespace kavex::discovery {

using namespace devices;

AdapterRestart::AdapterRestart(DeviceInstaller& installer, const system::Clock& clock)
    : installer_(installer), clock_(clock)
{
}

bool AdapterRestart::RestartAdapter(PlatformClass platform, const std::string& service) const
{
    // Every other class reports success without touching any device.
    if (platform != PlatformClass::WinNT5)
        return true;
    // If disabling fails, the adapter is left as it was and false is returned. Once disabled, the
    // result of enabling again is ignored.
    if (!SetDeviceEnabled(service, false))
        return false;
    waitMs(500);
    SetDeviceEnabled(service, true);
    return true;
}

bool AdapterRestart::SetDeviceEnabled(const std::string& service, bool enable) const
{
    // A new set is taken on each call, so the enable step sees the devices as they stand after the
    // disable.
    const std::unique_ptr<DeviceInfoSet> set = installer_.getClassDevs(DIGCF_PRESENT | DIGCF_ALLCLASSES);
    if (!set)
        return false;
    const std::optional<SP_DEVINFO_DATA> device = FindDeviceByService(*set, service);
    return device && ChangeDeviceState(*set, *device, enable);
}

std::optional<SP_DEVINFO_DATA> AdapterRestart::FindDeviceByService(const DeviceInfoSet& set,
                                                                   const std::string& service) const
{
    SP_DEVINFO_DATA device;
    for (win32::DWORD index = 0; set.enumDeviceInfo(index, device) == win32::ERROR_SUCCESS; ++index) {
        win32::DWORD status = 0;
        win32::DWORD problem = 0;
        // Devices whose node status cannot be read are skipped.
        if (installer_.getDevNodeStatus(device.DevInst, status, problem) != CR_SUCCESS)
            continue;
        // The buffer starts at one zeroed byte and grows to the size the call reports, or to one
        // more byte when that is no larger. This way each retry makes progress; for example, a
        // required size of 7 makes the buffer 7 bytes long.
        std::vector<std::uint8_t> buffer(1, 0);
        win32::DWORD required = 0;
        win32::LONG result;
        while ((result = set.getDeviceRegistryProperty(device, SPDRP_SERVICE, buffer.data(),
                                                        static_cast<win32::DWORD>(buffer.size()), &required))
               == win32::ERROR_INSUFFICIENT_BUFFER)
            buffer.assign(std::max<std::size_t>(required, buffer.size() + 1), 0);
        if (result != win32::ERROR_SUCCESS)
            continue;
        // Reads as a C string up to the first zero byte.
        const std::string found(reinterpret_cast<const char*>(buffer.data()));
        if (!found.empty() && found == service)
            return device;
    }
    return std::nullopt;
}

bool AdapterRestart::ChangeDeviceState(DeviceInfoSet& set, const SP_DEVINFO_DATA& device, bool enable) const
{
    if (!IsDisableable(device))
        return false;
    // Works as a precondition check. Enabling an enabled device, or disabling a disabled one,
    // returns false without sending a change.
    if (IsDisabled(device) != enable)
        return false;
    if (!SendPropertyChange(enable ? DICS_ENABLE : DICS_DISABLE, set, device))
        return false;
    // The state is read again after the change. Success means the node's disabled state now
    // matches the request.
    return IsDisabled(device) != enable;
}

bool AdapterRestart::IsDisableable(const SP_DEVINFO_DATA& device) const
{
    win32::DWORD status = 0;
    win32::DWORD problem = 0;
    // A device counts as disableable only if its node has the disableable flag and is not disabled
    // in hardware.
    return installer_.getDevNodeStatus(device.DevInst, status, problem) == CR_SUCCESS
           && (status & DN_DISABLEABLE) != 0 && problem != CM_PROB_HARDWARE_DISABLED;
}

bool AdapterRestart::IsDisabled(const SP_DEVINFO_DATA& device) const
{
    win32::DWORD status = 0;
    win32::DWORD problem = 0;
    // A device counts as disabled only while its node reports a problem whose code is the disabled
    // code.
    return installer_.getDevNodeStatus(device.DevInst, status, problem) == CR_SUCCESS
           && (status & DN_HAS_PROBLEM) != 0 && problem == CM_PROB_DISABLED;
}

bool AdapterRestart::SendPropertyChange(win32::DWORD stateChange, DeviceInfoSet& set,
                                        const SP_DEVINFO_DATA& device) const
{
    SP_PROPCHANGE_PARAMS params;
    params.ClassInstallHeader.InstallFunction = DIF_PROPERTYCHANGE;
    params.StateChange = stateChange;
    // The change applies to the hardware profile given in HwProfile, where 0 means the current
    // profile.
    params.Scope = DICS_FLAG_CONFIGSPECIFIC;
    params.HwProfile = 0;
    // Both calls must succeed. changeState is not reached when setting the parameters fails.
    return set.setClassInstallParams(device, params) == win32::ERROR_SUCCESS
           && set.changeState(device) == win32::ERROR_SUCCESS;
}

// Blocks without running events: the dialog does not respond meanwhile.
void AdapterRestart::waitMs(win32::DWORD milliseconds) const
{
    // The delay is taken from the injected clock.
    system::waitMs(clock_, milliseconds);
}

}  // namespace kavex::discovery
