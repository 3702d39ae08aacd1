#pragma once
// What `discovery --list` prints: the device list's rows, in its order.

#include "discovery/DeviceRow.h"

#include <QByteArray>

#include <vector>

namespace kavex::discovery {

// A header line and one line a device, in columns aligned for a terminal,
// UTF-8. Control characters in the devices' texts show as U+FFFD.
QByteArray deviceListText(const std::vector<DeviceRow>& rows);

// A JSON array of objects with the keys product, ssid, address, mask and
// printer; the texts exactly as the devices sent them.
QByteArray deviceListJson(const std::vector<DeviceRow>& rows);

}  // namespace kavex::discovery
