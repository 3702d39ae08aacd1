#pragma once
// The registry's vocabulary shared by the store, its keys and the toolkit-style object.

#include "platform/win32/Win32Types.h"

#include <cstdint>

namespace kavex::registry {

// ClassesRoot is LocalMachine's Software\Classes, as on Windows.
enum class RootKey { LocalMachine, CurrentUser, ClassesRoot };

// Windows' REG_* numbers. A value of another type keeps its number as read
// (static_cast any std::uint32_t) and its data as raw bytes.
enum class ValueType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    MultiString = 7,
};

// Write stands for KEY_WRITE and KEY_ALL_ACCESS: it allows changes through the key.
enum class Access { Read, Write };

// Windows refuses key paths deeper than this; the limit also keeps every
// walk over the tree shallow.
inline constexpr std::size_t kMaxKeyDepth = 512;

}  // namespace kavex::registry
