#pragma once
// Which printer the test page goes to. The printing layer lists the older
// Windows line's printers as "<name> on <port>" and the newer line's by name
// alone; the finish page's printer is looked up in that list exactly.

#include "platform/spooler/SpoolerTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavex::spoolkit {

QStringList printingLayerNames(const std::vector<spooler::PrinterInfo2>& printers, bool standardTcpIpPorts);

// The queue of printerName when its entry is in the list: "<printerName> on
// Remote Port" on the older line, "<printerName>" on the newer one. Nothing
// when no entry matches (case matters); the user then picks a printer.
std::optional<QString> findTestPagePrinter(const QStringList& printingLayerNames, const QString& printerName,
                                           bool standardTcpIpPorts);

}  // namespace kavex::spoolkit
