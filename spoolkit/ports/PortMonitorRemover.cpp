/*
 * Removes the suite's port monitor after moving printers off its remote port. RemovePortMonitor
 * first checks that the monitor is registered. It then asks PrinterPorts whether any printer uses
 * "Remote Port" and moves those printers to "LPT1:". Below Windows 5 it then deletes the monitor.
 * The form only decides which questions are asked and which boxes carry a caption or appear at
 * all.
 */
#include "spoolkit/ports/PortMonitorRemover.h"

#include "platform/spooler/Spooler.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/ports/MonitorLookup.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/PrinterPorts.h"

#include <QString>

namespace kavex::spoolkit {

PortMonitorRemover::PortMonitorRemover(PortsContext context)
    : m_context(context)
{
}

RemovalResult PortMonitorRemover::RemovePortMonitor(RemovalForm form)
{
    ui::Ui& ui = m_context.ui;
    const bool interactive = form == RemovalForm::Interactive;
    const QString information = QStringLiteral("Information");

    if (MonitorLookup(m_context).FindMonitor(kMonitorName) == 0) {
        const QString text = QStringLiteral("%1 does not exist!\n").arg(QString::fromLatin1(kMonitorName));
        // Shown in both forms; the caption is empty in the silent form.
        ui.messageBox(nullptr, text, interactive ? information : QString(), ui::MB_ICONINFORMATION);
        return RemovalResult::NotInstalled;
    }

    PrinterPorts printers(m_context);
    // Query only counts: 1 means some printer uses the remote port, while 0 and a failed listing
    // (-1) both skip the move.
    if (printers.ResetRemotePort(ResetMode::Query) == 1) {
        if (interactive &&
            ui.messageBox(nullptr,
                          QStringLiteral("You have some printers using the printer sharing server!\n"
                                         "Do you want to remove this remote port ?"),
                          information, ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES)
            return RemovalResult::Declined;
        // The move's result is not checked, so deletion goes ahead even if some printer kept the
        // port.
        printers.ResetRemotePort(ResetMode::Move);
    }

    // From Windows 5 on the wizard registers no monitor, so there is none to delete.
    const bool deleted = usesStandardTcpIpPorts(m_context.system) ||
                         m_context.spooler.deleteMonitor(kMonitorEnvironment, kMonitorName) == win32::ERROR_SUCCESS;
    if (!deleted) {
        ui.messageBox(nullptr, QStringLiteral("DeleteMonitor Failed !"), QString(), ui::MB_ICONINFORMATION);
        return RemovalResult::DeleteFailed;
    }
    // The silent form shows no success box.
    if (interactive)
        ui.messageBox(nullptr, QStringLiteral("The Printer Sharing Drvier\nunistall successfully."), information,
                      ui::MB_ICONINFORMATION);
    return RemovalResult::Removed;
}

}  // namespace kavex::spoolkit
