#pragma once
// Restarts Windows after the user agreed: the 9x line asks for it directly,
// the NT line first enables the shutdown privilege of the process token.

#include "discovery/tcpip/PlatformClass.h"

#include <QString>

#include <functional>

namespace kavex::system {
class ShutdownRecorder;
}

namespace kavex::discovery {

inline constexpr char kRestartQuestion[] =
    "You must restart windows for the configuration changes made to system to take effect. Do you want to "
    "restart now?";

// Runs every step even after one fails. On the NT line each call that fails
// is named to showFailure at once, before the next call is made; the 9x line
// reports nothing.
void restartWindows(PlatformClass platform, system::ShutdownRecorder& shutdown,
                    const std::function<void(const QString& failedCall)>& showFailure);

}  // namespace kavex::discovery
