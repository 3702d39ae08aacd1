/*
 * Implements the locked device table for the two record types instantiated at the end. Store,
 * snapshot and count all rely on the in-use prefix, found by scanning bFlag from entry 0 up to the
 * first entry not at 1.
 */
#include "common/discovery_protocol/DeviceTable.h"

#include <cstring>

namespace kavex::protocol {

template <class Record>
DeviceTable<Record>::DeviceTable()
{
    ClearDeviceTable();
}

template <class Record>
void DeviceTable<Record>::ClearDeviceTable()
{
    const std::lock_guard guard(lock_);
    // Zeroing sets every bFlag to 0 as well, which empties the in-use prefix.
    std::memset(vyroInfo_.data(), 0, sizeof vyroInfo_);
}

template <class Record>
typename DeviceTable<Record>::StoreResult DeviceTable<Record>::store(std::string_view address,
                                                                     const PacketBuffer& answer)
{
    const std::lock_guard guard(lock_);
    int index = 0;
    // The scan covers only the in-use prefix; the first free entry it stops at is where a new
    // answer goes.
    for (; index < MAX_NO_OF_VYRO && vyroInfo_[index].bFlag == 1; ++index) {
        if (std::string_view(vyroInfo_[index].vyroIP) == address)
            return {Outcome::AlreadyListed, index, {}};
    }
    if (index == MAX_NO_OF_VYRO)
        return {Outcome::Full, -1, {}};
    fillRecord(vyroInfo_[index], address, answer);
    return {Outcome::Stored, index, vyroInfo_[index]};
}

template <class Record>
std::vector<Record> DeviceTable<Record>::snapshot() const
{
    const std::lock_guard guard(lock_);
    // countLocked is used because lock_ is already held here; calling count would lock the same
    // non-recursive mutex again.
    return {vyroInfo_.begin(), vyroInfo_.begin() + countLocked()};
}

template <class Record>
int DeviceTable<Record>::count() const
{
    const std::lock_guard guard(lock_);
    return countLocked();
}

template <class Record>
int DeviceTable<Record>::countLocked() const
{
    int inUse = 0;
    while (inUse < MAX_NO_OF_VYRO && vyroInfo_[inUse].bFlag == 1)
        ++inUse;
    return inUse;
}

template class DeviceTable<VyroInfoRecord>;
template class DeviceTable<WizardVyroInfoRecord>;

}  // namespace kavex::protocol
