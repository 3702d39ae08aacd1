/*
 * Compares SubnetOf of the device's address and mask with SubnetOf of each PC address within its
 * own mask, stopping at the first equal pair. The two early returns settle a device without
 * address or without mask.
 */
#include "discovery/webpage/LocalSubnet.h"

#include "discovery/webpage/SubnetOf.h"

#include <algorithm>

namespace kavex::discovery {

bool isOnLocalSubnet(std::string_view deviceAddress, std::string_view deviceMask,
                     std::span<const net::IpAddressString> pcAddresses)
{
    if (deviceAddress.empty())
        return false;
    if (deviceMask.empty())
        return true;
    const std::string deviceSubnet = SubnetOf(deviceAddress, deviceMask);
    return std::ranges::any_of(pcAddresses, [&deviceSubnet](const net::IpAddressString& pc) {
        const std::string pcSubnet = SubnetOf(pc.address, pc.mask);
        return pcSubnet != "0.0.0.0" && pcSubnet == deviceSubnet;
    });
}

}  // namespace kavex::discovery
