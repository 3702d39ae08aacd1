/*
 * Lets the user choose a printer with Qt's print dialog, and prints a PDF through the spooler as a
 * job named "Test Page".
 */
#include "spoolkit/pages/SystemTestPageDevice.h"

#include "platform/spooler/Spooler.h"
#include "platform/ui/Ui.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kavex::spoolkit {

SystemTestPageDevice::SystemTestPageDevice(ui::Ui& ui, spooler::Spooler& spooler)
    : m_ui(ui)
    , m_spooler(spooler)
{
}

ChosenPrinter SystemTestPageDevice::choosePrinter(QWidget* owner)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Cancelling only keeps the printer the dialog started with.
    m_ui.showModal(dialog);
    // A PDF target from the dialog yields an empty queue with the output file name; any other
    // target yields the printer name and no file. The chosen copy count is returned either way.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return {QString(), printer.outputFileName(), printer.copyCount()};
    return {printer.printerName(), QString(), printer.copyCount()};
}

win32::LONG SystemTestPageDevice::print(const QString& queue, const std::filesystem::path& pdf, int copies)
{
    return m_spooler.printDocument(queue.toStdString(), pdf, "Test Page", copies);
}

}  // namespace kavex::spoolkit
