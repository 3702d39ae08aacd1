#pragma once
// Removing the suite's port monitor, after moving the printers that use its
// port back to "LPT1:".

#include "spoolkit/ports/PortsContext.h"

namespace kavex::spoolkit {

enum class RemovalForm {
    Interactive,  // the main page's "Uninstall": asks before moving printers
    Silent,       // the upgrade step: moves them without asking
};

enum class RemovalResult {
    NotInstalled,  // "... does not exist!" shown
    Declined,      // the user kept the printers on the remote port
    Removed,       // interactively: the main page closes
    DeleteFailed,  // "DeleteMonitor Failed !" shown, the monitor stays
};

class PortMonitorRemover
{
public:
    explicit PortMonitorRemover(PortsContext context);

    RemovalResult RemovePortMonitor(RemovalForm form);

private:
    PortsContext m_context;
};

}  // namespace kavex::spoolkit
