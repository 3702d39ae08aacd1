/*
 * Lists the PC's local printers through the spooler service. A failed listing becomes a message
 * box and an empty list. The result feeds printerCandidates, which pairs each printer with the
 * spooler's description of it for the matching.
 */
#include "spoolkit/InstalledPrinters.h"

#include "platform/spooler/Spooler.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/SpoolkitServices.h"

namespace kavex::spoolkit {

std::vector<spooler::PrinterInfo2> installedPrinters(const SpoolkitServices& services, QWidget& page)
{
    auto printers = spooler::listLocalPrinters(services.spooler);
    // A PC without printers gives an empty list with no message.
    if (printers.outcome == spooler::TwoCallOutcome::NothingToReturn)
        return {};
    if (printers.outcome != spooler::TwoCallOutcome::Done) {
        services.ui.messageBox(&page, QStringLiteral("EnumPrinters Failed!!"), QString(), ui::MB_OK);
        return {};
    }
    return std::move(printers.value);
}

std::vector<PrinterCandidate> printerCandidates(const SpoolkitServices& services,
                                                const std::vector<spooler::PrinterInfo2>& printers)
{
    const std::vector<spooler::PrinterDescription> descriptions = services.spooler.describePrinters(printers);
    std::vector<PrinterCandidate> candidates;
    // Printers and descriptions are paired by index. If there are fewer descriptions than
    // printers, the printers past the last description are dropped.
    for (std::size_t i = 0; i < printers.size() && i < descriptions.size(); ++i)
        candidates.push_back({printers[i].pPrinterName, descriptions[i].modelName, descriptions[i].isVirtual});
    return candidates;
}

}  // namespace kavex::spoolkit
