#pragma once
// The PC's own addresses, one row per IPv4 address of each adapter, as the
// address thread collects them at every search.

#include "platform/net/AdapterInfo.h"

#include <string>
#include <vector>

namespace kavex::net {
class AdapterSource;
}

namespace kavex::discovery {

struct AddressRow {
    std::string adapter;  // the adapter's description
    std::string address;  // "0.0.0.0" for an adapter without address
    std::string mask;
};

// Empty when the adapters cannot be listed.
std::vector<AddressRow> collectAddressRows(const net::AdapterSource& adapters);

// The distinct directed broadcast addresses of the rows, in row order;
// adapters without an address give none, nor do addresses without a netmask
// (their broadcast would be the limited one, which every search sends anyway).
std::vector<std::string> directedBroadcasts(const std::vector<AddressRow>& rows);

}  // namespace kavex::discovery
