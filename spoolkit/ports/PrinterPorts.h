#pragma once
// Moving installed printers between ports: one printer for the wizard's
// pages, and every printer on "Remote Port" back to "LPT1:" before the
// monitor is removed.

#include "spoolkit/ports/PortsContext.h"

#include <string>

namespace kavex::spoolkit {

// Who changes a printer's port; they differ in how the printer is opened and
// in the message for a failing sizing call.
enum class PortChangeCaller {
    RedirectionPage,  // opened for use, reopened to administer (Windows 5+) before the write
    PrinterList,      // "Set Remote Port" and "Set LPT1" of the installed-printer list
};

enum class ResetMode { Query, Move };

class PrinterPorts
{
public:
    explicit PrinterPorts(PortsContext context);

    // Writes newPort into the printer's record, leaving its security settings
    // alone; the redirection page's write runs under the hourglass. True once
    // the printer prints to newPort. False after a failed read or a refused
    // write, whose message names the printer and what was refused (a box
    // over the application window, without the hourglass).
    bool SetPrinterPort(PortChangeCaller caller, const std::string& printerName, const std::string& newPort);

    // 1 when some printer prints to "Remote Port" (Move sets each of them to
    // "LPT1:", failures unreported), 0 when none does, -1 when the printers
    // cannot be listed ("EnumPrinters Failed!!" shown).
    int ResetRemotePort(ResetMode mode);

private:
    PortsContext m_context;
};

}  // namespace kavex::spoolkit
