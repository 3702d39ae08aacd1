/*
 * Snapshots every QNetworkInterface and lets adaptersFromInterfaces turn the snapshots into
 * adapter entries; it always reports success, even for an empty list.
 */
#include "platform/net/SystemAdapterSource.h"

#include "platform/net/InterfaceAdapters.h"

#include <QNetworkInterface>

namespace kavex::net {

win32::LONG SystemAdapterSource::getAdaptersInfo(std::vector<AdapterInfo>& adapters) const
{
    QList<InterfaceSnapshot> snapshots;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
        snapshots.append(InterfaceSnapshot::of(networkInterface));
    adapters = adaptersFromInterfaces(snapshots);
    return win32::ERROR_SUCCESS;
}

}  // namespace kavex::net
