#include "platform/spooler/CupsSpooler.h"

#include "platform/spooler/BufferAnswer.h"

#include <algorithm>

namespace kavex::spooler {
namespace {

PrinterInfo2 printerOf(const CupsQueue& queue, const CupsPortMap& ports, const std::string& defaultQueue)
{
    PrinterInfo2 printer;
    printer.pPrinterName = queue.name;
    printer.pPortName = ports.portOf(queue.deviceUri);
    printer.pDriverName = queue.makeAndModel;
    printer.pComment = queue.info;
    printer.pLocation = queue.location;
    if (sameSpoolerName(queue.name, defaultQueue))
        printer.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    return printer;
}

std::vector<std::string> deviceUris(const std::vector<CupsQueue>& queues)
{
    std::vector<std::string> uris;
    for (const CupsQueue& queue : queues)
        uris.push_back(queue.deviceUri);
    return uris;
}

}  // namespace

CupsSpooler::CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, std::string server)
    : m_client(std::move(server))
    , m_monitors(store, std::move(systemFolder))
    , m_tcpPorts(store)
{
}

win32::LONG CupsSpooler::portMap(CupsPortMap& out) const
{
    std::vector<PortInfo2> offered;
    if (const win32::LONG listed = m_monitors.ports(offered); listed != win32::ERROR_SUCCESS)
        return listed;
    std::vector<MonitorPort> monitorPorts;
    for (const PortInfo2& port : offered)
        monitorPorts.push_back({port.pPortName, port.pMonitorName, m_monitors.serverAddress(port.pMonitorName)});
    std::vector<StandardTcpIpPort> added;
    if (const win32::LONG listed = m_tcpPorts.ports(added); listed != win32::ERROR_SUCCESS)
        return listed;
    out = CupsPortMap(std::move(monitorPorts), std::move(added));
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::readPrinters(std::vector<PrinterInfo2>& printers)
{
    printers.clear();
    std::vector<CupsQueue> queues;
    if (const win32::LONG listed = m_client.queues(queues); listed != win32::ERROR_SUCCESS)
        return listed;
    std::string defaultQueue;
    if (const win32::LONG read = m_client.defaultQueue(defaultQueue); read != win32::ERROR_SUCCESS)
        return read;
    CupsPortMap ports;
    if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
        return mapped;
    for (const CupsQueue& queue : queues)
        printers.push_back(printerOf(queue, ports, defaultQueue));
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                      std::vector<PrinterInfo2>* records)
{
    if ((flags & PRINTER_ENUM_LOCAL) == 0)
        return win32::ERROR_INVALID_PARAMETER;
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readPrinters(printers); read != win32::ERROR_SUCCESS)
        return read;
    return answerList(printers, bufferSize, needed, records);
}

win32::LONG CupsSpooler::enumPrinters(win32::DWORD flags, win32::DWORD bufferSize, win32::DWORD& needed,
                                      std::vector<PrinterInfo5>* records)
{
    if ((flags & PRINTER_ENUM_LOCAL) == 0)
        return win32::ERROR_INVALID_PARAMETER;
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readPrinters(printers); read != win32::ERROR_SUCCESS)
        return read;
    std::vector<PrinterInfo5> levelFiveRecords;
    for (const PrinterInfo2& printer : printers)
        levelFiveRecords.push_back(levelFive(printer));
    return answerList(levelFiveRecords, bufferSize, needed, records);
}

win32::LONG CupsSpooler::openPrinter(std::string_view name, const PrinterDefaults*, PrinterHandle& handle)
{
    handle = 0;
    CupsQueue queue;
    if (const win32::LONG found = m_client.queue(name, queue); found != win32::ERROR_SUCCESS)
        return found;
    handle = m_nextHandle++;
    m_handles[handle] = queue.name;
    return win32::ERROR_SUCCESS;
}

const std::string* CupsSpooler::queueOf(PrinterHandle handle) const
{
    const auto found = m_handles.find(handle);
    return found == m_handles.end() ? nullptr : &found->second;
}

