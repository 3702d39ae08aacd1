/*
 * Decides whether the port monitor needs installing or upgrading and, from Windows 5 on, lets the
 * user pick a Standard TCP/IP port. InstallPortMonitor compares the installed monitor library's
 * version with its source copy's version. It offers a replacement, which removes the old monitor
 * silently through PortMonitorRemover. It then either copies and registers the old library through
 * install(), or lists the spooler's ports and hands the Standard TCP/IP ones to the
 * TcpPortChooser. The kept version is written through the reference the constructor stores, so the
 * caller's variable sees it.
 */
#include "spoolkit/ports/PortMonitorInstaller.h"

#include "platform/files/FileSystem.h"
#include "platform/spooler/SpoolerListing.h"
#include "platform/system/System.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/ports/MonitorLookup.h"
#include "spoolkit/ports/MonitorSource.h"
#include "spoolkit/ports/PortMonitorRemover.h"
#include "spoolkit/ports/PortNames.h"
#include "spoolkit/ports/StandardTcpIpPorts.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

// What an installed library without LprGetVersion counts as, and a source one.
constexpr std::uint32_t kInstalledWithoutVersion = 0;
constexpr std::uint32_t kSourceWithoutVersion = 1;

}  // namespace

PortMonitorInstaller::PortMonitorInstaller(PortsContext context, TcpPortChooser& chooser,
                                           std::uint32_t& driverVersion)
    : m_context(context)
    , m_chooser(chooser)
    , m_driverVersion(driverVersion)
{
}

bool PortMonitorInstaller::InstallPortMonitor(InstallForm form, const std::string& serverAddress)
{
    const bool standardTcpIp = usesStandardTcpIpPorts(m_context.system);
    m_sourceFolder = monitorSourceFolder(m_context.store, m_context.files);

    // Both stay 0 when the monitor is not registered, so no replacement is offered then.
    std::uint32_t usrVer = 0;
    std::uint32_t insVer = 0;
    MonitorLookup lookup(m_context);
    if (lookup.FindMonitor(kMonitorName) == 1) {
        // The installed library and its source copy of the same name.
        const std::string_view library = standardTcpIp ? kNewMonitorLibrary : kOldMonitorLibrary;
        const std::string installed = libraryPath(m_context.system.systemFolder().string(), library, "dll");
        // Example: an installed library without LprGetVersion counts as 0 and a source without it
        // as 1, so 1 > 0 and the replacement is offered.
        usrVer = libraryVersion(m_context.files, installed, kInstalledWithoutVersion);
        insVer = libraryVersion(m_context.files, libraryPath(m_sourceFolder, library, "dl_"), kSourceWithoutVersion);
    }

    // When the versions are equal or the installed one is newer, the source's version is what
    // stays here.
    m_driverVersion = insVer;
    if (insVer > usrVer) {
        const int answer = m_context.ui.messageBox(m_context.applicationWindow,
                                                   QStringLiteral("Replace the old driver with newer one ?"),
                                                   QStringLiteral("Information"), ui::MB_YESNO | ui::MB_ICONINFORMATION);
        if (answer == ui::IDYES) {
            m_driverVersion = insVer;
            // The silent removal moves printers off the remote port without asking; its result is
            // not checked.
            PortMonitorRemover(m_context).RemovePortMonitor(RemovalForm::Silent);
        } else {
            m_driverVersion = usrVer;
        }
    }

    // Asked again after any removal above; a registered monitor leaves nothing to do, and true is
    // returned.
    if (lookup.FindMonitor(kMonitorName) == 0) {
        if (!standardTcpIp)
            return install();
        // The Manual form on Windows 5 and later picks no port and falls through to true.
        if (form == InstallForm::SearchPage)
            return chooseTcpPort(serverAddress);
    }
    return true;
}

// Copies the old library from its "dl_" name in the source folder to its ".dll" name in the system
// folder, then registers it with the spooler under the monitor's name and environment; either
// failure shows its box and returns false.
bool PortMonitorInstaller::install()
{
    const std::string source = libraryPath(m_sourceFolder, kOldMonitorLibrary, "dl_");
    const std::string target = libraryPath(m_context.system.systemFolder().string(), kOldMonitorLibrary, "dll");
    if (m_context.files.copyFile(source, target, false) != win32::ERROR_SUCCESS) {
        m_context.ui.messageBox(nullptr, QStringLiteral("Failed to Copy file !"), QString(), ui::MB_OK);
        return false;
    }
    const spooler::MonitorInfo2 monitor{std::string(kMonitorName), std::string(kMonitorEnvironment),
                                        std::string(kOldMonitorLibrary) + ".dll"};
    if (const win32::LONG error = m_context.spooler.addMonitor(monitor); error != win32::ERROR_SUCCESS) {
        m_context.ui.messageBox(nullptr, QStringLiteral("AddMonitor Failed\nCode %1").arg(error), QString(),
                                ui::MB_OK);
        return false;
    }
    return true;
}

bool PortMonitorInstaller::chooseTcpPort(const std::string& serverAddress)
{
    const auto ports = spooler::listPorts(m_context.spooler);
    // Any outcome other than these two failures reaches the chooser with whatever ports were
    // listed.
    if (ports.outcome == spooler::TwoCallOutcome::SizingFailed || ports.outcome == spooler::TwoCallOutcome::CallFailed) {
        m_context.ui.messageBox(nullptr, QStringLiteral("EnumPorts Failed!!!"), QString(), ui::MB_OK);
        return false;
    }
    const std::string SelectedPort = m_chooser.chooseTcpPort(standardTcpIpPortNames(ports.value), serverAddress);
    // An empty choice or "0" counts as no port, so the caller stays on its page.
    return !SelectedPort.empty() && SelectedPort != "0";
}

}  // namespace kavex::spoolkit
