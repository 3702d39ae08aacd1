#include "common/about/AppVersion.h"

namespace kavex::about {

QString formatAppVersion(const system::FileVersion& version)
{
    return QStringLiteral("Version %1.%2.%3.%4")
        .arg(version.majorVersion)
        .arg(version.minorVersion)
        .arg(version.release)
        .arg(version.build);
}

}  // namespace kavex::about
