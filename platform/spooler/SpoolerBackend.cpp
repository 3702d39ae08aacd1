/*
 * Implements the Spooler calls that EmbeddedSpooler and CupsSpooler share on top of the four reads
 * a backend supplies. Printer reads go through readLocalPrinters or readOpenedPrinter and are
 * handed to answerList or answerRecord, which give the two-call answer. Handles are kept only in
 * m_handles, so getPrinter and closePrinter depend on an earlier addHandle from the backend's
 * openPrinter. Monitor calls go to MonitorRegistry. AddPort checks the monitor, asks the prompt,
 * vets the host, lists the taken port names and only then adds through StandardTcpIpPortRegistry.
 */
#include "platform/spooler/SpoolerBackend.h"

#include "platform/spooler/BufferAnswer.h"

#include <algorithm>

namespace kavex::spooler {

SpoolerBackend::SpoolerBackend(registry::Store& store, std::filesystem::path systemFolder)
    : m_monitors(store, std::move(systemFolder))
    , m_tcpPorts(store)
{
}

win32::LONG SpoolerBackend::readLocalPrinters(win32::DWORD flags, std::vector<PrinterInfo2>& printers)
{
    // Only the PRINTER_ENUM_LOCAL bit is checked, so other bits set beside it are ignored. Flags
    // without it fail before the backend reads anything.
    if ((flags & PRINTER_ENUM_LOCAL) == 0)
        return win32::ERROR_INVALID_PARAMETER;
    return readPrinters(printers);
}

win32::LONG SpoolerBackend::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                         std::vector<PrinterInfo2>* records)
{
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readLocalPrinters(flags, printers); read != win32::ERROR_SUCCESS)
        return read;
    return answerList(printers, bufferSize, needed, records);
}

win32::LONG SpoolerBackend::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                         std::vector<PrinterInfo5>* records)
{
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readLocalPrinters(flags, printers); read != win32::ERROR_SUCCESS)
        return read;
    // Level 5 is built from the level 2 read, so both levels list the same printers in the same
    // order.
    std::vector<PrinterInfo5> levelFiveRecords;
    for (const PrinterInfo2& printer : printers)
        levelFiveRecords.push_back(levelFive(printer));
    return answerList(levelFiveRecords, bufferSize, needed, records);
}

PrinterHandle SpoolerBackend::addHandle(std::string name)
{
    // Numbers start at 1 and only grow, so a handle is never 0 (no printer) and a closed number is
    // not handed out again. Opening one printer twice gives two handles.
    const PrinterHandle handle = m_nextHandle++;
    m_handles[handle] = std::move(name);
    return handle;
}

const std::string* SpoolerBackend::openedPrinter(PrinterHandle handle) const
{
    const auto found = m_handles.find(handle);
    return found == m_handles.end() ? nullptr : &found->second;
}

win32::LONG SpoolerBackend::readOpenedPrinter(PrinterHandle handle, PrinterInfo2& printer)
{
    const std::string* name = openedPrinter(handle);
    if (name == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    return readPrinter(*name, printer);
}

win32::LONG SpoolerBackend::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                       PrinterInfo2* record)
{
    PrinterInfo2 printer;
    if (const win32::LONG read = readOpenedPrinter(handle, printer); read != win32::ERROR_SUCCESS)
        return read;
    return answerRecord(printer, bufferSize, needed, record);
}

win32::LONG SpoolerBackend::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                       PrinterInfo5* record)
{
    PrinterInfo2 printer;
    if (const win32::LONG read = readOpenedPrinter(handle, printer); read != win32::ERROR_SUCCESS)
        return read;
    return answerRecord(levelFive(printer), bufferSize, needed, record);
}

win32::LONG SpoolerBackend::closePrinter(PrinterHandle handle)
{
    // erase reports how many entries it removed, so closing a handle a second time gives
    // ERROR_INVALID_HANDLE.
    return m_handles.erase(handle) == 1 ? win32::ERROR_SUCCESS : win32::ERROR_INVALID_HANDLE;
}

win32::LONG SpoolerBackend::enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                                         std::vector<MonitorInfo1>* records)
{
    std::vector<MonitorInfo1> monitors;
    if (const win32::LONG listed = m_monitors.monitors(monitors); listed != win32::ERROR_SUCCESS)
        return listed;
    return answerList(monitors, bufferSize, needed, records);
}

win32::LONG SpoolerBackend::addMonitor(const MonitorInfo2& monitor)
{
    return m_monitors.add(monitor);
}

win32::LONG SpoolerBackend::deleteMonitor(std::string_view environment, std::string_view name)
{
    // The printers are read before the removal so the callback can tell whether any printer prints
    // to the monitor's port. If that read fails, nothing is removed.
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readPrinters(printers); read != win32::ERROR_SUCCESS)
        return read;
    return m_monitors.remove(environment, name, [&](std::string_view port) {
        return std::any_of(printers.begin(), printers.end(),
                           [&](const PrinterInfo2& printer) { return sameSpoolerName(printer.pPortName, port); });
    });
}

win32::LONG SpoolerBackend::addPort(std::string_view monitorName, AddPortPrompt& prompt)
{
    // Any other monitor, built in or added, is refused here without asking the prompt anything.
    if (!sameSpoolerName(monitorName, kStandardTcpIpPortMonitorName))
        return win32::ERROR_INVALID_PARAMETER;
    const std::optional<std::string> host = prompt.printerNameOrAddress();
    if (!host)
        return ERROR_CANCELLED;
    if (!acceptsPortHost(*host)) {
        prompt.refused(*host, AddPortRefusal::NotAnAddress, {});
        return win32::ERROR_INVALID_PARAMETER;
    }

    std::vector<PortInfo2> ports;
    // The taken names are listed once, before the add, and the callback below checks candidate
    // names against that list.
    if (const win32::LONG listed = portsTakingNames(ports); listed != win32::ERROR_SUCCESS)
        return listed;
    std::string existing;
    const win32::LONG added = m_tcpPorts.add(*host, [&](const std::string& name) { return hasPort(ports, name); },
                                             existing);
    // The refusal is shown to the prompt only after the registry answers; existing then holds the
    // port that already prints to host.
    if (added == win32::ERROR_ALREADY_EXISTS)
        prompt.refused(*host, AddPortRefusal::AddressHasAPort, existing);
    return added;
}

std::vector<PrinterDescription> SpoolerBackend::describePrinters(const std::vector<PrinterInfo2>& printers)
{
    std::vector<PrinterDescription> descriptions;
    for (const PrinterInfo2& printer : printers)
        descriptions.push_back({printer.pPrinterName, printer.pPrinterName, false});
    return descriptions;
}

bool SpoolerBackend::hasPort(const std::vector<PortInfo2>& ports, std::string_view name)
{
    return std::any_of(ports.begin(), ports.end(),
                       [&](const PortInfo2& port) { return sameSpoolerName(port.pPortName, name); });
}

}  // namespace kavex::spooler
