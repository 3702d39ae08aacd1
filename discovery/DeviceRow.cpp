/*
 * Converts a discovery record into a list row and picks the row's icon from how its Device text
 * begins.
 */
#include "discovery/DeviceRow.h"

#include "common/startup/DeviceText.h"

#include <array>

namespace kavex::discovery {

namespace {

struct IconPrefix {
    const char* prefix;
    int imageIndex;
};

// The first match wins, so the longer "QN7D0q" must come before "QN7D0".
constexpr std::array<IconPrefix, 4> kIconPrefixes{{
    {"QN7CC", 4},
    {"QN7D0q", 3},
    {"QN7D0", 2},
    {"QN7B0", 1},
}};

}  // namespace

int deviceImageIndex(const QString& device)
{
    // The match ignores case, so "qn7d0q-x" gives 3 and "QN7D0-x" gives 2; a text that matches no
    // prefix gives 0.
    for (const IconPrefix& icon : kIconPrefixes) {
        if (device.startsWith(QLatin1String(icon.prefix), Qt::CaseInsensitive))
            return icon.imageIndex;
    }
    return 0;
}

DeviceRow deviceRowOf(const protocol::VyroInfoRecord& record)
{
    DeviceRow row;
    row.device = startup::deviceText(record.product);
    // Only one trailing newline is dropped from the product text.
    if (row.device.endsWith(u'\n'))
        row.device.chop(1);
    // Only the SSID passes 32 to deviceText.
    row.ssid = startup::deviceText(record.ssid, 32);
    row.ipAddress = startup::deviceText(record.vyroIP);
    row.subnetMask = startup::deviceText(record.subnetMask);
    row.printer = startup::deviceText(record.printer);
    // The icon is chosen from the trimmed caption, after the newline has been dropped.
    row.imageIndex = deviceImageIndex(row.device);
    return row;
}

}  // namespace kavex::discovery
