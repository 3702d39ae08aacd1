#pragma once
// The port routines' view of the wizard's services.

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/ports/PortsContext.h"

namespace kavex::spoolkit {

// applicationWindow owns the boxes that belong to the program rather than a page.
inline PortsContext portsContextOf(const SpoolkitServices& services, QWidget* applicationWindow)
{
    return {services.spooler, services.registry, services.system, services.files, services.ui, applicationWindow};
}

}  // namespace kavex::spoolkit
