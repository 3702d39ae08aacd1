#include "spoolkit/ports/PortsContext.h"

#include "platform/system/System.h"

namespace kavex::spoolkit {

bool usesStandardTcpIpPorts(const system::System& system)
{
    // The major version is the low byte of GetVersion's number.
    return (system.version() & 0xFF) >= 5;
}

}  // namespace kavex::spoolkit
