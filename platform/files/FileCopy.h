#pragma once
// CopyFile for Linux paths. The copy is written under a temporary name in the
// target's folder and renamed into place, so the target is either the old file
// or the complete new one: a failed or interrupted copy loses nothing, and a
// library that a running program has mapped keeps its old pages.

#include "platform/win32/Win32Types.h"

#include <filesystem>

namespace kavex::files {

// ERROR_SUCCESS, or the Windows error number of the failure:
// ERROR_FILE_NOT_FOUND  the source is missing;
// ERROR_PATH_NOT_FOUND  the target's folder is missing;
// ERROR_FILE_EXISTS     failIfExists and the target exists (checked atomically);
// ERROR_ACCESS_DENIED   source or target is a folder, the target is read-only
//                       (no write permission bit, as Windows refuses to
//                       replace a read-only file), or permission is denied.
// The copy keeps the source's permission bits and modification time.
win32::LONG copyFile(const std::filesystem::path& source, const std::filesystem::path& target, bool failIfExists);

}  // namespace kavex::files
