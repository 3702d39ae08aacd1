#pragma once
// Installing or upgrading the suite's port monitor below Windows 5, and
// choosing a Standard TCP/IP port from Windows 5 on.

#include "spoolkit/ports/PortsContext.h"
#include "spoolkit/ports/TcpPortChooser.h"

#include <cstdint>
#include <string>

namespace kavex::spoolkit {

enum class InstallForm {
    SearchPage,  // "Next >" of the search page: from Windows 5 on, the user picks a port
    Manual,      // "Manual Set IP" of the server list: nothing to pick
};

class PortMonitorInstaller
{
public:
    // driverVersion is the program's DriverVersion, which the test page prints.
    PortMonitorInstaller(PortsContext context, TcpPortChooser& chooser, std::uint32_t& driverVersion);

    // True when the caller goes on; false when it stays on its page (a failed
    // copy, AddMonitor or EnumPorts, whose message was shown, or no port
    // chosen). serverAddress is the address the chooser names.
    bool InstallPortMonitor(InstallForm form, const std::string& serverAddress);

private:
    bool install();
    bool chooseTcpPort(const std::string& serverAddress);

    PortsContext m_context;
    TcpPortChooser& m_chooser;
    std::uint32_t& m_driverVersion;
    std::string m_sourceFolder;
};

}  // namespace kavex::spoolkit
