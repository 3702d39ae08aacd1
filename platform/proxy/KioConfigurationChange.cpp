/*
 * Sends KIO's scheduler the reparseSlaveConfiguration signal on the bus given, the notice after
 * which programs built on KIO read kioslaverc again.
 */
#include "platform/proxy/KioConfigurationChange.h"

#include <QDBusMessage>

namespace kavex::proxy {

void announceKioConfigurationChange(const QDBusConnection& sessionBus)
{
    QDBusMessage change = QDBusMessage::createSignal(QStringLiteral("/KIO/Scheduler"),
                                                     QStringLiteral("org.kde.KIO.Scheduler"),
                                                     QStringLiteral("reparseSlaveConfiguration"));
    change << QString();  // no protocol named: every one re-reads
    sessionBus.send(change);
}

}  // namespace kavex::proxy
