#pragma once
// How a desktop shows and matches CUPS queues, whose names are identifiers
// ("Brother_HL-2040") rather than what a user calls the printer:
//
//   shown name   the queue's description (printer-info), or its name when it
//                has none; "<description> (<name>)" where descriptions repeat
//   model name   the driver's make and model (printer-make-and-model, what a
//                Windows printer is named after), else the description, else
//                the name with "_" and "-" read as blanks
//   virtual      the queue writes files: a "cups-pdf" or "file" device URI
//
// The records are CupsSpooler's: the driver name holds the make and model,
// the comment the description, and a port that no port name stands for is
// the device URI itself.

#include "platform/spooler/SpoolerTypes.h"

#include <vector>

namespace kavex::spooler {

std::vector<PrinterDescription> describeCupsPrinters(const std::vector<PrinterInfo2>& printers);

}  // namespace kavex::spooler
