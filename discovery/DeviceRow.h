#pragma once
// How one device of the table reads as a row of the device list.

#include "common/discovery_protocol/VyroInfoRecord.h"

#include <QString>

namespace kavex::discovery {

struct DeviceRow {
    QString device;  // the row's caption
    QString ssid;
    QString ipAddress;
    QString subnetMask;
    QString printer;
    int imageIndex = 0;  // into ImageList1
};

DeviceRow deviceRowOf(const protocol::VyroInfoRecord& record);

// The icon of a Device text, by how it begins.
int deviceImageIndex(const QString& device);

}  // namespace kavex::discovery
