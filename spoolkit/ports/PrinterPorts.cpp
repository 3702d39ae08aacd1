#include "spoolkit/ports/PrinterPorts.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/ports/PortNames.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

using spooler::PrinterHandle;
using spooler::PrinterInfo2;
using spooler::TwoCallOutcome;

constexpr spooler::PrinterDefaults kAdministerDefaults{spooler::PRINTER_ACCESS_ADMINISTER};

// A failed open leaves handle 0, which the following calls refuse as Windows
// refuses a NULL handle: the caller's failure handling then takes over.
PrinterHandle openPrinter(spooler::Spooler& spooler, const std::string& name, bool administer)
{
    PrinterHandle handle = 0;
    spooler.openPrinter(name, administer ? &kAdministerDefaults : nullptr, handle);
    return handle;
}

void closePrinter(spooler::Spooler& spooler, PrinterHandle handle)
{
    if (handle != 0)
        spooler.closePrinter(handle);
}

void writePort(spooler::Spooler& spooler, PrinterHandle handle, PrinterInfo2 record, std::string_view port)
{
    record.pPortName = port;
    record.pSecurityDescriptor.reset();
    spooler.setPrinter(handle, record);
}

}  // namespace

PrinterPorts::PrinterPorts(PortsContext context)
    : m_context(context)
{
}

bool PrinterPorts::SetPrinterPort(PortChangeCaller caller, const std::string& printerName, const std::string& newPort)
{
    spooler::Spooler& spooler = m_context.spooler;
    const bool administer = usesStandardTcpIpPorts(m_context.system);
    PrinterHandle handle = openPrinter(spooler, printerName, administer && caller == PortChangeCaller::PrinterList);

    const auto read = spooler::readPrinter<PrinterInfo2>(spooler, handle);
    if (read.outcome != TwoCallOutcome::Done) {
        const bool sizingFailed = read.outcome == TwoCallOutcome::SizingFailed;
        const char* otherSizingError =
            caller == PortChangeCaller::RedirectionPage ? "GetPrinter Failed!!" : "EnumPrinters Failed!!";
        m_context.ui.messageBox(nullptr, QString::fromLatin1(sizingFailed ? otherSizingError : "GetPrinter Falied!!"),
                                QString(), ui::MB_OK);
        closePrinter(spooler, handle);
        return false;
    }
    if (administer && caller == PortChangeCaller::RedirectionPage) {
        closePrinter(spooler, handle);
        handle = openPrinter(spooler, printerName, true);
    }
    writePort(spooler, handle, read.value, newPort);
    closePrinter(spooler, handle);
    return true;
}

int PrinterPorts::ResetRemotePort(ResetMode mode)
{
    spooler::Spooler& spooler = m_context.spooler;
    const auto printers = spooler::listLocalPrinters(spooler);
    if (printers.outcome == TwoCallOutcome::NothingToReturn)
        return 0;
    if (printers.outcome != TwoCallOutcome::Done) {
        m_context.ui.messageBox(m_context.applicationWindow, QStringLiteral("EnumPrinters Failed!!"), QString(),
                                ui::MB_OK);
        return -1;
    }
    const bool administer = usesStandardTcpIpPorts(m_context.system);
    int result = 0;
    for (const PrinterInfo2& printer : printers.value) {
        if (printer.pPortName != kRemotePort)
            continue;
        result = 1;
        if (mode == ResetMode::Move) {
            const PrinterHandle handle = openPrinter(spooler, printer.pPrinterName, administer);
            writePort(spooler, handle, printer, kParallelPort);
            closePrinter(spooler, handle);
        }
    }
    return result;
}

}  // namespace kavex::spoolkit
