#pragma once
// The numbers of the device installer and the configuration manager that
// cross this layer, and the 20-byte property change request.

#include "platform/win32/Win32Types.h"

namespace kavex::devices {

// SetupDiGetClassDevs flags.
inline constexpr win32::DWORD DIGCF_PRESENT = 0x2;
inline constexpr win32::DWORD DIGCF_ALLCLASSES = 0x4;

// Device registry properties.
inline constexpr win32::DWORD SPDRP_SERVICE = 4;

// Node status bits and problem numbers (CM_Get_DevNode_Status).
inline constexpr win32::DWORD DN_HAS_PROBLEM = 0x0400;
inline constexpr win32::DWORD DN_DISABLEABLE = 0x2000;
inline constexpr win32::DWORD CM_PROB_DISABLED = 22;
inline constexpr win32::DWORD CM_PROB_HARDWARE_DISABLED = 29;

// CONFIGRET.
using CONFIGRET = win32::DWORD;
inline constexpr CONFIGRET CR_SUCCESS = 0;
inline constexpr CONFIGRET CR_NO_SUCH_DEVNODE = 0x0D;

// The property change request.
inline constexpr win32::DWORD DIF_PROPERTYCHANGE = 0x12;
inline constexpr win32::DWORD DICS_ENABLE = 1;
inline constexpr win32::DWORD DICS_DISABLE = 2;
inline constexpr win32::DWORD DICS_FLAG_GLOBAL = 1;
inline constexpr win32::DWORD DICS_FLAG_CONFIGSPECIFIC = 2;

struct SP_CLASSINSTALL_HEADER
{
    win32::DWORD cbSize = sizeof(SP_CLASSINSTALL_HEADER);
    win32::DWORD InstallFunction = 0;
};

struct SP_PROPCHANGE_PARAMS
{
    SP_CLASSINSTALL_HEADER ClassInstallHeader;
    win32::DWORD StateChange = 0;
    win32::DWORD Scope = 0;
    win32::DWORD HwProfile = 0;
};
static_assert(sizeof(SP_CLASSINSTALL_HEADER) == 8 && sizeof(SP_PROPCHANGE_PARAMS) == 20);

// One device of a set: its node, for the configuration manager.
struct SP_DEVINFO_DATA
{
    win32::DWORD DevInst = 0;
};

}  // namespace kavex::devices
