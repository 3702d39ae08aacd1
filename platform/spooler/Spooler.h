#pragma once
// The print spooler calls of the programs. Every call returns ERROR_SUCCESS
// or the Windows error number that GetLastError would give.
//
// Enumerations and GetPrinter follow Windows' two-call rule: with records ==
// nullptr (the sizing call) the answer is ERROR_SUCCESS when there is nothing
// to return, else ERROR_INSUFFICIENT_BUFFER with needed set to the buffer size
// (SpoolerTypes.h); a call with records and bufferSize >= needed fills them.
// SpoolerListing.h wraps both calls for callers that only want the records.
//
// Backends: EmbeddedSpooler (the emulated machine's registry) and CupsSpooler
// (a CUPS server), with what they share in SpoolerBackend; makeSpooler
// (MakeSpooler.h) chooses one. FaultySpooler wraps either and fails the calls
// a test names.

#include "platform/spooler/AddPortPrompt.h"
#include "platform/spooler/SpoolerTypes.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kavex::spooler {

// What OpenPrinter hands out; 0 is no printer.
using PrinterHandle = std::uint32_t;

class Spooler
{
public:
    virtual ~Spooler() = default;

    // EnumPrinters(flags, NULL, level, ...): only PRINTER_ENUM_LOCAL is known.
    virtual win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                     std::vector<PrinterInfo2>* records) = 0;
    virtual win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                     std::vector<PrinterInfo5>* records) = 0;

    // defaults == nullptr opens for use; PRINTER_ACCESS_ADMINISTER needs the
    // right to change the printer (ERROR_ACCESS_DENIED otherwise).
    virtual win32::LONG openPrinter(std::string_view name, const PrinterDefaults* defaults,
                                    PrinterHandle& handle) = 0;
    virtual win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                   PrinterInfo2* record) = 0;
    virtual win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                   PrinterInfo5* record) = 0;
    // Command 0: the record's port, attributes and texts become the printer's.
    // The name cannot change here. Setting PRINTER_ATTRIBUTE_DEFAULT makes the
    // printer the default one.
    virtual win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo2& record) = 0;
    virtual win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo5& record) = 0;
    virtual win32::LONG closePrinter(PrinterHandle handle) = 0;

    // EnumMonitors at level 1 on the local machine.
    virtual win32::LONG enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                                     std::vector<MonitorInfo1>* records) = 0;
    // AddMonitor at level 2: the library must be in the system folder.
    virtual win32::LONG addMonitor(const MonitorInfo2& monitor) = 0;
    virtual win32::LONG deleteMonitor(std::string_view environment, std::string_view name) = 0;

    // EnumPorts at level 2 on the local machine.
    virtual win32::LONG enumPorts(win32::DWORD bufferSize, win32::DWORD& needed,
                                  std::vector<PortInfo2>* records) = 0;
    // AddPort for monitorName, running the port dialog through prompt. Only
    // kStandardTcpIpPortMonitorName can add ports; a cancel gives
    // ERROR_CANCELLED, a text no port can print to ERROR_INVALID_PARAMETER,
    // an address a port prints to already ERROR_ALREADY_EXISTS (the prompt
    // is told why first).
    virtual win32::LONG addPort(std::string_view monitorName, AddPortPrompt& prompt) = 0;

    // The call that makes a printer the default one.
    virtual win32::LONG setDefaultPrinter(std::string_view name) = 0;
    // The default printer's name, "" when there is none.
    virtual std::string defaultPrinter() = 0;

    // How each printer of an EnumPrinters answer is shown and matched, in
    // the same order. Windows names a printer after its driver, so there all
    // three come from the name.
    virtual std::vector<PrinterDescription> describePrinters(const std::vector<PrinterInfo2>& printers) = 0;

    // StartDocPrinter to EndDocPrinter for one document: the PDF file as one
    // job titled title, copies times. ERROR_SUCCESS once the spooler took the
    // job; a printer that cannot take it gives its reason.
    virtual win32::LONG printDocument(std::string_view printer, const std::filesystem::path& pdf,
                                      std::string_view title, int copies) = 0;
};

}  // namespace kavex::spooler
