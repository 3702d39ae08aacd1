/*
 * Changes the port recorded for installed printers through the spooler. Each change reads the
 * printer's level-2 record and writes it back with only the port name replaced and the security
 * descriptor dropped, then closes the handle. From Windows 5 on, printers are opened with
 * administer access for the write. SetPrinterPort does this for one printer and reports failures.
 * ResetRemotePort finds the printers on "Remote Port" and, in Move mode, sets them to "LPT1:"
 * without reporting failures.
 */
#include "spoolkit/ports/PrinterPorts.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/SpoolerFailure.h"

#include <QString>

#include <optional>

namespace kavex::spoolkit {
namespace {

using spooler::PrinterHandle;
using spooler::PrinterInfo2;
using spooler::TwoCallOutcome;

constexpr spooler::PrinterDefaults kAdministerDefaults{spooler::PRINTER_ACCESS_ADMINISTER};

// A failed open leaves handle 0, which the following calls refuse as Windows
// refuses a NULL handle: the caller's failure handling then takes over.
PrinterHandle openPrinter(spooler::Spooler& spooler, const std::string& name, bool administer,
                          win32::LONG* error = nullptr)
{
    PrinterHandle handle = 0;
    // Administer access passes PRINTER_ACCESS_ADMINISTER as the defaults; otherwise no defaults
    // are passed.
    const win32::LONG opened = spooler.openPrinter(name, administer ? &kAdministerDefaults : nullptr, handle);
    if (error != nullptr)
        *error = opened;
    return handle;
}

void closePrinter(spooler::Spooler& spooler, PrinterHandle handle)
{
    // Handle 0 is what a failed open leaves, so there is nothing to close.
    if (handle != 0)
        spooler.closePrinter(handle);
}

win32::LONG writePort(spooler::Spooler& spooler, PrinterHandle handle, PrinterInfo2 record, std::string_view port)
{
    // The record is taken by value, so the caller's copy keeps its old port.
    record.pPortName = port;
    // With no security descriptor, the level-2 write leaves the printer's security as it is.
    record.pSecurityDescriptor.reset();
    return spooler.setPrinter(handle, record);
}

QString refusedPortChange(const std::string& printer, const std::string& port, win32::LONG error)
{
    return QStringLiteral("The printer \"%1\" was not set to the port \"%2\": %3.")
        .arg(QString::fromStdString(printer), QString::fromStdString(port), spoolerFailureReason(error));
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
    // The installed-printer list opens to administer from the start on Windows 5 and later; the
    // redirection page opens for use here and reopens below.
    PrinterHandle handle = openPrinter(spooler, printerName, administer && caller == PortChangeCaller::PrinterList);

    const auto read = spooler::readPrinter<PrinterInfo2>(spooler, handle);
    if (read.outcome != TwoCallOutcome::Done) {
        const bool sizingFailed = read.outcome == TwoCallOutcome::SizingFailed;
        // A failed sizing call names GetPrinter for the redirection page and EnumPrinters for the
        // list; any other failed read shows the fixed GetPrinter text.
        const char* otherSizingError =
            caller == PortChangeCaller::RedirectionPage ? "GetPrinter Failed!!" : "EnumPrinters Failed!!";
        m_context.ui.messageBox(nullptr, QString::fromLatin1(sizingFailed ? otherSizingError : "GetPrinter Falied!!"),
                                QString(), ui::MB_OK);
        closePrinter(spooler, handle);
        return false;
    }
    win32::LONG written = win32::ERROR_SUCCESS;
    {
        // The hourglass lives only inside this block, so it is gone before the error box below
        // appears.
        std::optional<ui::HourglassCursor> hourglass;
        if (caller == PortChangeCaller::RedirectionPage) {
            hourglass.emplace(m_context.ui);
            // Handles pending events so the changed cursor shows before the spooler calls run.
            m_context.ui.processPendingMessages();
        }
        if (administer && caller == PortChangeCaller::RedirectionPage) {
            closePrinter(spooler, handle);
            // The reopen's error goes into written, which skips the write below when the open
            // failed.
            handle = openPrinter(spooler, printerName, true, &written);
        }
        // The write of a printer that would not open to administer fails
        // for the reason the open gave.
        if (written == win32::ERROR_SUCCESS)
            written = writePort(spooler, handle, read.value, newPort);
        closePrinter(spooler, handle);
    }
    // A refused write is no port change, whatever the page does next.
    if (written != win32::ERROR_SUCCESS) {
        m_context.ui.messageBox(m_context.applicationWindow, refusedPortChange(printerName, newPort, written),
                                QStringLiteral("Error"), ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

int PrinterPorts::ResetRemotePort(ResetMode mode)
{
    spooler::Spooler& spooler = m_context.spooler;
    const auto printers = spooler::listLocalPrinters(spooler);
    // Having no printers at all is not an error: 0 is returned with no box.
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
        // Only an exact, case-sensitive match with "Remote Port" counts.
        if (printer.pPortName != kRemotePort)
            continue;
        // Set in both modes, so Query reports whether a move would happen.
        result = 1;
        if (mode == ResetMode::Move) {
            const PrinterHandle handle = openPrinter(spooler, printer.pPrinterName, administer);
            // Failures of the open or the write are ignored, and the loop goes on with the next
            // printer.
            writePort(spooler, handle, printer, kParallelPort);
            closePrinter(spooler, handle);
        }
    }
    return result;
}

}  // namespace kavex::spoolkit
