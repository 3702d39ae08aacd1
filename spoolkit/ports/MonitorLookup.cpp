/*
 * Answers whether a named port monitor is registered by reading the spooler's monitor listing
 * through the ports context.
 */
#include "spoolkit/ports/MonitorLookup.h"

#include "platform/spooler/SpoolerListing.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <QString>

#include <algorithm>

namespace kavex::spoolkit {

MonitorLookup::MonitorLookup(PortsContext context)
    : m_context(context)
{
}

int MonitorLookup::FindMonitor(std::string_view name)
{
    // On systems with Standard TCP/IP ports the listing is not read at all.
    if (usesStandardTcpIpPorts(m_context.system))
        return 0;
    const auto monitors = spooler::listMonitors(m_context.spooler);
    if (monitors.outcome == spooler::TwoCallOutcome::SizingFailed ||
        monitors.outcome == spooler::TwoCallOutcome::CallFailed) {
        // Shown without an owner or caption.
        m_context.ui.messageBox(nullptr, QStringLiteral("EnumMonitors Failed!!"), QString(), ui::MB_OK);
        return 0;
    }
    const bool found = std::any_of(monitors.value.begin(), monitors.value.end(),
                                   [&](const spooler::MonitorInfo1& monitor) { return monitor.pName == name; });
    return found ? 1 : 0;
}

}  // namespace kavex::spoolkit
