#pragma once
// Restarts Windows after the user agreed: the 9x line asks for it directly,
// the NT line first enables the shutdown privilege of the process token.

#include "discovery/tcpip/PlatformClass.h"

#include <QStringList>

namespace kavex::system {
class ShutdownRecorder;
}

namespace kavex::discovery {

inline constexpr char kRestartQuestion[] =
    "You must restart windows for the configuration changes made to system to take effect. Do you want to "
    "restart now?";

// Runs every step even after one fails; returns the names of the calls that
// failed, in order, for the window to show.
QStringList restartWindows(PlatformClass platform, system::ShutdownRecorder& shutdown);

}  // namespace kavex::discovery
