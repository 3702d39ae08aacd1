#pragma once
// The rows of the device list in their order, as the window shows them and
// `discovery --list` prints them: sorted by their Device text in the
// locale's order, case included, a new row after the rows that sort equal to
// it, and one row per device address.

#include "discovery/DeviceRow.h"

#include <QCollator>
#include <QSet>

#include <optional>
#include <vector>

namespace kavex::discovery {

class SortedDeviceRows {
public:
    SortedDeviceRows();

    // The row's place, or nothing when a row of its address is there already.
    std::optional<int> insert(DeviceRow row);
    void clear();
    const std::vector<DeviceRow>& rows() const { return rows_; }

private:
    QCollator collator_;
    std::vector<DeviceRow> rows_;
    QSet<QString> addresses_;
};

}  // namespace kavex::discovery
