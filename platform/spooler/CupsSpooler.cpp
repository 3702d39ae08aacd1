#include "platform/spooler/CupsSpooler.h"

#include "platform/spooler/BufferAnswer.h"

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
    : SpoolerBackend(store, std::move(systemFolder))
    , m_client(std::move(server))
{
}

win32::LONG CupsSpooler::portMap(CupsPortMap& out) const
{
    std::vector<PortInfo2> offered;
    if (const win32::LONG listed = monitorRegistry().ports(offered); listed != win32::ERROR_SUCCESS)
        return listed;
    std::vector<MonitorPort> monitorPorts;
    for (const PortInfo2& port : offered)
        monitorPorts.push_back(
            {port.pPortName, port.pMonitorName, monitorRegistry().serverAddress(port.pMonitorName)});
    std::vector<StandardTcpIpPort> added;
    if (const win32::LONG listed = tcpPortRegistry().ports(added); listed != win32::ERROR_SUCCESS)
        return listed;
    out = CupsPortMap(std::move(monitorPorts), std::move(added));
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::printersOf(const std::vector<CupsQueue>& queues, std::vector<PrinterInfo2>& printers)
{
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

win32::LONG CupsSpooler::readPrinters(std::vector<PrinterInfo2>& printers)
{
    printers.clear();
    std::vector<CupsQueue> queues;
    if (const win32::LONG listed = m_client.queues(queues); listed != win32::ERROR_SUCCESS)
        return listed;
    return printersOf(queues, printers);
}

win32::LONG CupsSpooler::openPrinter(std::string_view name, const PrinterDefaults*, PrinterHandle& handle)
{
    handle = 0;
    CupsQueue queue;
    if (const win32::LONG found = m_client.queue(name, queue); found != win32::ERROR_SUCCESS)
        return found;
    handle = addHandle(queue.name);
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::readPrinter(const std::string& queueName, PrinterInfo2& printer)
{
    CupsQueue queue;
    if (const win32::LONG found = m_client.queue(queueName, queue); found != win32::ERROR_SUCCESS)
        return found;
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = printersOf({queue}, printers); read != win32::ERROR_SUCCESS)
        return read;
    printer = printers.front();
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::writePrinter(PrinterHandle handle, std::string_view port, const PrinterInfo2* texts,
                                      win32::DWORD attributes)
{
    PrinterInfo2 current;
    if (const win32::LONG read = readOpenedPrinter(handle, current); read != win32::ERROR_SUCCESS)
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
    const std::string* name = openedPrinter(handle);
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

bool CupsSpooler::acceptsPortHost(const std::string& host) const
{
    // The host goes into the device URI of the queues set to the port.
    return isPlainHostName(host);
}

win32::LONG CupsSpooler::portsTakingNames(std::vector<PortInfo2>& ports)
{
    // Only the ports kept by name count here: a queue printing to the host
    // already reads as "IP_<host>", which the new port then simply names.
    CupsPortMap map;
    if (const win32::LONG mapped = portMap(map); mapped != win32::ERROR_SUCCESS)
        return mapped;
    ports = map.ports({});
    return win32::ERROR_SUCCESS;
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
