#pragma once
// GetFileAttributes for a Linux file: the few attribute bits that Windows
// callers look at, derived from what POSIX knows about the file.

#include "platform/win32/Win32Types.h"

#include <filesystem>

namespace kavex::files {

inline constexpr win32::DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr win32::DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr win32::DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr win32::DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr win32::DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// INVALID_FILE_ATTRIBUTES when the file cannot be examined (missing, or a
// folder on the way cannot be searched). Otherwise: read-only when no write
// permission bit is set (whoever asks, as Windows' read-only flag does not
// depend on the user either), directory, hidden for names starting with a
// dot; NORMAL alone when none of these applies. Symbolic links are followed.
win32::DWORD fileAttributes(const std::filesystem::path& file);

}  // namespace kavex::files
