/*
 * Keeps the emulated machine's printers as registry keys under the Printers key and its default
 * printer as the user's "Device" value, all read and written through the shared registry::Store.
 * Every lookup rereads the store: findPrinter lists all printers through readPrinters and
 * readPrinter, and readPrinter recomputes the default bit from defaultPrinter, so the stored
 * Attributes never carry PRINTER_ATTRIBUTE_DEFAULT. Changes go through writePrinter on the key
 * name a handle remembers, after checkPort has matched the port against portsOfMachine.
 * portsOfMachine merges the fixed local ports, the Standard TCP/IP ports and the ports of
 * registered monitors. A set default bit is handled by setDefaultPrinter after the values are
 * written.
 */
#include "platform/spooler/EmbeddedSpooler.h"

#include "platform/spooler/BufferAnswer.h"

#include <algorithm>
#include <array>

namespace kavex::spooler {
namespace {

using registry::Access;
using registry::Key;
using registry::RootKey;

constexpr std::string_view kPrintersKey = "SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
constexpr std::string_view kWindowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
// The fixed local ports, always listed first by portsOfMachine, whatever the registry holds.
constexpr std::array<std::string_view, 8> kLocalPorts{"LPT1:", "LPT2:", "LPT3:", "COM1:",
                                                      "COM2:", "COM3:", "COM4:", "FILE:"};

// keyName is inserted verbatim, so a backslash in it would address a deeper key; addPrinter
// refuses such names for that reason.
std::string printerPath(std::string_view keyName)
{
    return std::string(kPrintersKey) + "\\" + std::string(keyName);
}

// Drops the query's error code, so callers see only the resulting string, which starts out empty.
std::string readString(const Key& key, std::string_view name)
{
    std::string value;
    key.queryString(name, value);
    return value;
}

// The printer named by the "Device" value ("name,winspool,port"), "" for none.
std::string printerOfDevice(const std::string& device)
{
    // find gives npos when there is no comma, and substr(0, npos) keeps the whole string:
    // "Office,winspool,LPT1:" gives "Office", and "Office" stays "Office".
    return device.substr(0, device.find(','));
}

}  // namespace

EmbeddedSpooler::EmbeddedSpooler(registry::Store& store, std::filesystem::path systemFolder)
    : SpoolerBackend(store, std::move(systemFolder))
    , m_store(store)
{
}

win32::LONG EmbeddedSpooler::addPrinter(const PrinterInfo2& printer)
{
    // A backslash would make printerPath nest the key, and a comma would end the name early when
    // printerOfDevice splits the "Device" value, so both are refused along with an empty name.
    if (printer.pPrinterName.empty() || printer.pPrinterName.find_first_of("\\,") != std::string::npos)
        return ERROR_INVALID_PRINTER_NAME;
    // The port is checked before anything is written, so an unknown port leaves the store
    // unchanged.
    if (const win32::LONG known = checkPort(printer.pPortName); known != win32::ERROR_SUCCESS)
        return known;
    Key existing;
    // A key that opens for reading means the printer already exists, so an existing printer is
    // never overwritten.
    if (m_store.openKey(RootKey::LocalMachine, printerPath(printer.pPrinterName), Access::Read, existing) ==
        win32::ERROR_SUCCESS)
        return win32::ERROR_ALREADY_EXISTS;
    Key key;
    if (const win32::LONG created = m_store.createKey(RootKey::LocalMachine, printerPath(printer.pPrinterName), key);
        created != win32::ERROR_SUCCESS)
        return created;
    key.setString("Name", printer.pPrinterName);
    key.setString("Share Name", printer.pShareName);
    key.setString("Printer Driver", printer.pDriverName);
    key.setString("Description", printer.pComment);
    key.setString("Location", printer.pLocation);
    // An absent descriptor is stored as an empty binary value rather than left out.
    key.setBinary("Security", printer.pSecurityDescriptor.value_or(std::vector<std::uint8_t>{}));
    // The default bit is never stored, because readPrinter derives it from the "Device" value;
    // storing it could make the two disagree.
    key.setDword("Attributes", printer.Attributes & ~PRINTER_ATTRIBUTE_DEFAULT);
    key.setDword("Priority", printer.Priority);
    key.setDword("Status", printer.Status);
    // The port is written last, and its result is what the call returns.
    return key.setString("Port", printer.pPortName);
}

win32::LONG EmbeddedSpooler::readPrinter(const std::string& keyName, PrinterInfo2& printer)
{
    Key key;
    if (const win32::LONG opened = m_store.openKey(RootKey::LocalMachine, printerPath(keyName), Access::Read, key);
        opened != win32::ERROR_SUCCESS)
        return opened == win32::ERROR_FILE_NOT_FOUND ? ERROR_INVALID_PRINTER_NAME : opened;
    // Reset first so no field of the caller's record carries over from an earlier printer.
    printer = PrinterInfo2{};
    printer.pPrinterName = readString(key, "Name");
    if (printer.pPrinterName.empty())
        printer.pPrinterName = keyName;
    printer.pShareName = readString(key, "Share Name");
    printer.pPortName = readString(key, "Port");
    printer.pDriverName = readString(key, "Printer Driver");
    printer.pComment = readString(key, "Description");
    printer.pLocation = readString(key, "Location");
    std::vector<std::uint8_t> security;
    // The descriptor is set only when the value exists, so a printer without one has no descriptor
    // at all.
    if (key.queryValue("Security", nullptr, &security) == win32::ERROR_SUCCESS)
        printer.pSecurityDescriptor = std::move(security);
    key.queryDword("Attributes", printer.Attributes);
    key.queryDword("Priority", printer.Priority);
    key.queryDword("Status", printer.Status);
    // Any stored default bit is dropped and set again only when this printer matches the "Device"
    // value, compared without regard to case: "office" matches a Device of
    // "Office,winspool,LPT1:".
    printer.Attributes &= ~PRINTER_ATTRIBUTE_DEFAULT;
    if (sameSpoolerName(defaultPrinter(), printer.pPrinterName))
        printer.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    return win32::ERROR_SUCCESS;
}

win32::LONG EmbeddedSpooler::readPrinters(std::vector<PrinterInfo2>& printers)
{
    printers.clear();
    Key key;
    const win32::LONG opened = m_store.openKey(RootKey::LocalMachine, kPrintersKey, Access::Read, key);
    // A missing Printers key means a machine with no printers, not an error.
    if (opened == win32::ERROR_FILE_NOT_FOUND)
        return win32::ERROR_SUCCESS;
    if (opened != win32::ERROR_SUCCESS)
        return opened;
    std::string keyName;
    // Enumeration runs until enumKey reports an error; a subkey that fails to read is skipped, so
    // one damaged printer does not hide the others.
    for (win32::DWORD index = 0; key.enumKey(index, keyName) == win32::ERROR_SUCCESS; ++index) {
        PrinterInfo2 printer;
        if (readPrinter(keyName, printer) == win32::ERROR_SUCCESS)
            printers.push_back(std::move(printer));
    }
    return win32::ERROR_SUCCESS;
}

win32::LONG EmbeddedSpooler::openPrinter(std::string_view name, const PrinterDefaults* defaults,
                                         PrinterHandle& handle)
{
    // Zeroed first so every failure path leaves no handle.
    handle = 0;
    PrinterInfo2 found;
    if (const win32::LONG known = findPrinter(name, found); known != win32::ERROR_SUCCESS)
        return known;
    // Without defaults, the open asks only for use rights.
    const win32::DWORD access = defaults != nullptr ? defaults->DesiredAccess : PRINTER_ACCESS_USE;
    // Administer rights are tested by opening the printer's key for writing; a hive that refuses
    // the write open fails the whole open with that error.
    if ((access & PRINTER_ACCESS_ADMINISTER) != 0) {
        Key key;
        const win32::LONG writable =
            m_store.openKey(RootKey::LocalMachine, printerPath(found.pPrinterName), Access::Write, key);
        if (writable != win32::ERROR_SUCCESS)
            return writable;
    }
    // The handle remembers the stored spelling of the name, which setPrinter later uses as the key
    // name.
    handle = addHandle(found.pPrinterName);
    return win32::ERROR_SUCCESS;
}

win32::LONG EmbeddedSpooler::writePrinter(const std::string& keyName, const std::function<win32::LONG(Key&)>& write)
{
    Key key;
    // Opened for writing on each change, so a read-only hive refuses here before write runs.
    if (const win32::LONG opened = m_store.openKey(RootKey::LocalMachine, printerPath(keyName), Access::Write, key);
        opened != win32::ERROR_SUCCESS)
        return opened == win32::ERROR_FILE_NOT_FOUND ? ERROR_INVALID_PRINTER_NAME : opened;
    return write(key);
}

win32::LONG EmbeddedSpooler::setPrinter(PrinterHandle handle, const PrinterInfo2& record)
{
    const std::string* keyName = openedPrinter(handle);
    if (keyName == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    // The record may not rename the printer: its name must match the handle's, apart from case.
    if (!sameSpoolerName(record.pPrinterName, *keyName))
        return win32::ERROR_INVALID_PARAMETER;
    if (const win32::LONG known = checkPort(record.pPortName); known != win32::ERROR_SUCCESS)
        return known;
    const win32::LONG written = writePrinter(*keyName, [&](Key& key) {
        win32::LONG result = win32::ERROR_SUCCESS;
        // keep records only the first failing step, yet every later write is still tried. For
        // example, if Description fails with access denied, Location, Attributes, Priority and
        // Port are still written and the call returns access denied.
        const auto keep = [&](win32::LONG step) {
            if (result == win32::ERROR_SUCCESS)
                result = step;
        };
        keep(key.setString("Share Name", record.pShareName));
        keep(key.setString("Printer Driver", record.pDriverName));
        keep(key.setString("Description", record.pComment));
        keep(key.setString("Location", record.pLocation));
        // An absent descriptor keeps the stored one, unlike addPrinter, which stores an empty
        // value.
        if (record.pSecurityDescriptor)
            keep(key.setBinary("Security", *record.pSecurityDescriptor));
        keep(key.setDword("Attributes", record.Attributes & ~PRINTER_ATTRIBUTE_DEFAULT));
        keep(key.setDword("Priority", record.Priority));
        // Status is not written here, so it keeps its stored value.
        keep(key.setString("Port", record.pPortName));
        return result;
    });
    // Only a successful write with the default bit set changes the default; a cleared bit leaves
    // the current default printer as it is.
    if (written != win32::ERROR_SUCCESS || (record.Attributes & PRINTER_ATTRIBUTE_DEFAULT) == 0)
        return written;
    return setDefaultPrinter(*keyName);
}

win32::LONG EmbeddedSpooler::setPrinter(PrinterHandle handle, const PrinterInfo5& record)
{
    const std::string* keyName = openedPrinter(handle);
    if (keyName == nullptr)
        return win32::ERROR_INVALID_HANDLE;
    if (const win32::LONG known = checkPort(record.pPortName); known != win32::ERROR_SUCCESS)
        return known;
    const win32::LONG written = writePrinter(*keyName, [&](Key& key) {
        // The port is written only when the attributes were.
        const win32::LONG attributes = key.setDword("Attributes", record.Attributes & ~PRINTER_ATTRIBUTE_DEFAULT);
        return attributes != win32::ERROR_SUCCESS ? attributes : key.setString("Port", record.pPortName);
    });
    if (written != win32::ERROR_SUCCESS || (record.Attributes & PRINTER_ATTRIBUTE_DEFAULT) == 0)
        return written;
    return setDefaultPrinter(*keyName);
}

win32::LONG EmbeddedSpooler::portsOfMachine(std::vector<PortInfo2>& ports)
{
    ports.clear();
    for (std::string_view local : kLocalPorts)
        ports.push_back({std::string(local), "Local Port", "Local Port"});

    std::vector<StandardTcpIpPort> tcpPorts;
    // A failure listing the TCP/IP ports returns at once, with only the local ports in the list.
    if (const win32::LONG listed = tcpPortRegistry().ports(tcpPorts); listed != win32::ERROR_SUCCESS)
        return listed;
    const std::string monitor(kStandardTcpIpPortMonitorName);
    for (const StandardTcpIpPort& port : tcpPorts)
        ports.push_back({port.name, monitor, monitor});

    std::vector<PortInfo2> monitorPorts;
    // A failure listing monitor ports still appends whatever was listed and passes the error on.
    const win32::LONG listed = monitorRegistry().ports(monitorPorts);
    ports.insert(ports.end(), monitorPorts.begin(), monitorPorts.end());
    return listed;
}

win32::LONG EmbeddedSpooler::checkPort(std::string_view port)
{
    std::vector<PortInfo2> ports;
    // The full port list is built on each check, so a port of a newly registered monitor counts at
    // once.
    if (const win32::LONG listed = portsOfMachine(ports); listed != win32::ERROR_SUCCESS)
        return listed;
    return hasPort(ports, port) ? win32::ERROR_SUCCESS : ERROR_UNKNOWN_PORT;
}

win32::LONG EmbeddedSpooler::enumPorts(win32::DWORD bufferSize, win32::DWORD& needed,
                                       std::vector<PortInfo2>* records)
{
    std::vector<PortInfo2> ports;
    if (const win32::LONG listed = portsOfMachine(ports); listed != win32::ERROR_SUCCESS)
        return listed;
    // The list is built fresh on each call, so a sizing call and the call with the buffer can see
    // different lists if the registry changed between them.
    return answerList(ports, bufferSize, needed, records);
}

bool EmbeddedSpooler::acceptsPortHost(const std::string& host) const
{
    // Accepts a non-empty host with no slash, backslash, comma, space or tab: "printer.local"
    // passes, "a b" does not.
    return !host.empty() && host.find_first_of("\\/, \t") == std::string::npos;
}

win32::LONG EmbeddedSpooler::portsTakingNames(std::vector<PortInfo2>& ports)
{
    return portsOfMachine(ports);
}

win32::LONG EmbeddedSpooler::findPrinter(std::string_view name, PrinterInfo2& found)
{
    std::vector<PrinterInfo2> printers;
    if (const win32::LONG read = readPrinters(printers); read != win32::ERROR_SUCCESS)
        return read;
    // Every printer is read so the name can be matched without regard to case.
    const auto named = std::find_if(printers.begin(), printers.end(),
                                    [&](const PrinterInfo2& printer) { return sameSpoolerName(printer.pPrinterName, name); });
    // An empty name never finds a printer.
    if (name.empty() || named == printers.end())
        return ERROR_INVALID_PRINTER_NAME;
    found = *named;
    return win32::ERROR_SUCCESS;
}

win32::LONG EmbeddedSpooler::setDefaultPrinter(std::string_view name)
{
    PrinterInfo2 found;
    // The lookup refuses an unknown name before anything is written, and it supplies the stored
    // spelling and the port for the "Device" value.
    if (const win32::LONG known = findPrinter(name, found); known != win32::ERROR_SUCCESS)
        return known;
    Key key;
    // createKey makes the Windows key when the user's hive lacks it, so a default can be set on a
    // fresh hive.
    if (const win32::LONG created = m_store.createKey(RootKey::CurrentUser, kWindowsKey, key);
        created != win32::ERROR_SUCCESS)
        return created;
    // Printer "Office" on port "LPT1:" gives "Office,winspool,LPT1:".
    return key.setString("Device", found.pPrinterName + ",winspool," + found.pPortName);
}

std::string EmbeddedSpooler::defaultPrinter()
{
    Key key;
    // A missing key or "Device" value gives "", meaning there is no default printer.
    if (m_store.openKey(RootKey::CurrentUser, kWindowsKey, Access::Read, key) != win32::ERROR_SUCCESS)
        return {};
    return printerOfDevice(readString(key, "Device"));
}

win32::LONG EmbeddedSpooler::printDocument(std::string_view printer, const std::filesystem::path&, std::string_view,
                                           int)
{
    PrinterInfo2 found;
    // The printer must exist, so an unknown name gives ERROR_INVALID_PRINTER_NAME rather than
    // ERROR_NOT_SUPPORTED.
    if (const win32::LONG known = findPrinter(printer, found); known != win32::ERROR_SUCCESS)
        return known;
    return ERROR_NOT_SUPPORTED;
}

}  // namespace kavex::spooler
