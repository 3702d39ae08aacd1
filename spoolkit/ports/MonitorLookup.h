#pragma once
// Whether a port monitor is registered with the spooler.

#include "spoolkit/ports/PortsContext.h"

#include <string_view>

namespace kavex::spoolkit {

class MonitorLookup
{
public:
    explicit MonitorLookup(PortsContext context);

    // 1 when a monitor of exactly this name (case matters) is registered,
    // else 0. Always 0 on Windows 5 and later, where the wizard registers
    // none. A failed listing shows "EnumMonitors Failed!!" and counts as 0.
    int FindMonitor(std::string_view name);

private:
    PortsContext m_context;
};

}  // namespace kavex::spoolkit
