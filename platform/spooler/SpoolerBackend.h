#pragma once
// What EmbeddedSpooler and CupsSpooler do alike: the two-call answers over
// the printers a backend reads, the handles OpenPrinter hands out, the port
// monitors (MonitorRegistry.h) and the steps of AddPort, whose ports both
// keep in StandardTcpIpPortRegistry.h. A backend supplies how it reads its
// printers and which ports it has.

#include "platform/registry/Store.h"
#include "platform/spooler/MonitorRegistry.h"
#include "platform/spooler/Spooler.h"
#include "platform/spooler/StandardTcpIpPortRegistry.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spooler {

class SpoolerBackend : public Spooler
{
public:
    win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<PrinterInfo2>* records) override;
    win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<PrinterInfo5>* records) override;
    win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                           PrinterInfo2* record) override;
    win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                           PrinterInfo5* record) override;
    win32::LONG closePrinter(PrinterHandle handle) override;
    win32::LONG enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<MonitorInfo1>* records) override;
    win32::LONG addMonitor(const MonitorInfo2& monitor) override;
    win32::LONG deleteMonitor(std::string_view environment, std::string_view name) override;
    win32::LONG addPort(std::string_view monitorName, AddPortPrompt& prompt) override;
    // Each printer by its name alone, as Windows names a printer after its driver.
    std::vector<PrinterDescription> describePrinters(const std::vector<PrinterInfo2>& printers) override;

protected:
    // systemFolder: where addMonitor finds monitor libraries.
    SpoolerBackend(registry::Store& store, std::filesystem::path systemFolder);

    // Every printer, the default one with PRINTER_ATTRIBUTE_DEFAULT.
    virtual win32::LONG readPrinters(std::vector<PrinterInfo2>& printers) = 0;
    // The printer opened under name, as readPrinters would give it.
    virtual win32::LONG readPrinter(const std::string& name, PrinterInfo2& printer) = 0;
    // Whether a new Standard TCP/IP port may print to host.
    virtual bool acceptsPortHost(const std::string& host) const = 0;
    // The ports whose names a new port must not take.
    virtual win32::LONG portsTakingNames(std::vector<PortInfo2>& ports) = 0;

    // A new handle for the printer named name; openedPrinter gives the name back.
    PrinterHandle addHandle(std::string name);
    // nullptr for a handle that is not open.
    const std::string* openedPrinter(PrinterHandle handle) const;
    // readPrinter for an open handle, ERROR_INVALID_HANDLE for another.
    win32::LONG readOpenedPrinter(PrinterHandle handle, PrinterInfo2& printer);

    const MonitorRegistry& monitorRegistry() const { return m_monitors; }
    const StandardTcpIpPortRegistry& tcpPortRegistry() const { return m_tcpPorts; }

    static bool hasPort(const std::vector<PortInfo2>& ports, std::string_view name);

private:
    win32::LONG readLocalPrinters(win32::DWORD flags, std::vector<PrinterInfo2>& printers);

    MonitorRegistry m_monitors;
    StandardTcpIpPortRegistry m_tcpPorts;
    std::map<PrinterHandle, std::string> m_handles;
    PrinterHandle m_nextHandle = 1;
};

}  // namespace kavex::spooler
