#pragma once

#include "platform/windows/WindowKey.h"

#include <QString>

#include <sys/types.h>

namespace kavex::windows {

// The abstract socket name of a published window: "kavex-window-<uid>-" and
// the SHA-256 of class and title in hex, so any title (blanks, slashes,
// quotes, any length) gives a short name of safe characters.
QString windowServerName(const WindowKey& window, uid_t user);

}  // namespace kavex::windows
