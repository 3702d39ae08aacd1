#pragma once
// The table of answering devices, vyroInfo. Entries in use are a prefix of the
// table, no two of them share an address, and the first answer of a device
// wins until the next clear. Every access goes under the table's one lock, so
// the receive thread may store while the window's thread clears or reads.

#include "common/discovery_protocol/VyroInfoRecord.h"
#include "common/discovery_protocol/WireFormat.h"

#include <array>
#include <mutex>
#include <string_view>
#include <vector>

namespace kavex::protocol {

inline constexpr int MAX_NO_OF_VYRO = 255;

template <class Record>
class DeviceTable {
public:
    enum class Outcome {
        Stored,
        AlreadyListed,  // an entry in use has this address: the answer is dropped
        Full,           // all MAX_NO_OF_VYRO entries are in use: the answer is dropped
    };
    struct StoreResult {
        Outcome outcome = Outcome::Full;
        int index = -1;  // the entry filled, when Stored
        Record record{};  // a copy of that entry, when Stored
    };

    DeviceTable();

    // Sets every byte of every entry to zero.
    void ClearDeviceTable();

    // Enters a device answer from address unless the address is listed or the
    // table is full.
    StoreResult store(std::string_view address, const PacketBuffer& answer);

    // Copies of the entries in use, from entry 0.
    std::vector<Record> snapshot() const;
    int count() const;

private:
    int countLocked() const;

    mutable std::mutex lock_;
    std::array<Record, MAX_NO_OF_VYRO> vyroInfo_;
};

}  // namespace kavex::protocol
