#pragma once
// The spooler of a CUPS server, for a Linux user's real printers. Its queues
// are the printers and a queue's device URI is its port, named as
// CupsPortMap.h tells. What CUPS has no notion of lives in the registry store
// as on the emulated machine: the port monitors (MonitorRegistry.h) and the
// Standard TCP/IP ports that AddPort adds (StandardTcpIpPortRegistry.h).
//
//   printer record     printer-name, the port of device-uri, printer-make-
//                      and-model as the driver, printer-info as the comment,
//                      printer-location; no share name or security descriptor
//   SetPrinter         sends CUPS-Add-Modify-Printer with what changed of
//                      port, comment and location, never a driver, so the
//                      queue keeps its own; nothing when nothing changed
//   default printer    the server's default queue (CUPS-Get-Default and
//                      CUPS-Set-Default)
//   rights             the server's: an open for PRINTER_ACCESS_ADMINISTER
//                      succeeds, and a change the server forbids fails with
//                      ERROR_ACCESS_DENIED
//
// A server that does not answer gives RPC_S_SERVER_UNAVAILABLE; CupsClient.h
// lists the other answers. Not thread-safe, as EmbeddedSpooler.

#include "platform/registry/Store.h"
#include "platform/spooler/CupsClient.h"
#include "platform/spooler/CupsPortMap.h"
#include "platform/spooler/SpoolerBackend.h"

#include <filesystem>
#include <string>

namespace kavex::spooler {

class CupsSpooler : public SpoolerBackend
{
public:
    // systemFolder: where addMonitor finds monitor libraries. server: see
    // CupsClient; "" is the server libcups is configured with.
    CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, std::string server = {});

    win32::LONG openPrinter(std::string_view name, const PrinterDefaults* defaults, PrinterHandle& handle) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo2& record) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo5& record) override;
    win32::LONG enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records) override;
    win32::LONG setDefaultPrinter(std::string_view name) override;
    std::string defaultPrinter() override;

private:
    // A handle's name is its queue's.
    win32::LONG readPrinters(std::vector<PrinterInfo2>& printers) override;
    win32::LONG readPrinter(const std::string& queueName, PrinterInfo2& printer) override;
    bool acceptsPortHost(const std::string& host) const override;
    win32::LONG portsTakingNames(std::vector<PortInfo2>& ports) override;

    win32::LONG portMap(CupsPortMap& out) const;
    // The records of queues, with the server's default marked.
    win32::LONG printersOf(const std::vector<CupsQueue>& queues, std::vector<PrinterInfo2>& printers);
    // Sends what record changes of the queue's port (and comment and
    // location when given), then makes it the default when asked to.
    win32::LONG writePrinter(PrinterHandle handle, std::string_view port, const PrinterInfo2* texts,
                             win32::DWORD attributes);

    CupsClient m_client;
};

}  // namespace kavex::spooler
