/*
 * Turns the adapter list into address rows and derives the directed broadcast addresses a search
 * queries. collectAddressRows flattens each adapter's IPv4 list into one row per address.
 * directedBroadcasts then skips unusable rows and drops repeated broadcasts.
 */
#include "discovery/AddressList.h"

#include "common/discovery_protocol/DottedAddress.h"
#include "platform/net/AdapterSource.h"

#include <algorithm>

namespace kavex::discovery {

std::vector<AddressRow> collectAddressRows(const net::AdapterSource& adapters)
{
    std::vector<net::AdapterInfo> found;
    // Any failure status returns an empty list instead of the adapters gathered so far.
    if (adapters.getAdaptersInfo(found) != win32::ERROR_SUCCESS)
        return {};
    std::vector<AddressRow> rows;
    for (const net::AdapterInfo& adapter : found) {
        for (const net::IpAddressString& entry : adapter.ipAddressList)
            rows.push_back({adapter.description, entry.address, entry.mask});
    }
    return rows;
}

std::vector<std::string> directedBroadcasts(const std::vector<AddressRow>& rows)
{
    std::vector<std::string> broadcasts;
    for (const AddressRow& row : rows) {
        if (row.address == "0.0.0.0")
            continue;
        std::string broadcast = protocol::BroadcastOf(row.address, row.mask);
        // An address without a netmask spans everything: the search has
        // already sent its query to the limited broadcast address.
        if (broadcast == protocol::kLimitedBroadcast)
            continue;
        // A linear search keeps each broadcast at the place of its first row, so two adapters on
        // one subnet add it once.
        if (std::find(broadcasts.begin(), broadcasts.end(), broadcast) == broadcasts.end())
            broadcasts.push_back(std::move(broadcast));
    }
    return broadcasts;
}

}  // namespace kavex::discovery
