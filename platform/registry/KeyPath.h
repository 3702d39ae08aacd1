#pragma once
// Names and backslash-separated paths as callers give them.

#include "platform/win32/Win32Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavex::registry {

// A key or value name must fit on one line of a hive file and in a C string:
// no NUL, carriage return or line feed.
bool isStorableName(std::string_view name);

// Appends the components of path ("Software\Kavex", "" for none, one trailing
// backslash tolerated) to components. ERROR_INVALID_PARAMETER for a leading
// or doubled backslash, an unstorable name, or more than kMaxKeyDepth levels
// in all.
win32::LONG appendKeyPath(std::string_view path, std::vector<std::string>& components);

}  // namespace kavex::registry
