#pragma once
// Addresses as the registry holds them and as the dialog's fields show them.

#include "discovery/tcpip/TcpipFields.h"

#include <QString>
#include <QStringList>

namespace kavex::discovery {

// Any text to four decimal octets joined by full stops: missing parts are 0,
// a part longer than three characters or holding anything but digits and
// minus signs is 0, and each value is taken modulo 256 ("300.2.3.4" gives
// "44.2.3.4", "10.1" gives "10.1.0.0", "" gives "0.0.0.0").
QString NormalizeAddress(const QString& text);

// A normalized address split at its full stops, first octet first.
Octets SplitOctets(const QString& normalized);

// The four field texts for a stored address: empty for the empty text,
// otherwise the address normalized and split.
Octets octetsForStored(const QString& stored);

// A comma-separated registry list; the empty text is one empty entry, so
// entry 0 always exists.
QStringList commaEntries(const QString& list);

}  // namespace kavex::discovery
