#pragma once

#include "platform/net/AdapterInfo.h"

#include <span>
#include <string_view>

namespace kavex::discovery {

// Whether Configure may open the device's page at once: the device's subnet
// (its address within its own mask) equals the subnet of one of the PC's
// addresses within that address's mask. A device without address is never
// local; a device that gave no mask always is. PC addresses whose subnet is
// "0.0.0.0" (adapters without address) match nothing.
bool isOnLocalSubnet(std::string_view deviceAddress, std::string_view deviceMask,
                     std::span<const net::IpAddressString> pcAddresses);

}  // namespace kavex::discovery
