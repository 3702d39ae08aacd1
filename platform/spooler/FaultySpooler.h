#pragma once
// A Spooler for tests that passes every call to another one, except the calls
// it was told to fail. A sizing call (no buffer) and the call with the buffer
// are separate points, so a test reaches each branch of the two-call rule;
// failing a sizing call "with" ERROR_SUCCESS makes it report nothing to
// return. It also counts the calls that reached it, failed or not.

#include "platform/spooler/Spooler.h"

#include <map>
#include <vector>

namespace kavex::spooler {

enum class SpoolerCall {
    EnumPrintersSizing,
    EnumPrinters,
    OpenPrinter,
    GetPrinterSizing,
    GetPrinter,
    SetPrinter,
    ClosePrinter,
    EnumMonitorsSizing,
    EnumMonitors,
    AddMonitor,
    DeleteMonitor,
    EnumPortsSizing,
    EnumPorts,
    AddPort,
    SetDefaultPrinter,
    PrintDocument,
};

class FaultySpooler : public Spooler
{
public:
    explicit FaultySpooler(Spooler& inner);

    // The next `times` calls of call return error without reaching the inner spooler.
    void failNext(SpoolerCall call, win32::LONG error, int times = 1);
    int calls(SpoolerCall call) const;

    win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<PrinterInfo2>* records) override;
    win32::LONG enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<PrinterInfo5>* records) override;
    win32::LONG openPrinter(std::string_view name, const PrinterDefaults* defaults, PrinterHandle& handle) override;
    win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                           PrinterInfo2* record) override;
    win32::LONG getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                           PrinterInfo5* record) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo2& record) override;
    win32::LONG setPrinter(PrinterHandle handle, const PrinterInfo5& record) override;
    win32::LONG closePrinter(PrinterHandle handle) override;
    win32::LONG enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                             std::vector<MonitorInfo1>* records) override;
    win32::LONG addMonitor(const MonitorInfo2& monitor) override;
    win32::LONG deleteMonitor(std::string_view environment, std::string_view name) override;
    win32::LONG enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records) override;
    win32::LONG addPort(std::string_view monitorName, AddPortPrompt& prompt) override;
    win32::LONG setDefaultPrinter(std::string_view name) override;
    std::string defaultPrinter() override;
    std::vector<PrinterDescription> describePrinters(const std::vector<PrinterInfo2>& printers) override;
    win32::LONG printDocument(std::string_view printer, const std::filesystem::path& pdf, std::string_view title,
                              int copies) override;

private:
    // Counts the call; true with error set when it is to fail.
    bool injected(SpoolerCall call, win32::LONG& error);
    template <class Call>
    win32::LONG pass(SpoolerCall call, Call&& forward);

    Spooler& m_inner;
    std::map<SpoolerCall, std::vector<win32::LONG>> m_failures;  // next failure last
    std::map<SpoolerCall, int> m_calls;
};

}  // namespace kavex::spooler
