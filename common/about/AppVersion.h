#pragma once
// The version text of the About box, "Version 1.1.0.0": the four numbers of
// the program file's version, highest first.

#include <QString>

namespace kavex::about {

QString formatAppVersion(unsigned major, unsigned minor, unsigned release, unsigned build);

}  // namespace kavex::about