win32::LONG CupsSpooler::readPrinter(PrinterHandle handle, PrinterInfo2& printer)
{
    const std::string* name = queueOf(handle);
    if (name == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    CupsQueue queue;
    if (const win32::LONG found = m_client.queue(*name, queue); found != win32::ERROR_SUCCESS)
        return found;
    std::string defaultQueue;
    if (const win32::LONG read = m_client.defaultQueue(defaultQueue); read != win32::ERROR_SUCCESS)
        return read;
    CupsPortMap ports;
    if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
        return mapped;
    printer = printerOf(queue, ports, defaultQueue);
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                    PrinterInfo2* record)
{
    PrinterInfo2 printer;
    if (const win32::LONG read = readPrinter(handle, printer); read != win32::ERROR_SUCCESS)
        return read;
    return answerRecord(printer, bufferSize, needed, record);
}

win32::LONG CupsSpooler::getPrinter(PrinterHandle handle, win32::DWORD bufferSize, win32::DWORD& needed,
                                    PrinterInfo5* record)
{
    PrinterInfo2 printer;
    if (const win32::LONG read = readPrinter(handle, printer); read != win32::ERROR_SUCCESS)
        return read;
    return answerRecord(levelFive(printer), bufferSize, needed, record);
}

win32::LONG CupsSpooler::writePrinter(PrinterHandle handle, std::string_view port, const PrinterInfo2* texts,
                                      win32::DWORD attributes)
{
    PrinterInfo2 current;
    if (const win32::LONG read = readPrinter(handle, current); read != win32::ERROR_SUCCESS)
        return read;
    CupsQueueChange change;
    if (!sameSpoolerName(current.pPortName, port)) {
        CupsPortMap ports;
        if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
            return mapped;
        change.deviceUri = ports.deviceUriOf(port);
        if (!change.deviceUri)
            return ERROR_UNKNOWN_PORT;
    }
    if (texts != nullptr && texts->pComment != current.pComment)
        change.info = texts->pComment;
    if (texts != nullptr && texts->pLocation != current.pLocation)
        change.location = texts->pLocation;
    if (!change.empty()) {
        if (const win32::LONG changed = m_client.changeQueue(current.pPrinterName, change);
            changed != win32::ERROR_SUCCESS)
            return changed;
    }
    const bool makeDefault = (attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0;
    const bool isDefault = (current.Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0;
    if (makeDefault && !isDefault)
        return m_client.setDefaultQueue(current.pPrinterName);
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::setPrinter(PrinterHandle handle, const PrinterInfo2& record)
{
    const std::string* name = queueOf(handle);
    if (name == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    if (!sameSpoolerName(record.pPrinterName, *name))
        return win32::ERROR_INVALID_PARAMETER;
    return writePrinter(handle, record.pPortName, &record, record.Attributes);
}

win32::LONG CupsSpooler::setPrinter(PrinterHandle handle, const PrinterInfo5& record)
{
    return writePrinter(handle, record.pPortName, nullptr, record.Attributes);
}

win32::LONG CupsSpooler::closePrinter(PrinterHandle handle)
{
    return m_handles.erase(handle) == 1 ? win32::ERROR_SUCCESS : win32::ERROR_INVALID_HANDLE;
}

win32::LONG CupsSpooler::enumMonitors(win32::DWORD bufferSize, win32::DWORD& needed,
                                      std::vector<MonitorInfo1>* records)
{
    std::vector<MonitorInfo1> monitors;
    if (const win32::LONG listed = m_monitors.monitors(monitors); listed != win32::ERROR_SUCCESS)
        return listed;
    return answerList(monitors, bufferSize, needed, records);
}

win32::LONG CupsSpooler::addMonitor(const MonitorInfo2& monitor)
{
    return m_monitors.add(monitor);
}

win32::LONG CupsSpooler::deleteMonitor(std::string_view environment, std::string_view name)
{
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readPrinters(printers); read != win32::ERROR_SUCCESS)
        return read;
    return m_monitors.remove(environment, name, [&](std::string_view port) {
        return std::any_of(printers.begin(), printers.end(),
                           [&](const PrinterInfo2& printer) { return sameSpoolerName(printer.pPortName, port); });
    });
}

win32::LONG CupsSpooler::enumPorts(win32::DWORD bufferSize, win32::DWORD& needed, std::vector<PortInfo2>* records)
{
    std::vector<CupsQueue> queues;
    if (const win32::LONG listed = m_client.queues(queues); listed != win32::ERROR_SUCCESS)
        return listed;
    CupsPortMap ports;
    if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
        return mapped;
    return answerList(ports.ports(deviceUris(queues)), bufferSize, needed, records);
}

win32::LONG CupsSpooler::addPort(std::string_view monitorName, AddPortPrompt& prompt)
{
    if (!sameSpoolerName(monitorName, kStandardTcpIpPortMonitorName))
        return win32::ERROR_INVALID_PARAMETER;
    const std::optional<std::string> host = prompt.printerNameOrAddress();
    if (!host)
        return ERROR_CANCELLED;
    // The host goes into the device URI of the queues set to the port.
    if (!isPlainHostName(*host))
        return win32::ERROR_INVALID_PARAMETER;

    // Only the ports kept by name count here: a queue printing to the host
    // already reads as "IP_<host>", which the new port then simply names.
    CupsPortMap ports;
    if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
        return mapped;
    const std::vector<PortInfo2> named = ports.ports({});
    return m_tcpPorts.add(*host, [&](const std::string& name) {
        return std::any_of(named.begin(), named.end(),
                           [&](const PortInfo2& port) { return sameSpoolerName(port.pPortName, name); });
    });
}

win32::LONG CupsSpooler::setDefaultPrinter(std::string_view name)
{
    return m_client.setDefaultQueue(name);
}

std::string CupsSpooler::defaultPrinter()
{
    std::string name;
    m_client.defaultQueue(name);
    return name;
}

}  // namespace kavex::spooler
