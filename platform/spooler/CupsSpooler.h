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
//   status             PRINTER_STATUS_PAUSED for a stopped queue,
//                      PRINTER_STATUS_NOT_AVAILABLE for one rejecting jobs
//   SetPrinter         sends CUPS-Add-Modify-Printer with what changed of
//                      port, comment and location, never a driver, so the
//                      queue keeps its own; nothing when nothing changed.
//                      Before its device URI first changes, the old one is
//                      kept (PreviousDeviceUris.h); a change that cannot be
//                      recorded is not made (ERROR_CANTWRITE)
//   default printer    the user's, as the user's programs take it
//                      (lpoptions); root's is the server's default queue
//   rights             the server's: an open for PRINTER_ACCESS_ADMINISTER
//                      succeeds; a change the server forbids goes to the
//                      rights service, or where that does not run, is sent
//                      again with an administrator's password from the
//                      prompt; still refused, it fails with
//                      ERROR_ACCESS_DENIED (ERROR_CANCELLED when the user
//                      cancelled the prompt)
//   printDocument      Print-Job; a stopped queue keeps the job until it
//                      is started again
//   describePrinters   by their descriptions and drivers
//                      (CupsPrinterDescriptions.h)
//
// A server that does not answer gives RPC_S_SERVER_UNAVAILABLE; CupsClient.h
// lists the other answers. Not thread-safe, as EmbeddedSpooler.

#include "platform/registry/Store.h"
#include "platform/spooler/CupsClient.h"
#include "platform/spooler/CupsPortMap.h"
#include "platform/spooler/PasswordPrompt.h"
#include "platform/spooler/PreviousDeviceUris.h"
#include "platform/spooler/PrinterRights.h"
#include "platform/spooler/SpoolerBackend.h"

#include <filesystem>
#include <string>

namespace kavex::spooler {

// The ways to a change the server refused; each may be nullptr.
struct CupsRights
{
    PrinterRights* service = nullptr;
    PasswordPrompt* password = nullptr;
    // The administrator whose password is asked for first; the user may name
    // another. Not the user's own name: the server would take the local
    // socket's word for who that is and refuse again.
    std::string administrator = "root";
};

struct CupsSpoolerSettings
{
    // See CupsClient; "" is the server libcups is configured with.
    std::string server;
    CupsRights rights;
    // Where queues' old device URIs are kept, under HKEY_LOCAL_MACHINE; ""
    // keeps none.
    std::string previousUriKey;
};

class CupsSpooler : public SpoolerBackend
{
public:
    // systemFolder: where addMonitor finds monitor libraries. The rights
    // must outlive the spooler.
    CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, CupsSpoolerSettings settings);
    // The printers of that server, with no way to a refused change and no
    // record of old device URIs.
    CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, std::string server = {});

    win32::LONG openPrinter(std::string_view name, const PrinterDefaults* defaults, PrinterHandle& handle) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo2& record) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo5& record) override;
    win32::LONG enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records) override;
    win32::LONG setDefaultPrinter(std::string_view name) override;
    std::string defaultPrinter() override;
    std::vector<PrinterDescription> describePrinters(const std::vector<PrinterInfo2>& printers) override;
    win32::LONG printDocument(std::string_view printer, const std::filesystem::path& pdf, std::string_view title,
                              int copies) override;

private:
    // A handle's name is its queue's.
    win32::LONG readPrinters(std::vector<PrinterInfo2>& printers) override;
    win32::LONG readPrinter(const std::string& queueName, PrinterInfo2& printer) override;
    bool acceptsPortHost(const std::string& host) const override;
    win32::LONG portsTakingNames(std::vector<PortInfo2>& ports) override;

    win32::LONG portMap(CupsPortMap& out) const;
    // The records of queues, with the default one marked.
    win32::LONG printersOf(const std::vector<CupsQueue>& queues, std::vector<PrinterInfo2>& printers);
    win32::LONG readDefault(std::string& name) const;
    // Sends what record changes of the queue's port (and comment and
    // location when given), then makes it the default when asked to.
    win32::LONG writePrinter(PrinterHandle handle, std::string_view port, const PrinterInfo2* texts,
                             win32::DWORD attributes);
    // The change as the user, else through the rights.
    win32::LONG changeWithRights(const std::string& queue, const CupsQueueChange& change);

    CupsClient m_client;
    CupsRights m_rights;
    PreviousDeviceUris m_previousUris;
};

}  // namespace kavex::spooler
