#pragma once
// Why the spooler refused something, in words for the boxes that say what
// was refused: the wizard's own messages beside the fixed ones.

#include "platform/win32/Win32Types.h"

#include <QString>

namespace kavex::spoolkit {

// A clause that completes "... was not done: <reason>.", for any error.
QString spoolerFailureReason(win32::LONG error);

}  // namespace kavex::spoolkit
