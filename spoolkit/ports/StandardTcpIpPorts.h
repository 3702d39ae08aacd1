#pragma once

#include "platform/spooler/SpoolerTypes.h"

#include <string>
#include <vector>

namespace kavex::spoolkit {

// The names of the ports described as "Standard TCP/IP Port" in any letter
// case, in the order listed.
std::vector<std::string> standardTcpIpPortNames(const std::vector<spooler::PortInfo2>& ports);

}  // namespace kavex::spoolkit
