#pragma once
// How the interfaces that Qt reports become Windows adapter records.

#include "platform/net/AdapterInfo.h"

#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

#include <vector>

namespace kavex::net {

// The parts of a QNetworkInterface that the conversion reads; a
// QNetworkInterface cannot be built by hand, this can.
struct InterfaceSnapshot
{
    QString name;
    QString humanReadableName;
    int index = 0;
    bool isUp = false;
    bool isLoopback = false;
    QList<QNetworkAddressEntry> addressEntries;

    static InterfaceSnapshot of(const QNetworkInterface& networkInterface);
};

// One adapter per interface that is up and not loopback, in the given order,
// its description the human-readable name; its IPv4 addresses with their masks
// in order, IPv6 left out; an interface without IPv4 gets "0.0.0.0" /
// "0.0.0.0". An interface that is down counts as a disabled adapter, which
// Windows does not list.
std::vector<AdapterInfo> adaptersFromInterfaces(const QList<InterfaceSnapshot>& interfaces);

}  // namespace kavex::net
