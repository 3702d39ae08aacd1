#include "discovery/tcpip/WindowsRestart.h"

#include "platform/system/ShutdownRecorder.h"

namespace kavex::discovery {

using namespace system;

QStringList restartWindows(PlatformClass platform, ShutdownRecorder& shutdown)
{
    QStringList failedCalls;
    if (platform == PlatformClass::WinMe || platform == PlatformClass::Win98) {
        if (shutdown.exitWindowsEx(EWX_REBOOT, 4) != win32::ERROR_SUCCESS)
            failedCalls << QStringLiteral("ExitWindowsEx");
        return failedCalls;
    }
    if (shutdown.openProcessToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY) != win32::ERROR_SUCCESS)
        failedCalls << QStringLiteral("OpenProcessToken");
    shutdown.lookupPrivilegeValue(SE_SHUTDOWN_NAME);
    if (shutdown.adjustTokenPrivileges(SE_SHUTDOWN_NAME, SE_PRIVILEGE_ENABLED) != win32::ERROR_SUCCESS)
        failedCalls << QStringLiteral("AdjustTokenPrivileges");
    if (shutdown.exitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != win32::ERROR_SUCCESS)
        failedCalls << QStringLiteral("ExitWindowsEx");
    return failedCalls;
}

}  // namespace kavex::discovery
