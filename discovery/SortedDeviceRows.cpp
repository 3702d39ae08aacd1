/*
 * Keeps rows sorted by Device text with a case-sensitive locale collator and ignores rows whose IP
 * address was already seen.
 */
#include "discovery/SortedDeviceRows.h"

#include <algorithm>

namespace kavex::discovery {

SortedDeviceRows::SortedDeviceRows()
{
    collator_.setCaseSensitivity(Qt::CaseSensitive);
}

std::optional<int> SortedDeviceRows::insert(DeviceRow row)
{
    // A repeated address is ignored even when its other fields differ; the first row stays.
    if (addresses_.contains(row.ipAddress))
        return std::nullopt;
    addresses_.insert(row.ipAddress);
    // upper_bound puts a new row after any equal ones, so rows with the same caption keep the
    // order in which they arrived.
    const auto place = std::upper_bound(rows_.begin(), rows_.end(), row, [this](const DeviceRow& a, const DeviceRow& b) {
        return collator_.compare(a.device, b.device) < 0;
    });
    const int index = static_cast<int>(place - rows_.begin());
    rows_.insert(place, std::move(row));
    return index;
}

void SortedDeviceRows::clear()
{
    rows_.clear();
    addresses_.clear();
}

}  // namespace kavex::discovery
