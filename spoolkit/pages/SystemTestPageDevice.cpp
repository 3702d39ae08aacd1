#include "spoolkit/pages/SystemTestPageDevice.h"

#include "platform/ui/Ui.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kavex::spoolkit {

SystemTestPageDevice::SystemTestPageDevice(ui::Ui& ui)
    : m_ui(ui)
{
}

void SystemTestPageDevice::selectPrinter(QPrinter& printer, const QString& queue)
{
    printer.setPrinterName(queue);
}

void SystemTestPageDevice::choosePrinter(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Cancelling only keeps the printer the dialog started with.
    m_ui.showModal(dialog);
}

}  // namespace kavex::spoolkit
