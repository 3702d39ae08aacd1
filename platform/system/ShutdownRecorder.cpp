/*
 * Records each restart-related call as a text line in call order and answers ERROR_SUCCESS unless
 * failCall registered an error for that kind of call. All four public calls go through record,
 * which appends the line before looking up the failure, so failed calls show in calls() too.
 * Failures stay in force for every later call of that kind.
 */
#include "platform/system/ShutdownRecorder.h"

#include <cstdio>

namespace kavex::system {

namespace {

// Uppercase hex with a 0x prefix and no padding: 0x28, not 0x00000028; sixteen bytes fit "0x",
// eight digits and the terminator.
std::string hex(win32::DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

win32::LONG ShutdownRecorder::openProcessToken(win32::DWORD desiredAccess)
{
    return record(Call::OpenProcessToken, "OpenProcessToken " + hex(desiredAccess));
}

win32::LONG ShutdownRecorder::lookupPrivilegeValue(std::string_view privilegeName)
{
    return record(Call::LookupPrivilegeValue, "LookupPrivilegeValue " + std::string(privilegeName));
}

win32::LONG ShutdownRecorder::adjustTokenPrivileges(std::string_view privilegeName, win32::DWORD attributes)
{
    return record(Call::AdjustTokenPrivileges,
                  "AdjustTokenPrivileges " + std::string(privilegeName) + " " + hex(attributes));
}

win32::LONG ShutdownRecorder::exitWindowsEx(win32::DWORD flags, win32::DWORD reason)
{
    return record(Call::ExitWindowsEx, "ExitWindowsEx " + hex(flags) + " " + hex(reason));
}

void ShutdownRecorder::failCall(Call call, win32::LONG error)
{
    // A second failCall for the same call replaces the error; nothing here removes it.
    m_failures[call] = error;
}

win32::LONG ShutdownRecorder::record(Call call, std::string line)
{
    m_calls.push_back(std::move(line));
    const auto failure = m_failures.find(call);
    // The stored error is returned as given, without checking what it means.
    return failure == m_failures.end() ? win32::ERROR_SUCCESS : failure->second;
}

}  // namespace kavex::system
