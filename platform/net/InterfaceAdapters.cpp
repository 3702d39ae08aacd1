/*
 * Turns Qt's network interfaces into Windows-style AdapterInfo records. InterfaceSnapshot::of
 * copies the few fields the conversion reads out of a QNetworkInterface. adaptersFromInterfaces
 * then filters and maps a list of such snapshots, so tests can pass in snapshots built by hand.
 */
#include "platform/net/InterfaceAdapters.h"

#include <QHostAddress>

namespace kavex::net {

namespace {
// Written in place of a missing address and in place of a missing mask.
const std::string kNoAddress = "0.0.0.0";
}  // namespace

InterfaceSnapshot InterfaceSnapshot::of(const QNetworkInterface& networkInterface)
{
    const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
    return {networkInterface.name(),
            networkInterface.humanReadableName(),
            networkInterface.index(),
            flags.testFlag(QNetworkInterface::IsUp),
            flags.testFlag(QNetworkInterface::IsLoopBack),
            networkInterface.addressEntries()};
}

std::vector<AdapterInfo> adaptersFromInterfaces(const QList<InterfaceSnapshot>& interfaces)
{
    std::vector<AdapterInfo> adapters;
    for (const InterfaceSnapshot& snapshot : interfaces) {
        // Interfaces that are down, and loopback interfaces, get no record.
        if (!snapshot.isUp || snapshot.isLoopback)
            continue;
        AdapterInfo adapter;
        adapter.adapterName = snapshot.name.toStdString();
        adapter.description = snapshot.humanReadableName.toStdString();
        adapter.index = static_cast<win32::DWORD>(snapshot.index);
        for (const QNetworkAddressEntry& entry : snapshot.addressEntries) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // A missing mask reads as none, which the callers' subnet checks skip.
            const QHostAddress mask = entry.netmask();
            adapter.ipAddressList.push_back(
                {entry.ip().toString().toStdString(), mask.isNull() ? kNoAddress : mask.toString().toStdString()});
        }
        if (adapter.ipAddressList.empty())
            adapter.ipAddressList.push_back({kNoAddress, kNoAddress});
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

}  // namespace kavex::net
