#pragma once
// The spooler of the emulated machine. Its state lives in the registry store
// where Windows keeps it, so a user can read and edit it:
//
//   HKLM\SYSTEM\CurrentControlSet\Control\Print\Printers\<name>
//       "Name", "Share Name", "Port", "Printer Driver", "Description",
//       "Location" (strings), "Security" (binary), "Attributes", "Priority",
//       "Status" (dwords)
//   HKLM\...\Print\Monitors\Standard TCP/IP Port\Ports\<port>
//                                         see StandardTcpIpPortRegistry.h
//   HKLM\...\Print\Monitors\<monitor>     see MonitorRegistry.h
//   HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows
//       "Device" = "<default printer>,winspool,<port>"
//
// The local ports LPT1:..LPT3:, COM1:..COM4: and FILE: always exist. Its
// printers print nothing: a document for one fails with ERROR_NOT_SUPPORTED.
// Rights are the hive's: on a read-only hive every change and an open with
// PRINTER_ACCESS_ADMINISTER fail with ERROR_ACCESS_DENIED. Not thread-safe:
// the programs call the spooler from their window thread only.

#include "platform/registry/Store.h"
#include "platform/spooler/SpoolerBackend.h"

#include <filesystem>
#include <functional>
#include <string>

namespace kavex::spooler {

class EmbeddedSpooler : public SpoolerBackend
{
public:
    // systemFolder: where addMonitor finds monitor libraries.
    EmbeddedSpooler(registry::Store& store, std::filesystem::path systemFolder);

    // AddPrinter at level 2, for setting up a machine; the port must exist.
    win32::LONG addPrinter(const PrinterInfo2& printer);

    win32::LONG openPrinter(std::string_view name, const PrinterDefaults* defaults, PrinterHandle& handle) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo2& record) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo5& record) override;
    win32::LONG enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records) override;
    win32::LONG setDefaultPrinter(std::string_view name) override;
    std::string defaultPrinter() override;
    win32::LONG printDocument(std::string_view printer, const std::filesystem::path& pdf, std::string_view title,
                              int copies) override;

private:
    // A printer's key under Printers is the name it was opened under.
    win32::LONG readPrinters(std::vector<PrinterInfo2>& printers) override;
    win32::LONG readPrinter(const std::string& keyName, PrinterInfo2& printer) override;
    bool acceptsPortHost(const std::string& host) const override;
    win32::LONG portsTakingNames(std::vector<PortInfo2>& ports) override;

    // ERROR_INVALID_PRINTER_NAME when no printer has the name.
    win32::LONG findPrinter(std::string_view name, PrinterInfo2& found);
    win32::LONG portsOfMachine(std::vector<PortInfo2>& ports);
    win32::LONG checkPort(std::string_view port);
    win32::LONG writePrinter(const std::string& keyName, const std::function<win32::LONG(registry::Key&)>& write);

    registry::Store& m_store;
};

}  // namespace kavex::spooler
