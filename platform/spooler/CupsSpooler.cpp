/*
 * Serves the spooler interface from a CUPS server. Queues become printer records, and device URIs
 * become port names through a CupsPortMap rebuilt from the registry each time one is needed. The
 * default printer is the server's for root and the user's for anyone else. A change is computed
 * against the queue as read now, so only what differs is sent: first as the user, then, if
 * refused, through the rights service or an administrator's password. The old device URI is
 * recorded before any URI change is sent.
 */
#include "platform/spooler/CupsSpooler.h"

#include "platform/spooler/BufferAnswer.h"
#include "platform/spooler/CupsPrinterDescriptions.h"

#include <unistd.h>

namespace kavex::spooler {
namespace {

// libcups keeps root's own options server-wide, so root's default printer is
// the server's.
bool userIsRoot()
{
    return ::getuid() == 0;
}

// The default is matched by sameSpoolerName; stopped and rejecting set separate status bits, so a
// stopped queue that refuses jobs carries both.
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
    if (queue.stopped)
        printer.Status |= PRINTER_STATUS_PAUSED;
    if (!queue.acceptingJobs)
        printer.Status |= PRINTER_STATUS_NOT_AVAILABLE;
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

CupsSpooler::CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, CupsSpoolerSettings settings)
    : SpoolerBackend(store, std::move(systemFolder))
    , m_client(std::move(settings.server))
    , m_rights(settings.rights)
    , m_previousUris(store, std::move(settings.previousUriKey))
{
}

// Delegates with no rights and an empty previous-URI key, which keeps no old URIs.
CupsSpooler::CupsSpooler(registry::Store& store, std::filesystem::path systemFolder, std::string server)
    : CupsSpooler(store, std::move(systemFolder), CupsSpoolerSettings{std::move(server), CupsRights{}, {}})
{
}

win32::LONG CupsSpooler::readDefault(std::string& name) const
{
    return userIsRoot() ? m_client.defaultQueue(name) : m_client.userDefaultQueue(name);
}

win32::LONG CupsSpooler::portMap(CupsPortMap& out) const
{
    std::vector<PortInfo2> offered;
    // Both registries must be readable: the first failure is returned and out is left unchanged.
    if (const win32::LONG listed = monitorRegistry().ports(offered); listed != win32::ERROR_SUCCESS)
        return listed;
    std::vector<MonitorPort> monitorPorts;
    // Each port is paired with the server address stored under its monitor's name, as read now;
    // that is the address a queue's URI gets when it is set to the port.
    for (const PortInfo2& port : offered)
        monitorPorts.push_back(
            {port.pPortName, port.pMonitorName, monitorRegistry().serverAddress(port.pMonitorName)});
    std::vector<StandardTcpIpPort> added;
    if (const win32::LONG listed = tcpPortRegistry().ports(added); listed != win32::ERROR_SUCCESS)
        return listed;
    out = CupsPortMap(std::move(monitorPorts), std::move(added));
    return win32::ERROR_SUCCESS;
}

// The default queue and the port map are read once per call and shared by all queues; records are
// appended, so readPrinters clears the vector first.
win32::LONG CupsSpooler::printersOf(const std::vector<CupsQueue>& queues, std::vector<PrinterInfo2>& printers)
{
    std::string defaultQueue;
    if (const win32::LONG read = readDefault(defaultQueue); read != win32::ERROR_SUCCESS)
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
    // Zeroed first so that every failure leaves no handle; on success the handle carries the
    // server's spelling of the name, not the caller's.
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
    // On success printersOf pushed exactly one record for the one queue, so front() is that
    // record.
    printer = printers.front();
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::writePrinter(PrinterHandle handle, std::string_view port, const PrinterInfo2* texts,
                                      win32::DWORD attributes)
{
    const std::string* name = openedPrinter(handle);
    if (name == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    CupsQueue queue;
    if (const win32::LONG found = m_client.queue(*name, queue); found != win32::ERROR_SUCCESS)
        return found;
    // The current record is built the same way as in readPrinter, so the port comparison uses the
    // name portOf gives now.
    std::vector<PrinterInfo2> read;
    if (const win32::LONG described = printersOf({queue}, read); described != win32::ERROR_SUCCESS)
        return described;
    const PrinterInfo2& current = read.front();

    CupsQueueChange change;
    if (!sameSpoolerName(current.pPortName, port)) {
        CupsPortMap ports;
        if (const win32::LONG mapped = portMap(ports); mapped != win32::ERROR_SUCCESS)
            return mapped;
        change.deviceUri = ports.deviceUriOf(port);
        if (!change.deviceUri)
            return ERROR_UNKNOWN_PORT;
        // Choosing another name for the same URI sends nothing: "IP_printsrv" on a queue that
        // reads as a monitor port whose address is "printsrv" maps to the URI it already has.
        if (*change.deviceUri == queue.deviceUri)
            change.deviceUri.reset();
    }
    // texts is null for PrinterInfo5, whose records change only the port and the default.
    if (texts != nullptr && texts->pComment != current.pComment)
        change.info = texts->pComment;
    if (texts != nullptr && texts->pLocation != current.pLocation)
        change.location = texts->pLocation;
    // Only a URI change records the old URI, and it does so before anything is sent; if the
    // recording fails, nothing is sent.
    if (change.deviceUri && m_previousUris.keep(queue.name, queue.deviceUri) != win32::ERROR_SUCCESS)
        return ERROR_CANTWRITE;
    if (!change.empty()) {
        if (const win32::LONG changed = changeWithRights(queue.name, change); changed != win32::ERROR_SUCCESS)
            return changed;
    }
    const bool makeDefault = (attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0;
    const bool isDefault = (current.Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0;
    // The default is set only when asked for and not already so; a cleared flag leaves the current
    // default as it is.
    if (makeDefault && !isDefault)
        return setDefaultPrinter(current.pPrinterName);
    return win32::ERROR_SUCCESS;
}

win32::LONG CupsSpooler::changeWithRights(const std::string& queue, const CupsQueueChange& change)
{
    const win32::LONG own = m_client.changeQueue(queue, change);
    // Only a refusal for lack of rights is retried; success and every other error are returned as
    // they are.
    if (own != win32::ERROR_ACCESS_DENIED)
        return own;
    // The service changes device URIs only; the wizard changes nothing else.
    const bool deviceOnly = change.deviceUri && !change.info && !change.location;
    if (m_rights.service != nullptr && deviceOnly) {
        const win32::LONG serviced = m_rights.service->setDeviceUri(queue, *change.deviceUri);
        // A service that does not support the call passes on to the password route; any other
        // answer from it, success or failure, is final.
        if (serviced != ERROR_NOT_SUPPORTED)
            return serviced;
    }
    if (m_rights.password != nullptr)
        return m_client.changeQueue(queue, change, {m_rights.password, m_rights.administrator});
    // With no prompt, the user's own ERROR_ACCESS_DENIED is returned, also for changes the service
    // was not asked to make.
    return own;
}

win32::LONG CupsSpooler::setPrinter(PrinterHandle handle, const PrinterInfo2& record)
{
    const std::string* name = openedPrinter(handle);
    if (name == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    // A PrinterInfo2 record must name the opened queue; a record with another name, as in a
    // rename, is refused.
    if (!sameSpoolerName(record.pPrinterName, *name))
        return win32::ERROR_INVALID_PARAMETER;
    return writePrinter(handle, record.pPortName, &record, record.Attributes);
}

win32::LONG CupsSpooler::setPrinter(PrinterHandle handle, const PrinterInfo5& record)
{
    // PrinterInfo5 carries no comment or location to apply and its name is not checked; only its
    // port and default flag count.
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
    // The queues' URIs go in so that ports used only by queues, such as "IP_<host>" or a bare
    // device URI, are listed too.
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
    if (userIsRoot())
        return m_client.setDefaultQueue(name);
    CupsQueue queue;
    // Looking the queue up first makes an unknown name fail before anything is written, and the
    // server's spelling of the name is what gets stored.
    if (const win32::LONG found = m_client.queue(name, queue); found != win32::ERROR_SUCCESS)
        return found;
    return m_client.setUserDefaultQueue(queue.name);
}

std::string CupsSpooler::defaultPrinter()
{
    std::string name;
    // Any error from readDefault is dropped; name starts empty.
    readDefault(name);
    return name;
}

std::vector<PrinterDescription> CupsSpooler::describePrinters(const std::vector<PrinterInfo2>& printers)
{
    return describeCupsPrinters(printers);
}

win32::LONG CupsSpooler::printDocument(std::string_view printer, const std::filesystem::path& pdf,
                                       std::string_view title, int copies)
{
    CupsQueue queue;
    // Resolving the queue first makes a missing printer fail before the file is sent, and passes
    // the server's spelling of its name on.
    if (const win32::LONG found = m_client.queue(printer, queue); found != win32::ERROR_SUCCESS)
        return found;
    return m_client.printFile(queue.name, pdf, title, copies);
}

}  // namespace kavex::spooler
