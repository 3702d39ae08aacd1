#pragma once
// The version text of the About box, "Version 1.1.0.0": the four numbers of
// the program file's version, highest first.

#include "platform/system/ProgramVersion.h"

#include <QString>

namespace kavex::about {

QString formatAppVersion(const system::FileVersion& version);

}  // namespace kavex::about
