#pragma once
// How `discovery` reports a discovery client that cannot open, and the
// suite's utilities it may find holding the discovery port.

#include "common/startup/ClientOpening.h"

namespace kavex::discovery {

inline const QString kProgramTitle = QStringLiteral("Findwell");

const startup::StartupProfile& startupProfile();

}  // namespace kavex::discovery
