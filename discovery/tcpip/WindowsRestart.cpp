/*
 * Restarts the machine through a ShutdownRecorder. WinMe and Win98 get a single ExitWindowsEx
 * reboot call. Every other platform class opens the process token, looks up and enables the
 * shutdown privilege, then forces a reboot, and each failed checked call is named to showFailure
 * without stopping.
 */
#include "discovery/tcpip/WindowsRestart.h"

#include "platform/system/ShutdownRecorder.h"

namespace kavex::discovery {

using namespace system;

void restartWindows(PlatformClass platform, ShutdownRecorder& shutdown,
                    const std::function<void(const QString& failedCall)>& showFailure)
{
    if (platform == PlatformClass::WinMe || platform == PlatformClass::Win98) {
        shutdown.exitWindowsEx(EWX_REBOOT, 4);
        return;
    }
    if (shutdown.openProcessToken(TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY) != win32::ERROR_SUCCESS)
        showFailure(QStringLiteral("OpenProcessToken"));
    shutdown.lookupPrivilegeValue(SE_SHUTDOWN_NAME);
    if (shutdown.adjustTokenPrivileges(SE_SHUTDOWN_NAME, SE_PRIVILEGE_ENABLED) != win32::ERROR_SUCCESS)
        showFailure(QStringLiteral("AdjustTokenPrivileges"));
    if (shutdown.exitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != win32::ERROR_SUCCESS)
        showFailure(QStringLiteral("ExitWindowsEx"));
}

}  // namespace kavex::discovery
