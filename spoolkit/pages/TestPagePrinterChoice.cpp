/*
 * Builds the printing layer's list of printer names from spooler records, and looks a printer up
 * in that list. With standard TCP/IP ports an entry is the bare name; otherwise it is "<name> on
 * <port>". The lookup builds its entry the same way with kRemotePort as the port, so only a
 * printer on that port can match.
 */
#include "spoolkit/pages/TestPagePrinterChoice.h"

#include "spoolkit/ports/PortNames.h"

namespace kavex::spoolkit {

QStringList printingLayerNames(const std::vector<spooler::PrinterInfo2>& printers, bool standardTcpIpPorts)
{
    QStringList names;
    for (const spooler::PrinterInfo2& printer : printers) {
        QString name = QString::fromStdString(printer.pPrinterName);
        if (!standardTcpIpPorts)
            name += QStringLiteral(" on ") + QString::fromStdString(printer.pPortName);
        names.append(name);
    }
    return names;
}

std::optional<QString> findTestPagePrinter(const QStringList& printingLayerNames, const QString& printerName,
                                           bool standardTcpIpPorts)
{
    const QString entry = standardTcpIpPorts
        ? printerName
        : printerName + QStringLiteral(" on ") + QString::fromUtf8(kRemotePort.data(), kRemotePort.size());
    if (!printingLayerNames.contains(entry, Qt::CaseSensitive))
        return std::nullopt;
    // Returns the plain printer name, not the list entry it matched.
    return printerName;
}

}  // namespace kavex::spoolkit
