/*
 * Filters a spooler port listing down to the names of the Standard TCP/IP ports.
 */
#include "spoolkit/ports/StandardTcpIpPorts.h"

#include <QString>

namespace kavex::spoolkit {

std::vector<std::string> standardTcpIpPortNames(const std::vector<spooler::PortInfo2>& ports)
{
    const QString standardTcpIpPort = QString::fromLatin1(spooler::kStandardTcpIpPortMonitorName);
    std::vector<std::string> names;
    for (const spooler::PortInfo2& port : ports) {
        // Comparing as QStrings makes the match case-insensitive; kept ports stay in listing
        // order.
        if (QString::fromStdString(port.pDescription).compare(standardTcpIpPort, Qt::CaseInsensitive) == 0)
            names.push_back(port.pPortName);
    }
    return names;
}

}  // namespace kavex::spoolkit
