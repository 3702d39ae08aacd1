#pragma once
// How `Spoolkit` reports a discovery client that cannot open, and the
// suite's utilities it may find holding the discovery port.

#include "common/startup/ClientOpening.h"

namespace kavex::spoolkit {

// The application window's title, which the suite's other utilities look for.
inline const QString kApplicationTitle = QStringLiteral("Kavex SPOOLKIT");

const startup::StartupProfile& startupProfile();

}  // namespace kavex::spoolkit
