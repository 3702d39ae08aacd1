#pragma once
// The PC's printers as the redirection page and the installed-printer list
// read them, with the message both show when the spooler cannot list them.

#include "platform/spooler/SpoolerTypes.h"
#include "spoolkit/PrinterMatch.h"

#include <vector>

class QWidget;

namespace kavex::spoolkit {

struct SpoolkitServices;

// EnumPrinters at level 2. None when the PC has no printer, and none after
// "EnumPrinters Failed!!" over page when the listing fails.
std::vector<spooler::PrinterInfo2> installedPrinters(const SpoolkitServices& services, QWidget& page);

// The printers as the matching with the server's printer sees them.
std::vector<PrinterCandidate> printerCandidates(const SpoolkitServices& services,
                                                const std::vector<spooler::PrinterInfo2>& printers);

}  // namespace kavex::spoolkit
