#pragma once
// The token-privilege calls and ExitWindowsEx with which a program restarts
// Windows. This machine is never restarted: every call is recorded, in order,
// and answers success unless it was told to fail, so the restart dialog can be
// exercised (and its failure messages too) without losing the session.

#include "platform/win32/Win32Types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::system {

inline constexpr win32::DWORD TOKEN_QUERY = 0x0008;
inline constexpr win32::DWORD TOKEN_ADJUST_PRIVILEGES = 0x0020;
inline constexpr win32::DWORD SE_PRIVILEGE_ENABLED = 0x00000002;
inline constexpr char SE_SHUTDOWN_NAME[] = "SeShutdownPrivilege";
inline constexpr win32::DWORD EWX_REBOOT = 0x00000002;
inline constexpr win32::DWORD EWX_FORCE = 0x00000004;

class ShutdownRecorder
{
public:
    enum class Call { OpenProcessToken, LookupPrivilegeValue, AdjustTokenPrivileges, ExitWindowsEx };

    // Each returns ERROR_SUCCESS or the error set by failCall for it.
    win32::LONG openProcessToken(win32::DWORD desiredAccess);
    win32::LONG lookupPrivilegeValue(std::string_view privilegeName);
    win32::LONG adjustTokenPrivileges(std::string_view privilegeName, win32::DWORD attributes);
    win32::LONG exitWindowsEx(win32::DWORD flags, win32::DWORD reason);

    // From now on this call fails with error (still recorded).
    void failCall(Call call, win32::LONG error);

    // The calls so far, one line each: "OpenProcessToken 0x28",
    // "LookupPrivilegeValue SeShutdownPrivilege",
    // "AdjustTokenPrivileges SeShutdownPrivilege 0x2", "ExitWindowsEx 0x6 0x0".
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    win32::LONG record(Call call, std::string line);

    std::vector<std::string> m_calls;
    std::map<Call, win32::LONG> m_failures;
};

}  // namespace kavex::system
